#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/game_scenes.hpp"
#include "foundation/gui_fixture.hpp"
#include "foundation/variables_s.hpp"
#include "menus/button_options_s.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/store/profile_store.hpp"
#include "race/held_flags.hpp"

namespace sl::testing_gui {

// A first-launch English profile in a window on a 1000 x 500 screen, no
// driver's flag held; the game's scenes where a test asks for them.
class OptionsFixture : public GuiFixture {
protected:
    OptionsFixture() {
        variables_s::ensure_first_launch(profile());
        profile().set_text("language", "eng");
        profile().set_float("screen_mode", 0);
        held_flags::clear_all();
    }
    ~OptionsFixture() override { held_flags::clear_all(); }

    // The real scenes, with physics for the races.
    void add_game_scenes() {
        e.add_system(std::make_unique<PhysicsSystem>());
        register_game_scenes(e);
    }
    void load(const std::string& name) {
        ASSERT_TRUE(e.load_scene_now(name));
        e.screen.width = 1000;
        e.screen.height = 500;
        frames(6);
    }
    // The main menu with its options window open, past the buttons' start-up delay.
    void open_menu_window() {
        load("scene_base");
        e.scene().find("button_options")->get<button_options_s>()->press();
        frames(6);
    }
    void tap(Key k) {
        e.input.press(k);
        frame();
        e.input.release(k);
        e.input.next_frame();
        frame();
    }
    // A click in the middle of anything with x, y, width and height in GUI coordinates.
    template <class Area>
    void click_on(const Area& a) {
        point(a.x + a.width / 2, a.y + a.height / 2);
        click();
        frame();
        unclick();
        e.input.next_frame();
        frame();
    }
};

}  // namespace sl::testing_gui
