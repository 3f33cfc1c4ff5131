#pragma once
#include <string>
#include <vector>

#include "foundation/gui_fixture.hpp"
#include "platform/core/scene.hpp"
#include "race/held_flags.hpp"
#include "race/player_car_s.hpp"

namespace sl::testing_hud {

// A 1000 x 500 headless screen with a profile and the player's car script on
// "player_car", started and standing still (it has no body, so it never
// drives): tests set the fields the HUD and the sounds read.
class HudFixture : public testing_gui::GuiFixture {
protected:
    HudFixture() {
        held_flags::clear_all();
        profile_file.store->set_float("sound_value", 80);
        profile_file.store->set_float("music_value", 100);
        car_object = &e.scene().create("player_car");
        car = &car_object->add<player_car_s>();
    }
    ~HudFixture() override { held_flags::clear_all(); }

    // Runs the creation steps of everything made so far, then forgets the
    // log lines the car writes about the race objects a test leaves out.
    void start_all() {
        e.scene().flush_start();
        Log::clear_capture();
    }
    void step(int n = 1) {
        for (int k = 0; k < n; ++k) e.fixed_step();
    }

    // One GUI pass, without the fixed steps a frame would run.
    void draw() { e.system<GuiSystem>()->gui_pass(e); }

    std::vector<Object*> named(const std::string& name) {
        std::vector<Object*> out;
        for (const auto& o : e.scene().objects())
            if (o->name() == name && !o->destroyed()) out.push_back(o.get());
        return out;
    }

    Object* car_object = nullptr;
    player_car_s* car = nullptr;
};

}  // namespace sl::testing_hud
