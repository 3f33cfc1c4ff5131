/*
 * Drives one race from scene load to result with the bot at the wheel, and turns the controller's
 * state into a JSON line. The run loop advances the engine one fixed step a frame, lets a
 * race_watch sample the cars after each frame, and stops at the player's finish, at the step limit
 * or when the engine is told to quit. The JSON builder only reads the controller and takes the
 * watch as an option, so it also serves callers that have no run loop of their own.
 */
#include "simulation/race_simulation.hpp"

#include <chrono>
#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/race_scripts.hpp"
#include "hud/finish_gui_s.hpp"
#include "platform/app/command_line.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui_system.hpp"
#include "race/controller_s.hpp"
#include "race/player_car_s.hpp"
#include "race/race_watch.hpp"

namespace sl {
namespace {
// Places count from 1, so a car found in slot 2 of finish_cars is third; 0 means it has not
// finished or is in no slot. Cars are matched by address, not by driver name. The loop is bounded
// by finish but reads finish_cars, so the two must keep the same length.
int finish_place_of(const controller_s& c, const race_entrant& car) {
    if (car.was_finish != 1) return 0;
    for (std::size_t p = 0; p < c.finish.size(); ++p)
        if (c.finish_cars[p].get() == &car) return static_cast<int>(p) + 1;
    return 0;
}

nlohmann::json car_json(const controller_s& c, const race_entrant& car, const race_watch* watch) {
    nlohmann::json out{{"name", car.driver_name},
            {"passed_point", car.passed_point},
            {"finished", car.was_finish == 1},
            {"finish_place", finish_place_of(c, car)},
            {"kills", car.kills},
            {"deaths", car.deaths}};
    // These fields exist only when a watch was passed and it knows this car, so a reader of the
    // JSON has to treat them as optional.
    if (const race_watch::record* r = watch ? watch->find(car) : nullptr) {
        out["finite_position"] = r->finite;
        out["longest_below"] = r->longest_below;
        out["on_track_steps"] = r->on_track_steps;
        out["rolls"] = r->rolls;
        out["lone_rolls"] = r->lone_rolls;
        out["tilted_steps"] = r->tilted_steps;
        out["max_height_above_road"] = r->max_height_above_road;
    }
    return out;
}

// Every car of the race: the player's first, then the opponents.
std::vector<race_entrant*> entrants_of(const controller_s& c) {
    // Empty slots are skipped, so the list is empty until the controller has linked up its cars,
    // and an index here need not match one in enemy_s.
    std::vector<race_entrant*> out;
    if (player_car_s* player = c.player_car_s.get()) out.push_back(player);
    for (int k = 0; k < c.total_enemy; ++k)
        if (race_entrant* e = c.enemy_s[static_cast<std::size_t>(k)].get()) out.push_back(e);
    return out;
}
}  // namespace

std::string race_result_json(const controller_s& c, const std::string& scene, std::uint64_t seed,
                             std::int64_t steps, double wall_seconds, const race_watch* watch) {
    const player_car_s* player = c.player_car_s.get();
    const int place = c.player_place();
    // Made an array explicitly: a default json value is null, and a race without cars would print
    // null instead of [].
    nlohmann::json cars = nlohmann::json::array();
    for (const race_entrant* car : entrants_of(c)) cars.push_back(car_json(c, *car, watch));
    // A place of 0 gives prize 0 without touching prizes; place 1 reads prizes[0]. With no player
    // car the race counts as not finished and the bonus is 0.
    const nlohmann::json out{
        {"scene", scene},
        {"seed", seed},
        {"laps", c.need_laps},
        {"control_points", c.total_points},
        {"steps", steps},
        {"wall_s", wall_seconds},
        {"finished", player && player->was_finish == 1},
        {"place", place},
        {"time", {c.my_time.x, c.my_time.y, c.my_time.z}},
        {"prize", place > 0 ? c.prizes[static_cast<std::size_t>(place - 1)] : 0},
        {"bonus", player ? player->bonus : 0.0f},
        {"cars", cars},
    };
    return out.dump();
}

int run_race_simulation(Engine& engine, const AppOptions& options, std::ostream& out) {
    // Taken before the scene loads, so wall_s covers the loading as well as the race.
    const auto started = std::chrono::steady_clock::now();
    if (options.scene.empty()) {
        Log::error("--simulate needs a race scene: --scene sceneN");
        return 1;
    }
    // Switched on before the load, so that it already holds when the scene's scripts first run.
    set_race_autopilot(true);
    if (!engine.load_scene_now(options.scene)) return 1;
    Scene& scene = engine.scene();
    // What makes a scene a race is an object named "controller" that carries a controller_s. The
    // pointer is kept for the whole run, so the scene must stay loaded until the result is
    // printed.
    Object* holder = scene.find("controller");
    controller_s* controller = holder ? holder->get<controller_s>() : nullptr;
    if (!controller) {
        Log::error("--simulate: scene \"" + options.scene + "\" is no race (it has no race controller)");
        return 1;
    }
    // Headless, nobody sees the race: its screen is not even recorded (every
    // on_gui of a race only draws).
    GuiSystem* gui = engine.headless ? engine.system<GuiSystem>() : nullptr;
    if (gui) gui->recording = false;
    // The engine's counter need not start at 0 here, so the limit is measured from this value:
    // with first at 40 and max_steps at 1000 the loop ends at 1040.
    const std::int64_t first = engine.time.fixed_step_count;
    race_watch watch;
    // The cars are linked up at the controller's first step.
    bool watching = false;
    bool finished = false;
    while (engine.time.fixed_step_count - first < options.max_steps && !engine.quit_requested()) {
        // One frame a fixed step: the frame scripts (the attack button among
        // them) run between the steps as in play, at the same pace every run.
        engine.frame(GameTime::fixed_delta);
        // Done once, on the first frame after which the player's car is linked; before that there
        // is nothing to register.
        if (!watching && controller->player_car_s) {
            for (race_entrant* car : entrants_of(*controller)) watch.watch(*car);
            watching = true;
        }
        // Sampled before the finish check, so the step in which the player finishes is part of the
        // record.
        watch.step();
        if (controller->one_finish == 1) {
            finished = true;
            break;
        }
    }
    // Turned back on ahead of the returns below and of the confirm step, which works with the
    // finish screen.
    if (gui) gui->recording = true;
    if (engine.quit_requested()) return engine.exit_code();  // stopped from outside: no result to print
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << race_result_json(*controller, options.scene, options.seed, engine.time.fixed_step_count - first, wall,
                                  &watch)
        << "\n";
    if (!finished) Log::error("--simulate: no finish within " + std::to_string(options.max_steps) + " steps");
    // Runs after the line is written, so confirming cannot change the printed result. It gets the
    // full max_steps again, not what the race left over.
    if (finished && options.confirm)
        finish_gui_s::confirm_when_ready(engine, controller->my_finish_gui.get(), options.max_steps);
    return finished ? 0 : 3;
}

}  // namespace sl
