#pragma once
#include <optional>

namespace sl {

// The sale of the player's previous car once a better one was bought: 30 %
// of its base value and the upgrades put into it, rounded up.
class old_car_sale {
public:
    // What the old car fetches when car `car_number` has replaced
    // `pre_car_number`; nothing when no sale is due. Numbers outside -1..4
    // sell nothing (and are logged).
    static std::optional<int> proceeds(int car_number, int pre_car_number, int car_cost);

    // Reads car_number, pre_car_number and car_cost; when a sale is due pays
    // it and writes money, car_cost 0 and pre_car_number in one transaction.
    // Without a sale only pre_car_number is brought up to car_number.
    // Returns the proceeds of a sale.
    static std::optional<int> settle();
};

}  // namespace sl
