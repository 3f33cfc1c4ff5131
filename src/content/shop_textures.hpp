#pragma once
#include <array>
#include <string>

namespace sl {

class Engine;

// The garage's price badges, drawn with cairo from the prices they show, so
// the price on an item is always the price charged.
class ShopTextures {
public:
    // "garage/price<k>" for car k: the badge with the money text of its level price.
    static std::string price_badge(int car);
    static void register_price_badges(Engine& engine, const std::array<int, 5>& level_prices);
};

}  // namespace sl
