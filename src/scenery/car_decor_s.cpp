/*
 * Compares each slot's index, counted from 0, with the owned car's number and destroys the rest;
 * empty slots are skipped.
 */
#include "scenery/car_decor_s.hpp"

#include "foundation/owned_car.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"

namespace sl {

void car_decor_s::start() {
    curr_car = static_cast<float>(owned_car_number());
    for (i = 0; i < static_cast<int>(cars.size()); ++i) {
        Object* car = cars[static_cast<std::size_t>(i)].get();
        if (car && static_cast<float>(i) != curr_car) scene().destroy(*car);
    }
}

}  // namespace sl
