/*
 * Writes one result line for a scene once its controller records the player's finish, with steps
 * and wall time counted from the scene's first fixed step. Unloading the scene clears both flags,
 * so the next race starts a new count and may print again.
 */
#include "simulation/race_summary.hpp"

#include <ostream>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "race/controller_s.hpp"
#include "simulation/race_simulation.hpp"

namespace sl {

void RaceSummary::scene_unloading(Scene&) {
    printed_ = false;
    seen_scene_ = false;
}

void RaceSummary::after_fixed_step(Engine& e) {
    if (!seen_scene_) {
        seen_scene_ = true;
        // If the counter reads 501 after that step, first_step_ is 500, and a race ending there
        // reports 1 step.
        first_step_ = e.time.fixed_step_count - 1;  // this step is the scene's first
        started_ = std::chrono::steady_clock::now();
    }
    if (printed_) return;
    Object* holder = e.scene().find("controller");
    const controller_s* controller = holder ? holder->get<controller_s>() : nullptr;
    if (!controller || controller->one_finish != 1) return;
    printed_ = true;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    // No watch is passed, so the cars lack the watch's fields; endl flushes the line at once.
    out_ << race_result_json(*controller, e.scene().name(), seed_, e.time.fixed_step_count - first_step_, wall)
         << std::endl;
}

}  // namespace sl
