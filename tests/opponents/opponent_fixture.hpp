#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/car_body_style.hpp"
#include "content/car_builder.hpp"
#include "content/enemy_settings.hpp"
#include "content/track_data.hpp"
#include "content/weapon_templates.hpp"
#include "foundation/gui_fixture.hpp"
#include "opponents/enemy_s.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigid_body.hpp"
#include "race/control_point_part_s.hpp"
#include "race/player_car_s.hpp"

namespace sl::testing_opponents {

// Keeps the banners the HUD ("gui") is sent.
struct banner_log : Behaviour {
    std::vector<std::string> texts;
    void set_fast_text(std::string text) { texts.push_back(std::move(text)); }
    const MessageTable& messages() const override {
        static const MessageTable table{{"set_fast_text", &banner_log::set_fast_text}};
        return table;
    }
};

// A flat road around the origin with one opponent ("enemy_car", lane 1) at
// the origin facing +z, and the player's car parked far off the road. The
// control points stand in a row off the road (x = 1000, one every 40 units
// along z, point 0 at z = 0) with their five lane parts across them, so only
// the triggers a test hands the opponent count; "finish" stands at z = -20.
// "gui" logs its banners; the weapon and wreck templates are registered.
class OpponentFixture : public ::testing::Test {
protected:
    static constexpr float lane_x(int lane) { return 1000.0f - 8 + 4.0f * static_cast<float>(lane - 1); }

    OpponentFixture() {
        Log::set_echo(false);
        Log::clear_capture();
        e.add_system(std::make_unique<PhysicsSystem>());
        CarBuilder::register_templates(e.templates());
        WeaponTemplates::register_templates(e.templates());
    }
    ~OpponentFixture() override { Log::set_echo(true); }

    void load(int point_count = 6, std::function<void(Scene&)> extra = {}) {
        e.scenes().add("opponent_test", [this, point_count, extra](Scene& s) { build(s, point_count, extra); });
        ASSERT_TRUE(e.load_scene_now("opponent_test"));
        opp = e.scene().find("enemy_car")->get<enemy_s>();
        player = e.scene().find("player_car")->get<player_car_s>();
        banners = e.scene().find("gui")->get<banner_log>();
    }

    void step(int n = 1) {
        for (int k = 0; k < n; ++k) e.fixed_step();
    }

    // Past the part lookup, started, and through the first racing step (the
    // one that reads the lanes).
    void start_racing() {
        step(3);
        opp->start_race_now();
        step();
    }

    void touch_point(int k) { opp->on_trigger_stay(*points[static_cast<std::size_t>(k)]); }
    void touch_finish() { opp->on_trigger_stay(*finish_line); }

    // Progress of a car as whole points and start fraction.
    static void set_progress(race_entrant& car, int points_passed, float fraction) {
        car.points_passed = points_passed;
        car.set_start_fraction(fraction);
    }

    Object& car_object() { return opp->object(); }
    RigidBody& body() { return *car_object().get<RigidBody>(); }

    nlohmann::json settings = {{"max_car_speed", 1.0}, {"acceleration", 0.005}, {"speed_correction", 0.2}};
    std::string driver = "Jason";
    int body_variant = 0;
    int weapon = 1;

    testing_gui::TempProfile profile_file;
    Engine e;
    enemy_s* opp = nullptr;
    player_car_s* player = nullptr;
    banner_log* banners = nullptr;
    std::vector<Collider*> points;
    Collider* finish_line = nullptr;

private:
    void build(Scene& s, int point_count, const std::function<void(Scene&)>& extra) {
        const float h = 300;
        s.create("road").add<MeshCollider>(std::vector<Vec3>{{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}},
                                           std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
        points.clear();
        for (int k = 0; k < point_count; ++k) {
            const float z = 40.0f * static_cast<float>(k);
            Object& p = s.create("control_point" + std::to_string(k));
            p.set_tag("tag_control_point");
            p.transform.set_position(Vec3(1000, 0, z));
            auto& trigger = p.add<BoxCollider>(Vec3(20, 4, 1));
            trigger.set_trigger(true);
            points.push_back(&trigger);
            for (int lane = 1; lane <= enemy_s::lanes; ++lane) {
                Object& part = s.create("part");
                part.set_tag("tag_control_point" + std::to_string(lane));
                part.transform.set_position(Vec3(lane_x(lane), 0, z));
                auto& cp = part.add<control_point_part_s>();
                cp.index = k;
                cp.my_base = ObjRef(p);
            }
        }
        Object& fin = s.create("finish");
        fin.transform.set_position(Vec3(1000, 0, -20));
        finish_line = &fin.add<BoxCollider>(Vec3(20, 4, 1));
        finish_line->set_trigger(true);

        s.create("player_car").transform.set_position(Vec3(-2000, 50, 0));
        s.find("player_car")->add<player_car_s>();
        s.create("gui").add<banner_log>();

        Object& car = CarBuilder::rival_car(s, "enemy_car", body_variant, weapon);
        car.transform.set_position(Vec3(0, CarBuilder::ride_height(CarBodyCatalog::rival(body_variant)), 0));
        RivalSpec rival;
        rival.driver = driver;
        rival.body = body_variant;
        rival.weapon = weapon;
        rival.settings = settings;
        enemy_settings::attach(car, rival, "test.json", 0);
        if (extra) extra(s);
    }
};

}  // namespace sl::testing_opponents
