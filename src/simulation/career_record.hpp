#pragma once
#include <string>
#include <vector>

#include "simulation/career_policy.hpp"

namespace sl {

// One race of the headless career, as its JSON line says it.
struct career_race {
    int race = 0, event = 0, attempt = 0;
    unsigned long long seed = 0;
    int place = 0, prize = 0;
    double bonus = 0;
    int money_before = 0;
    int car_bought = -1, car_price = 0, sale = 0, upgrades_spent = 0;
    int money_after = 0;
    int car = -1;
    career_policy::levels levels{};
    int event_open = 0;
    bool required_car = false;  // car_bought was forced by the event's entry rank

    bool won() const { return place == 1; }
    // money_after is what the purchases, the sale and the results add up to.
    bool money_adds_up() const;
    std::string json() const;
};

// The class letter of a car number ("" for none).
std::string car_letter(int car);

}  // namespace sl
