#pragma once
#include <string>
#include <vector>

#include "career/event_line_controller_s.hpp"
#include "content/career_scenes.hpp"
#include "foundation/gui_fixture.hpp"
#include "platform/core/scene.hpp"
#include "platform/store/profile_store.hpp"

namespace sl::testing_career {

// Stands in for the message dialog: keeps what its host sends and tags
// itself as an open dialog.
class message_double : public Behaviour {
public:
    std::string text;
    int mode = -1;
    ObjRef host;

    const MessageTable& messages() const override {
        static const MessageTable table{
            {"set_text", &message_double::set_text},
            {"button_mode", &message_double::button_mode},
            {"get_host", &message_double::get_host},
        };
        return table;
    }
    void set_text(std::string t) { text = std::move(t); }
    void button_mode(int m) { mode = m; }
    void get_host(Object* o) { host = o ? o->ref() : ObjRef(); }
};

// The career scenes on a headless engine with a fresh first-launch profile;
// the race scenes and the menu are empty stand-ins, so a load shows by name.
class CareerFixture : public testing_gui::GuiFixture {
protected:
    CareerFixture() {
        register_career_scenes(e);
        e.scenes().add("scene_base", [](Scene&) {});
        for (int k = 0; k < 25; ++k) e.scenes().add("scene" + std::to_string(k), [](Scene&) {});
        e.templates().add("message", [](Object& root) {
            root.set_tag("tag_message");
            root.add<message_double>();
        });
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

    void open(const std::string& scene = "scene_missions") { ASSERT_TRUE(e.load_scene_now(scene)); }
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
    message_double* dialog() {
        Object* o = e.scene().find_with_tag("tag_message");
        return o ? o->get<message_double>() : nullptr;
    }
};

}  // namespace sl::testing_career
