#pragma once
#include <array>
#include <vector>

namespace sl {

// What the headless career buys before each race. Car numbers 0..4 are the
// classes F..A (-1: none); `entry` holds each event's entry rank.
class career_policy {
public:
    // Upgrade order on equal levels: engine, tires, armor, absorber, weapon, nitro.
    static constexpr int upgrade_count = 6;
    using levels = std::array<int, upgrade_count>;

    career_policy(std::vector<int> entry, std::array<int, 5> car_prices, std::array<int, 5> level_prices)
        : entry_(std::move(entry)), car_prices_(car_prices), level_prices_(level_prices) {}

    // The event raced next: the highest open one.
    int event_to_race(int event_open) const;
    // The car to buy before `event` (-1: none): the one of the entry rank when
    // the owned car is below it; A instead of B's successor once the money covers A.
    int car_to_buy(int owned, int event, int money) const;
    // Whether car_to_buy() is forced by the event's entry rank.
    bool required(int owned, int event) const;
    // The money kept back from upgrades: the price of the next car the
    // policy will buy after `owned` from `event` on (0 once A is owned).
    int reserve(int owned, int event) const;
    // The upgrade (0..5 in the order above) to buy next, or -1 when the next
    // level would take the money below the reserve or all are at the top.
    int next_upgrade(int owned, const levels& now, int money, int reserve) const;

    int car_price(int car) const { return car_prices_[static_cast<std::size_t>(car)]; }
    int level_price(int car) const { return level_prices_[static_cast<std::size_t>(car)]; }

private:
    std::vector<int> entry_;
    std::array<int, 5> car_prices_, level_prices_;
};

}  // namespace sl
