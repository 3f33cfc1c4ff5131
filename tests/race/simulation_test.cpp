/*
 * Runs races on the game's own tracks with the autopilot driving, as tools for a developer at the
 * console. Both tests are skipped unless an environment variable names a scene: one prints a
 * running trace of the car, the other prints the JSON result of a whole simulated race. They share
 * a fixture that sets up the engine, the race scenes and a temporary profile. Neither judges how
 * the race went.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/physics/collision.hpp"

#include "content/race_scenes.hpp"
#include "content/track_builder.hpp"
#include "content/track_loader.hpp"
#include "foundation/variables_s.hpp"
#include "platform/app/command_line.hpp"
#include "platform/core/random.hpp"
#include "race/race_simulation.hpp"
#include "race_fixture.hpp"

using namespace sl;

namespace {

// Remembers the latest thing other than the road that the car touched, with its parent if it has
// one: a collider "post" under "fence" reads "post<fence". A later contact overwrites an earlier
// one.
struct contact_spy : Behaviour {
    std::string last;
    void on_collision_stay(const Collision& c) override {
        if (c.object && c.object->name() != "road") last = c.object->name() + (c.object->parent() ? "<" + c.object->parent()->name() : "");
    }
};

// A race of the game's own tracks with the bot at the wheel, as --simulate runs it.
class Simulation : public ::testing::Test {
protected:
    Simulation() {
        Log::set_echo(std::getenv("SL_SIM_LOG") != nullptr);
        e.add_system(std::make_unique<PhysicsSystem>());
        register_race_scenes(e);
        // The member profile_file is built before this body runs and has already installed its
        // store, so the first-launch values belong to the temporary profile.
        variables_s::ensure_first_launch(profile());
    }
    ~Simulation() override {
        // The autopilot switch and the held controls are not part of the engine, so they are reset
        // here or they would carry over into later tests.
        set_race_autopilot(false);
        held_flags::clear_all();
        Log::set_echo(true);
    }
    // Returns the parsed output of the run and puts its exit code in code. Output that is not
    // valid JSON makes the parser throw, which fails the test.
    nlohmann::json simulate(const std::string& scene, std::uint64_t seed, int& code) {
        // The track builder's scene with the race scripts on it (a no-op once the builder attaches them).
        e.scenes().add(scene, [scene](Scene& s) {
            TrackBuilder(s, TrackLoader::load_file(track_file_for(scene))).build();
            attach_race_scripts(s);
        });
        AppOptions o;
        o.scene = scene;
        o.seed = seed;
        o.has_seed = true;
        o.simulate = true;
        Random::seed(seed);
        std::ostringstream out;
        code = run_race_simulation(e, o, out);
        return nlohmann::json::parse(out.str());
    }
    Engine e;
    testing_race::TempProfile profile_file;
};

TEST_F(Simulation, DevTrace) {
    const char* scene = std::getenv("SL_SIM_TRACE");
    if (!scene) GTEST_SKIP();
    const std::string name = scene;
    e.scenes().add(name, [name](Scene& s) {
        TrackBuilder(s, TrackLoader::load_file(track_file_for(name))).build();
        attach_race_scripts(s);
    });
    set_race_autopilot(true);
    // Seeded before the load, so that random draws made while loading repeat from run to run as
    // well.
    Random::seed(1);
    ASSERT_TRUE(e.load_scene_now(name));
    auto* car = e.scene().find("player_car")->get<player_car_s>();
    auto* ctl = e.scene().find("controller")->get<controller_s>();
    auto& spy = car->object().add<contact_spy>();
    // Ends when the controller reports the finish, or after 60000 steps if the car never gets
    // there.
    for (int n = 0; n < 60000 && ctl->one_finish == 0; ++n) {
        e.fixed_step();
        if (n == 200)
            for (int k = 18; k < 30; ++k)
                printf("point %d at %.1f %.1f %.1f\n", k, car->array_points[k].x, car->array_points[k].y, car->array_points[k].z);
        const int fine_from = std::getenv("SL_SIM_FROM") ? std::atoi(std::getenv("SL_SIM_FROM")) : -1;
        // Adds a closer look at 300 steps: with SL_SIM_FROM at 1000, every fifth step from 1000 to
        // 1295 is printed. Without the variable the start is -1 and only each hundredth step is.
        const bool fine = fine_from >= 0 && n >= fine_from && n < fine_from + 300 && n % 5 == 0;
        if (n % 100 == 0 || fine) {
            const Vec3 p = car->transform().position();
            printf("%6d pt %3d/%d pass %d spd %.3f q %5.1f pos %.1f %.1f %.1f reset %d acc %d rev %d L %d R %d\n", n,
                   car->current_point, car->points_count, car->points_passed, car->speed, car->q, p.x, p.y, p.z,
                   car->car_reset_time, held_flags::held(control::accelerate), held_flags::held(control::reverse),
                   held_flags::held(control::left), held_flags::held(control::right));
            printf("        yaw %.1f rot %.1f ray_back %d left %d right %d side %.3f\n", car->transform().euler_angles().y,
                   car->my_rot_obj ? car->my_rot_obj->transform.euler_angles().y : -1.0f, (bool)car->ray_back,
                   (bool)car->ray_left, (bool)car->ray_right, car->side_speed);
            if (!spy.last.empty()) printf("        touching %s\n", spy.last.c_str());
            // Cleared after each report, so a contact printed next time happened since this one.
            spy.last.clear();
        }
    }
}

TEST_F(Simulation, DevRun) {
    const char* scene = std::getenv("SL_SIM_SCENE");
    if (!scene) GTEST_SKIP();
    int code = 0;
    // Uses the same seed as the trace above. The exit code is received but not checked, since the
    // printed JSON is what the run is for.
    const auto j = simulate(scene, 1, code);
    std::cout << j.dump() << "\n";
}

}  // namespace
