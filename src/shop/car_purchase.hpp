#pragma once
#include <string>
#include <vector>

namespace sl {

// What BUY does with the car looked at.
enum class car_verdict {
    first_car,   // no car yet: car 0 bought
    bought,      // a better car bought
    not_enough,  // the cash does not cover the price
    second_car,  // this car is the owned one
    garbage,     // a better car is owned
    at_auction,  // a car was bought since the event list last sold the old one
    no_price,    // the price list could not be read
};

struct car_purchase {
    // owned and pre_owned: car_number and pre_car_number (-1 = none);
    // looked: the car index 0..4; prices: the car prices by index.
    static car_verdict judge(int owned, int pre_owned, int looked, float cash, const std::vector<int>& prices);
    static bool buys(car_verdict v) { return v == car_verdict::first_car || v == car_verdict::bought; }
    // The dialog's text.
    static std::string text(car_verdict v, bool english);
};

}  // namespace sl
