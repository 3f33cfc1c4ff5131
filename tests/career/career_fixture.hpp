#pragma once
#include <string>
#include <vector>

#include "career/event_line_controller_s.hpp"
#include "content/career_scenes.hpp"
#include "content/menu_templates.hpp"
#include "foundation/gui_fixture.hpp"
#include "menus/message_s.hpp"
#include "platform/core/scene.hpp"
#include "platform/store/profile_store.hpp"

namespace sl::testing_career {

// The career scenes on a headless engine with a fresh first-launch profile;
// the race scenes and the menu are empty stand-ins, so a load shows by name.
// The dialogs are the game's own.
class CareerFixture : public testing_gui::GuiFixture {
protected:
    CareerFixture() {
        register_career_scenes(e);
        e.scenes().add("scene_base", [](Scene&) {});
        for (int k = 0; k < 25; ++k) e.scenes().add("scene" + std::to_string(k), [](Scene&) {});
        register_menu_templates(e.templates());
        ProfileStore& p = profile();
        p.set_int("money", 5000);
        p.set_int("car_number", -1);
        p.set_int("pre_car_number", -1);
        p.set_float("sound_value", 80);
        p.set_text("language", "eng");
        for (int n = 0; n < 30; ++n) {
            p.set_text("time_for_event" + std::to_string(n), "NOTHING");
            p.set_text("score_for_event" + std::to_string(n), "NOTHING");
        }
    }

    // As after a dialog closed with OK: the game time runs.
    void open(const std::string& scene = "scene_missions") {
        e.time.time_scale = 1;
        ASSERT_TRUE(e.load_scene_now(scene));
    }
    // Frames until the list has laid itself out and its buttons take input.
    void settle() { frames(6); }

    template <class T>
    T& script(const std::string& object) {
        Object* o = e.scene().find(object);
        EXPECT_NE(o, nullptr) << object;
        T* s = o ? o->get<T>() : nullptr;
        if (!s) throw std::runtime_error("no script on " + object);
        return *s;
    }
    event_line_controller_s& list() { return script<event_line_controller_s>("event_lines"); }

    // The dialog the scene has open, or nullptr.
    message_s* dialog() {
        for (Object* o : e.scene().find_all_with_tag("tag_message"))
            if (auto* m = o->get<message_s>()) return m;
        return nullptr;
    }
};

}  // namespace sl::testing_career
