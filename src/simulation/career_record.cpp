/*
 * Writes one race of the career as a line of JSON and checks that its amounts of money agree.
 */
#include "simulation/career_record.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "career/event_catalogue.hpp"

namespace sl {

std::string car_letter(int car) { return car >= 0 && car <= 4 ? event_catalogue::class_letter(car) : ""; }

// Starting from 1000, with 200 spent on upgrades, a prize of 500 and a bonus of 12.7, the sum is
// 1312.7 and money_after must be 1312. A negative result fails whatever the sum is.
bool career_race::money_adds_up() const {
    // The results pay whole dollars of money + prize + bonus.
    const double expected =
        std::trunc(static_cast<double>(money_before) - car_price + sale - upgrades_spent + prize + bonus);
    return money_after >= 0 && static_cast<double>(money_after) == expected;
}

std::string career_race::json() const {
    // nlohmann::json sorts object keys, so the order here is not that of the output. No purchase
    // is written as null, while no owned car is an empty string.
    const nlohmann::json out{
        {"race", race},
        {"event", event},
        {"attempt", attempt},
        {"seed", seed},
        {"place", place},
        {"prize", prize},
        {"bonus", bonus},
        {"money_before", money_before},
        {"car_bought", car_bought >= 0 ? nlohmann::json(car_letter(car_bought)) : nlohmann::json(nullptr)},
        {"car_price", car_price},
        {"sale", sale},
        {"upgrades_spent", upgrades_spent},
        {"money_after", money_after},
        {"car", car_letter(car)},
        {"levels",
         {{"engine", levels[0]},
          {"tire", levels[1]},
          {"armor", levels[2]},
          {"absorber", levels[3]},
          {"weapon", levels[4]},
          {"nitro", levels[5]}}},
        {"event_open", event_open},
    };
    return out.dump();
}

}  // namespace sl
