#pragma once
#include <string>

#include "career/career_fixture.hpp"
#include "content/shop_scenes.hpp"
#include "foundation/money_back_s.hpp"
#include "race/held_flags.hpp"

namespace sl::testing_shop {

// The event list's fixture ($5000, no car, the game's dialogs) with the shop
// and the garage, the first-launch levels and no held flag left over.
class ShopFixture : public testing_career::CareerFixture {
protected:
    ShopFixture() {
        register_shop_scenes(e);
        held_flags::clear_all();
        ProfileStore& p = profile();
        p.set_int("car_cost", 0);
        for (const char* k : {"lvl_engine", "lvl_tire", "lvl_armor", "lvl_hydra"}) p.set_int(k, 0);
        p.set_int("lvl_weapon", 3);
        p.set_int("lvl_nitro", 3);
    }
    ~ShopFixture() override { held_flags::clear_all(); }

    // Opens a scene and waits until its buttons take input.
    void open(const std::string& scene) {
        CareerFixture::open(scene);
        settle();
    }

    std::string dialog_text() {
        message_s* d = dialog();
        return d ? d->text : std::string();
    }

    // One frame with a key going down.
    void key(Key k) {
        e.input.press(k);
        frame();
        e.input.release(k);
        e.input.next_frame();
    }
    // One frame with a pointer click (down and up) at a GUI position.
    void tap(float gx, float gy) {
        point(gx, gy);
        e.input.pointer_down = e.input.pointer_held = e.input.pointer_up = true;
        frame();
        e.input.pointer_held = false;
        e.input.next_frame();
    }
    // Answers the open dialog with Return (OK) and lets it close.
    void answer_ok() {
        key(Key::Enter);
        frames(2);
    }

    int money() { return profile().get_int("money"); }
    std::string levels() {
        ProfileStore& p = profile();
        return std::to_string(p.get_int("lvl_armor")) + "/" + std::to_string(p.get_int("lvl_hydra")) + "/" +
               std::to_string(p.get_int("lvl_tire")) + "/" + std::to_string(p.get_int("lvl_engine")) + "/" +
               std::to_string(p.get_int("lvl_weapon")) + "/" + std::to_string(p.get_int("lvl_nitro"));
    }
};

}  // namespace sl::testing_shop
