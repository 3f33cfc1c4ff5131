#pragma once
#include <array>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"

namespace sl {

// The car on show in the menu and the garage: of the five bodies only the
// owned one stays; the others are removed at creation.
class car_decor_s : public Behaviour {
public:
    std::array<ObjRef, 5> cars;
    float curr_car = 0;
    int i = 0;

    void start() override;
};

}  // namespace sl
