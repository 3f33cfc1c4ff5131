#pragma once
#include "shop/list_round_button.hpp"

namespace sl {

// The event list's way to the car shop.
class button_shop_s : public list_round_button {
public:
    button_shop_s() : list_round_button(0.5f, "GO TO SHOP", "商店") {}

protected:
    void go() override { open("scene_shop"); }
};

}  // namespace sl
