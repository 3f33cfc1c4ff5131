#pragma once
#include <string>

#include "content/career_scenes.hpp"
#include "content/menu_templates.hpp"
#include "content/shop_scenes.hpp"
#include "foundation/gui_fixture.hpp"
#include "foundation/money_back_s.hpp"
#include "menus/message_s.hpp"
#include "platform/core/scene.hpp"
#include "platform/store/profile_store.hpp"
#include "race/held_flags.hpp"

namespace sl::testing_shop {

// The shop, the garage and the event list on a headless engine with a
// first-launch profile ($5000, no car); the menu and races are empty
// stand-ins. The dialogs are the game's own.
class ShopFixture : public testing_gui::GuiFixture {
protected:
    ShopFixture() {
        register_shop_scenes(e);
        register_career_scenes(e);
        e.scenes().add("scene_base", [](Scene&) {});
        register_menu_templates(e.templates());
        held_flags::clear_all();
        ProfileStore& p = profile();
        p.set_int("money", 5000);
        p.set_int("car_number", -1);
        p.set_int("pre_car_number", -1);
        p.set_int("car_cost", 0);
        p.set_float("sound_value", 80);
        p.set_text("language", "eng");
        p.set_int("lvl_engine", 0);
        p.set_int("lvl_tire", 0);
        p.set_int("lvl_armor", 0);
        p.set_int("lvl_hydra", 0);
        p.set_int("lvl_weapon", 3);
        p.set_int("lvl_nitro", 3);
        for (int n = 0; n < 30; ++n) {
            p.set_text("time_for_event" + std::to_string(n), "NOTHING");
            p.set_text("score_for_event" + std::to_string(n), "NOTHING");
        }
    }
    ~ShopFixture() override { held_flags::clear_all(); }

    // Opens a scene and waits until its buttons take input.
    void open(const std::string& scene) {
        e.time.time_scale = 1;
        ASSERT_TRUE(e.load_scene_now(scene));
        frames(6);
    }

    template <class T>
    T& script(const std::string& object) {
        Object* o = e.scene().find(object);
        EXPECT_NE(o, nullptr) << object;
        T* s = o ? o->get<T>() : nullptr;
        if (!s) throw std::runtime_error("no script on " + object);
        return *s;
    }

    message_s* dialog() {
        for (Object* o : e.scene().find_all_with_tag("tag_message"))
            if (auto* m = o->get<message_s>()) return m;
        return nullptr;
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
