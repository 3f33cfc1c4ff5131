#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "content/car_builder.hpp"
#include "content/race_scripts.hpp"
#include "content/track_builder.hpp"
#include "content/track_setup.hpp"
#include "hud/gui_s.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui_system.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/render/camera.hpp"
#include "platform/store/profile_store.hpp"
#include "race/control_point_s.hpp"
#include "race/controller_s.hpp"
#include "race/held_flags.hpp"
#include "race/player_car_s.hpp"

namespace sl::testing_race {

// A profile file in a fresh temporary folder, removed afterwards.
struct TempProfile {
    std::filesystem::path dir;
    std::unique_ptr<ProfileStore> store;
    TempProfile() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "sl_race_XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        dir = tmpl;
        store = std::make_unique<ProfileStore>((dir / "profile.db").string());
        set_profile(store.get());
        store->set_int("car_number", 0);
        store->set_float("sound_value", 80);
        store->set_text("language", "eng");
    }
    ~TempProfile() {
        set_profile(nullptr);
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// What the test track holds. The road is a flat square around the origin;
// the car stands at the origin facing +z. Control points stand in a row far
// off (x = 400), so only the triggers a test hands the car count.
struct TestTrack {
    std::string scene = "test_race";
    int points = 10;
    int laps = 3;
    std::array<int, 6> prizes{1000, 500, 250, 0, 0, 0};
    float road_half = 600;
    // 0: the road is one mesh; else it is laid in pieces this long along z,
    // each its own mesh of 2-unit rows, as a track's road was once built.
    float road_piece = 0;
    std::function<void(Scene&)> extra;     // walls and the like
    std::function<void(Scene&)> settings;  // scene values on the attached scripts
};

// Stands in for the banner on "gui": keeps every text it is sent.
struct banner_log : Behaviour {
    std::vector<std::string> texts;
    void set_fast_text(std::string t) { texts.push_back(std::move(t)); }
    const MessageTable& messages() const override {
        static const MessageTable table{{"set_fast_text", &banner_log::set_fast_text}};
        return table;
    }
};

class RaceFixture : public ::testing::Test {
protected:
    RaceFixture() {
        Log::set_echo(false);
        Log::clear_capture();
        e.screen.width = 1000;
        e.screen.height = 500;
        e.add_system(std::make_unique<PhysicsSystem>());
        e.add_system(std::make_unique<GuiSystem>());
        CarBuilder::register_templates(e.templates());
        register_race_templates(e.templates());
        held_flags::clear_all();
    }
    ~RaceFixture() override {
        held_flags::clear_all();
        Log::set_echo(true);
    }

    ProfileStore& store() { return *profile_file.store; }

    // Builds the track as a scene and loads it.
    void load(const TestTrack& t = {}) {
        track = t;
        e.scenes().add(t.scene, [this](Scene& s) { build(s); });
        ASSERT_TRUE(e.load_scene_now(t.scene));
        car = find<player_car_s>("player_car");
        controller = find<controller_s>("controller");
        hud = find<gui_s>("gui");
        banner = find<banner_log>("gui");
        ASSERT_NE(car, nullptr);
    }

    template <class T>
    T* find(const char* name) {
        Object* o = e.scene().find(name);
        return o ? o->get<T>() : nullptr;
    }

    void step(int n = 1) {
        for (int k = 0; k < n; ++k) e.fixed_step();
    }
    void frame() { e.frame(1.0 / 60.0); }

    // Past the set-up steps and started, standing still.
    void start_racing() {
        step(3);
        car->start_race_now();
    }

    void hold(control c, bool on = true) { held_flags::set(input_source::autopilot, c, on); }

    // What the car reads in a step in which these controls are held.
    static held_controls holding(std::initializer_list<control> held) {
        held_controls out;
        for (control c : held) out.on[static_cast<std::size_t>(c)] = true;
        return out;
    }

    // The car passes the trigger of control point k (or the finish line).
    void touch_point(int k) { car->on_trigger_stay(*points[static_cast<std::size_t>(k)]); }
    void touch_finish() { car->on_trigger_stay(*finish_line); }
    void pass(int k) {
        touch_point(k);
        step();
    }
    void cross_finish() {
        touch_finish();
        step();
    }

    // Sets the car going straight at a speed.
    void cruise(float speed) {
        car->speed = speed;
        car->add_speed = 0;
    }

    Engine e;
    TempProfile profile_file;
    TestTrack track;
    player_car_s* car = nullptr;
    controller_s* controller = nullptr;
    gui_s* hud = nullptr;
    std::vector<Collider*> points;
    const std::vector<std::string>& banners() { return banner->texts; }
    banner_log* banner = nullptr;
    Collider* finish_line = nullptr;

private:
    void lay_road(Scene& s) {
        const float h = track.road_half;
        if (track.road_piece <= 0) {
            s.create("road").add<MeshCollider>(std::vector<Vec3>{{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}},
                                               std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
            return;
        }
        constexpr float row = 2;
        for (float z0 = -h; z0 < h; z0 += track.road_piece) {
            std::vector<Vec3> v;
            std::vector<std::uint32_t> tri;
            for (float z = z0; z <= std::min(h, z0 + track.road_piece) + 1e-3f; z += row) {
                const auto k = static_cast<std::uint32_t>(v.size());
                v.push_back({-h, 0, z});
                v.push_back({h, 0, z});
                if (k > 0) tri.insert(tri.end(), {k - 2, k, k + 1, k - 2, k + 1, k - 1});
            }
            s.create("road").add<MeshCollider>(std::move(v), std::move(tri));
        }
    }

    void build(Scene& s) {
        lay_road(s);
        points.clear();
        Object& line = s.create("control_points");
        line.transform.set_position(Vec3(400, 1, 0));
        for (int k = 0; k < track.points; ++k) {
            Object& p = s.create("control_point" + std::to_string(k), &line);
            p.set_tag("tag_control_point");
            p.transform.set_local_position(Vec3(0, 0, 40.0f * static_cast<float>(k)));
            auto& cp = p.add<control_point_s>();
            cp.index = k;
            cp.ray_start = &s.create("start", &p);
            cp.ray_end = &s.create("end", &p);
            cp.ray_end->transform.set_local_position(Vec3(20, 0, 0));
            auto& trigger = p.add<BoxCollider>(Vec3(20, 4, 1));
            trigger.set_trigger(true);
            points.push_back(&trigger);
        }
        Object& fin = s.create("finish");
        fin.transform.set_position(Vec3(400, 1, -20));
        finish_line = &fin.add<BoxCollider>(Vec3(20, 4, 1));
        finish_line->set_trigger(true);

        Object& player = CarBuilder::player_car(s, TrackBuilder::player_car_number(track.scene));
        player.transform.set_position(Vec3(0, 0.6f, 0));
        Object& rig = s.create("camera");
        s.create("real_camera", &rig).add<Camera>();
        auto& setup = s.create("controller").add<TrackSetup>();
        setup.track.laps = track.laps;
        setup.track.prizes = track.prizes;
        s.create("gui").add<banner_log>();
        if (track.extra) track.extra(s);
        attach_race_scripts(s);
        if (track.settings) track.settings(s);
    }
};

}  // namespace sl::testing_race
