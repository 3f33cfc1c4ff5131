#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/weapon_template_names.hpp"
#include "content/weapon_templates.hpp"
#include "opponents/bullet_s.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/camera.hpp"

namespace sl::testing_opponents {

// Keeps the messages a car or the controller is sent, in order.
struct message_log : Behaviour {
    struct entry {
        std::string name;
        float value = 0;
        Vec3 vector{0};
        int order = 0;  // across every log, so the order of two receivers shows
    };
    static inline int sent = 0;
    std::vector<entry> got;
    void hp_down(float v) { got.push_back({"hp_down", v, Vec3(0), ++sent}); }
    void hp_down_by_player(float v) { got.push_back({"hp_down_by_player", v, Vec3(0), ++sent}); }
    void bullet5_shock() { got.push_back({"bullet5_shock", 0, Vec3(0), ++sent}); }
    void cam_quake(Vec3 v) { got.push_back({"cam_quake", 0, v, ++sent}); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const entry& e : got) out.push_back(e.name);
        return out;
    }
    const MessageTable& messages() const override {
        static const MessageTable table{
            {"hp_down", &message_log::hp_down},
            {"hp_down_by_player", &message_log::hp_down_by_player},
            {"bullet5_shock", &message_log::bullet5_shock},
            {"cam_quake", &message_log::cam_quake},
        };
        return table;
    }
};

// Open ground with no colliders: "player_car" at the origin, "enemy_car"
// 30 units ahead (+z) and "enemy_car 1" 30 units to the right, each a
// kinematic body whose box collider sits on a child, as the car bodies do.
// "controller" and the cars log what they are sent; the camera stands
// behind and above the origin.
class ProjectileFixture : public ::testing::Test {
protected:
    ProjectileFixture() {
        Log::set_echo(false);
        Log::clear_capture();
        e.add_system(std::make_unique<PhysicsSystem>());
        WeaponTemplates::register_templates(e.templates());
    }
    ~ProjectileFixture() override { Log::set_echo(true); }

    void load(std::function<void(Scene&)> extra = {}) {
        e.scenes().add("projectile_test", [this, extra](Scene& s) {
            controller = &s.create("controller").add<message_log>();
            Object& rig = s.create("camera");
            rig.transform.set_position(Vec3(0, 6, -14));
            s.create("real_camera", &rig).add<Camera>();
            make_car(s, "player_car", Vec3(0, 0.6f, 0), "");
            make_car(s, "enemy_car", Vec3(0, 0.6f, 30), "tag_enemy");
            make_car(s, "enemy_car 1", Vec3(30, 0.6f, 0), "tag_enemy");
            if (extra) extra(s);
        });
        ASSERT_TRUE(e.load_scene_now("projectile_test"));
    }

    static Object& make_car(Scene& s, const std::string& name, Vec3 at, const std::string& tag) {
        Object& car = s.create(name);
        car.set_tag(tag);
        car.transform.set_position(at);
        auto& body = car.add<RigidBody>(1.0f);
        body.set_kinematic(true);
        body.set_use_gravity(false);
        car.add<message_log>();
        s.create("body_variant_0", &car).add<BoxCollider>(Vec3(2, 1.3f, 4));
        return car;
    }

    Object& car(const char* name) { return *e.scene().find(name); }
    message_log& log_of(const char* name) { return *car(name).get<message_log>(); }

    // A projectile of `kind` at `at` looking along +z, told its target and shooter.
    bullet_s& fire(int kind, Vec3 at, Object& target, const std::string& shooter, Quat rotation = Quat(1, 0, 0, 0)) {
        Object* o = e.scene().instantiate(Template(weapon_templates::bullet(kind)), at, rotation);
        EXPECT_NE(o, nullptr);
        o->send("get_target", ObjRef(target));
        o->send("get_main", shooter);
        return *o->get<bullet_s>();
    }

    void step(int n = 1) {
        for (int k = 0; k < n; ++k) e.fixed_step();
    }

    // The live copies of a template (top-level and attached).
    std::vector<Object*> copies(const std::string& template_name) {
        std::vector<Object*> out;
        for (const auto& o : e.scene().objects())
            if (o->name() == template_name && !o->destroyed()) out.push_back(o.get());
        return out;
    }

    Engine e;
    message_log* controller = nullptr;
};

}  // namespace sl::testing_opponents
