/*
 * Draws a launch speed, heading and size at start, then moves the piece by hand each fixed step
 * until its height falls below 0, where land replaces it with the lying piece.
 */
#include "opponents/burned_piece_s.hpp"

#include <cmath>

#include "foundation/scene_helpers.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"

namespace sl {
namespace {
constexpr float gravity = 0.013f;
constexpr float tumble_loss = 0.02f;
}  // namespace

void burned_piece_s::start() {
    up = Random::value() * 0.5f + 0.2f;
    angle = Random::value() * 360;
    sp = Random::value() * 0.07f + 0.2f;
    scale = Random::value() * 0.7f + 0.3f;
    transform().set_local_scale(Vec3(scale));
}

void burned_piece_s::fixed_update() {
    grave += gravity;
    step -= tumble_loss;
    Transform& t = transform();
    Vec3 p = t.position();
    // grave grows by 0.013 a step and works against up: with up at 0.2 the piece rises for 15
    // steps, then falls.
    p.y = p.y - grave + up;
    t.set_position(p);
    if (p.y < 0) {
        land();
        return;
    }
    // The angle goes to the cosine and sine as it is: radians.
    t.set_position(p + Vec3(std::cos(angle) * sp, 0, std::sin(angle) * sp));
    if (step > 0) t.rotate(Vec3(step, step, step));
}

void burned_piece_s::land() {
    Scene& s = scene();
    if (part) {
        // Detached first, so that the smoke outlives the piece destroyed below.
        part->transform.set_parent(nullptr);
        s.destroy(*part, trail_linger);
    }
    s.destroy(object());
    create_copy(s, burned_piece2, transform().position(), transform().rotation());
}

}  // namespace sl
