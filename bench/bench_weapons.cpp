// One fixed step of a fight: 40 projectiles of the five kinds homing on
// cars far away (each casting its hit ray every step over a road of 20,000
// triangles) and 3 car explosions in their first steps, each swelling its
// fireball and flying its 10 burning pieces.
//
// Every 20 steps (outside the timing) the projectiles and explosions are
// replaced by fresh ones, so every measured step has the same population:
// nothing hits, nothing has ended.
// BM_Step* measure the step with the projectiles, the explosions, both,
// and neither (the road and the cars alone).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/weapon_template_names.hpp"
#include "content/weapon_templates.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/camera.hpp"

namespace {

using sl::Vec3;

constexpr int projectiles = 40;
constexpr int explosions = 3;
constexpr int steps_per_scene = 20;
constexpr int road_cells = 100;  // 100 x 100 cells, 2 triangles each
constexpr float road_half = 500;
constexpr float cars_away = 3000;  // out of reach in 20 steps

void road(sl::Scene& s) {
    std::vector<Vec3> v;
    std::vector<std::uint32_t> idx;
    const float cell = 2 * road_half / road_cells;
    for (int i = 0; i <= road_cells; ++i)
        for (int k = 0; k <= road_cells; ++k)
            v.emplace_back(-road_half + cell * static_cast<float>(i), 0.2f * std::sin(0.05f * static_cast<float>(i * k)),
                           -road_half + cell * static_cast<float>(k));
    auto at = [](int i, int k) { return static_cast<std::uint32_t>(i * (road_cells + 1) + k); };
    for (int i = 0; i < road_cells; ++i)
        for (int k = 0; k < road_cells; ++k) {
            idx.insert(idx.end(), {at(i, k), at(i, k + 1), at(i + 1, k + 1)});
            idx.insert(idx.end(), {at(i, k), at(i + 1, k + 1), at(i + 1, k)});
        }
    s.create("road").add<sl::MeshCollider>(v, idx);
}

sl::Object& car(sl::Scene& s, const std::string& name, Vec3 at) {
    sl::Object& c = s.create(name);
    c.set_tag(name == "player_car" ? "" : "tag_enemy");
    c.transform.set_position(at);
    auto& body = c.add<sl::RigidBody>(1.1f);
    body.set_kinematic(true);
    s.create("body_variant_0", &c).add<sl::BoxCollider>(Vec3(2, 1.3f, 4));
    return c;
}

class Fight {
public:
    Fight(int shots, int blasts) : shots_(shots), blasts_(blasts) {
        sl::Log::set_echo(false);
        e_.add_system(std::make_unique<sl::PhysicsSystem>());
        sl::WeaponTemplates::register_templates(e_.templates());
        e_.scenes().add("fight", [this](sl::Scene& s) { build(s); });
    }

    // Fresh projectiles and explosions, stepped once so every copy has started.
    void reset() {
        if (!loaded_) loaded_ = e_.load_scene_now("fight");
        sl::Scene& s = e_.scene();
        for (const auto& o : s.objects())
            if (!o->parent() && !still_.count(o.get())) s.destroy(*o);
        e_.fixed_step();
        sl::Random::seed(3);
        arm(s);
        e_.fixed_step();
    }
    void step() { e_.fixed_step(); }
    std::size_t objects() { return e_.scene().objects().size(); }

private:
    // The road, the camera, the controller and the cars stay for the whole run.
    void build(sl::Scene& s) {
        road(s);
        s.create("controller");
        sl::Object& rig = s.create("camera");
        s.create("real_camera", &rig).add<sl::Camera>();
        targets_ = {&car(s, "player_car", Vec3(0, 0.6f, cars_away))};
        for (int k = 0; k < 4; ++k) {
            const float a = 1.3f * static_cast<float>(k + 1);
            targets_.push_back(&car(s, "enemy_car " + std::to_string(k + 1),
                                    Vec3(cars_away * std::sin(a), 0.6f, cars_away * std::cos(a))));
        }
        for (const auto& o : s.objects())
            if (!o->parent()) still_.insert(o.get());
    }

    void arm(sl::Scene& s) {
        const std::vector<sl::Object*>& targets = targets_;
        for (int k = 0; k < shots_; ++k) {
            const int kind = k % 5 + 1;
            const Vec3 at(-100 + 5.0f * static_cast<float>(k), 1.2f, -50 + 2.0f * static_cast<float>(k % 7));
            sl::Object* b = s.instantiate(sl::Template(sl::weapon_templates::bullet(kind)), at, sl::Quat(1, 0, 0, 0));
            b->send("get_target", sl::ObjRef(targets[static_cast<std::size_t>(k) % targets.size()]));
            b->send("get_main", std::string(k % 2 ? "player_car" : "enemy_car"));
        }
        for (int k = 0; k < blasts_; ++k)
            s.instantiate(sl::Template(sl::weapon_templates::big_exp), Vec3(60.0f * static_cast<float>(k), 0.8f, 100),
                          sl::Quat(1, 0, 0, 0));
    }

    sl::Engine e_;
    int shots_, blasts_;
    bool loaded_ = false;
    std::vector<sl::Object*> targets_;
    std::set<const sl::Object*> still_;
};

void run(benchmark::State& state, int shots, int blasts) {
    Fight fight(shots, blasts);
    int in_scene = steps_per_scene;
    std::size_t objects = 0;
    for (auto _ : state) {
        if (in_scene == steps_per_scene) {
            state.PauseTiming();
            fight.reset();
            objects = fight.objects();
            in_scene = 0;
            state.ResumeTiming();
        }
        fight.step();
        ++in_scene;
    }
    state.counters["objects"] = static_cast<double>(objects);
}

void BM_StepFight(benchmark::State& state) { run(state, projectiles, explosions); }
void BM_StepProjectiles(benchmark::State& state) { run(state, projectiles, 0); }
void BM_StepExplosions(benchmark::State& state) { run(state, 0, explosions); }
void BM_StepRoadAndCars(benchmark::State& state) { run(state, 0, 0); }

}  // namespace

BENCHMARK(BM_StepFight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepProjectiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepExplosions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepRoadAndCars)->Unit(benchmark::kMicrosecond);
