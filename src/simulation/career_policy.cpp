/*
 * Decides what the headless career races and buys, from the entry ranks and prices alone and
 * without touching the game. The caller asks for a car first, then passes the result of reserve()
 * to next_upgrade() again and again until it returns -1.
 */
#include "simulation/career_policy.hpp"

#include <algorithm>

#include "foundation/owned_car.hpp"

namespace sl {
namespace {
constexpr int car_b = 3, car_a = 4;
}  // namespace

int career_policy::event_to_race(int event_open) const {
    // The open event can lie one past the last, and then the last is meant. `entry_` must not be
    // empty, or the upper bound falls below the lower.
    return std::clamp(event_open, 0, static_cast<int>(entry_.size()) - 1);
}

bool career_policy::required(int owned, int event) const {
    return owned < entry_[static_cast<std::size_t>(event)];
}

int career_policy::car_to_buy(int owned, int event, int money) const {
    // A required car is returned whatever the money is, so the caller has to compare the price
    // itself.
    if (required(owned, event)) return entry_[static_cast<std::size_t>(event)];
    if (owned == car_b && money >= car_price(car_a)) return car_a;
    return -1;
}

int career_policy::reserve(int owned, int event) const {
    int next = -1;
    // Finds the lowest entry rank above the owned car: owned 1 with ranks 1, 3, 2 still to come
    // gives 2.
    for (std::size_t e = static_cast<std::size_t>(event); e < entry_.size(); ++e)
        if (entry_[e] > owned && (next == -1 || entry_[e] < next)) next = entry_[e];
    if (next == -1 && owned == car_b) next = car_a;
    return next == -1 ? 0 : car_price(next);
}

int career_policy::next_upgrade(int owned, const levels& now, int money, int reserve) const {
    // `owned` is tested first because level_price() would index with it. Ending exactly on the
    // reserve is allowed.
    if (owned < 0 || money - level_price(owned) < reserve) return -1;
    int best = -1;
    // The strict comparison lets the earlier upgrade win a tie: levels 3, 2, 2, 4, 4, 4 give index
    // 1.
    for (int k = 0; k < upgrade_count; ++k)
        if (now[static_cast<std::size_t>(k)] < max_upgrade_level &&
            (best == -1 || now[static_cast<std::size_t>(k)] < now[static_cast<std::size_t>(best)]))
            best = k;
    return best;
}

}  // namespace sl
