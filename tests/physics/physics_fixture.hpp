/*
 * Builds small physics scenes for tests and records what the physics reports back. TestWorld holds
 * an engine with a physics system in it, and its builders put roads, boxes and cars into that
 * engine's scene; PhysicsTest lets a test body call them directly. ContactLog and Driver are
 * behaviours to add to such objects: one stores contacts with their step number, the other pushes
 * a body along, both as the engine runs its fixed steps.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/sphere_collider.hpp"

namespace sl::test {

// What a behaviour heard from the physics, with the step it heard it in.
struct ContactLog : Behaviour {
    struct Hit {
        std::int64_t step;
        Collision c;
    };
    struct Stay {
        std::int64_t step;
        // Does not keep the collider alive: do not follow it once the other object is destroyed.
        Collider* other;
    };
    std::vector<Hit> hits;
    std::vector<Stay> stays;
    void on_collision_stay(const Collision& c) override { hits.push_back({now(), c}); }
    void on_trigger_stay(Collider& other) override { stays.push_back({now(), &other}); }
    static std::int64_t now() { return Engine::current().time.fixed_step_count; }
    int hits_in(std::int64_t step) const {
        int n = 0;
        for (const Hit& h : hits) n += h.step == step;
        return n;
    }
};

// Moves its body by `per_step` every fixed step through move_position.
struct Driver : Behaviour {
    Vec3 per_step{0};
    void fixed_update() override {
        // The object must have a RigidBody, as the pointer is used unchecked.
        RigidBody* rb = object().get<RigidBody>();
        rb->move_position(rb->position() + per_step);
    }
};

// A flat square of triangles on y = 0 (the road), `cells` by `cells`.
inline MeshCollider& add_grid(Object& o, float half, int cells) {
    std::vector<Vec3> v;
    std::vector<std::uint32_t> idx;
    const float step = 2 * half / static_cast<float>(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) v.emplace_back(-half + x * step, 0.0f, -half + z * step);
    // Vertices lie row by row along x, cells + 1 to a row: with 40 cells, at(3, 2) is 2 * 41 + 3 =
    // 85. The loops above must keep that order.
    const auto at = [cells](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Both triangles are wound so that their normals point to +y; swapping two corners
            // would turn a face downwards.
            idx.insert(idx.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            idx.insert(idx.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    return o.add<MeshCollider>(std::move(v), std::move(idx));
}

// An engine with physics, and builders for the scenes the tests use.
struct TestWorld {
    TestWorld() {
        Log::clear_capture();
        Log::set_echo(false);
        auto p = std::make_unique<PhysicsSystem>();
        // Taken before the move, which leaves p empty; the engine owns the system from then on.
        physics = p.get();
        e.add_system(std::move(p));
    }
    ~TestWorld() { Log::set_echo(true); }

    Scene& scene() { return e.scene(); }

    Object& road(float half = 40, int cells = 40) {
        Object& o = scene().create("road");
        add_grid(o, half, cells);
        return o;
    }

    Object& box_body(const char* name, Vec3 at, Vec3 size = Vec3(1), float mass = 1) {
        Object& o = scene().create(name);
        o.transform.set_position(at);
        o.add<RigidBody>(mass);
        o.add<BoxCollider>(size);
        return o;
    }

    Object& static_box(const char* name, Vec3 at, Vec3 size, bool trigger = false) {
        Object& o = scene().create(name);
        o.transform.set_position(at);
        o.add<BoxCollider>(size).set_trigger(trigger);
        return o;
    }

    // A car: a body on the root with a chassis and four wheels as children;
    // the root's origin sits inside the chassis.
    Object& car(const char* name, Vec3 at) {
        Object& root = scene().create(name);
        root.transform.set_position(at);
        root.add<RigidBody>(100.0f);
        Object& chassis = scene().create("chassis", &root);
        chassis.transform.set_local_position(Vec3(0, 0.1f, 0));
        chassis.add<BoxCollider>(Vec3(2, 0.6f, 4));
        // Wheels reach 0.35 + 0.35 = 0.7 below the root, so a car placed at y = 0.7 just touches a
        // road at 0. Sideways they reach 0.9 + 0.35 = 1.25, past the chassis's 1.
        const Vec3 wheels[] = {{-0.9f, -0.35f, 1.4f}, {0.9f, -0.35f, 1.4f}, {-0.9f, -0.35f, -1.4f}, {0.9f, -0.35f, -1.4f}};
        for (Vec3 w : wheels) {
            Object& wheel = scene().create("wheel", &root);
            wheel.transform.set_local_position(w);
            wheel.add<SphereCollider>(0.35f);
        }
        return root;
    }

    Engine e;
    PhysicsSystem* physics = nullptr;
};

class PhysicsTest : public testing::Test, public TestWorld {};

}  // namespace sl::test
