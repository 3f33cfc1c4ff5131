#pragma once
#include <array>
#include <optional>
#include <string>

namespace sl {

// The prices of the shop and the garage, per car index 0..4 (classes F..A):
// a car, and one upgrade level of that car.
struct economy {
    std::array<int, 5> car_prices{};
    std::array<int, 5> prices_int{};
};

// Parses an economy file ("car_prices" and "prices_int", five whole numbers
// of at least 1 each). Throws ContentError naming the file and the field.
economy parse_economy(const std::string& text, const std::string& file);

// The shipped assets/economy.json, read once; nothing (with a log line)
// when it cannot be read, and then nothing is for sale.
const std::optional<economy>& shipped_economy();

}  // namespace sl
