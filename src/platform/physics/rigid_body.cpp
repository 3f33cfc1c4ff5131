/*
 * Keeps a body's settings, velocities and pending motion in fields, refusing non-finite or
 * out-of-range numbers with a log line that names the object. Nothing here moves the object:
 * forces and move targets wait in their fields for a step. The system pointer is set on attach and
 * stays null when no physics is found, so each use of it is guarded.
 */
#include "platform/physics/rigid_body.hpp"

#include <limits>

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/value_checks.hpp"

namespace sl {
namespace {
bool valid_mass(float m) { return is_finite(m) && m > 0; }
}  // namespace

RigidBody::~RigidBody() {
    if (system_) system_->remove(*this);
}

void RigidBody::on_attach() {
    const std::string who = "the rigid body on \"" + object().name() + "\"";
    // The constructor stores its mass unchecked, so it is checked here before the body is
    // registered; add_force divides by it.
    if (!valid_mass(mass_)) {
        Log::error("physics: " + who + " has mass " + to_text(mass_) + "; it must be above 0, using 1");
        mass_ = 1;
    }
    // Returning before system_ is set keeps a second body inert: its setters still store values
    // but notify no system, and its destructor removes nothing.
    if (object().get<RigidBody>() != this) {
        Log::error("physics: \"" + object().name() + "\" has a rigid body already; the second one does nothing");
        return;
    }
    system_ = find_physics(scene().engine(), who.c_str());
    if (system_) system_->add(*this);
}

// Mass and the kinematic flag ask for a rebuild; gravity, sleep and constraints pass false. Drag,
// velocities and move targets send no notice at all.
void RigidBody::settings_changed(bool rebuild) {
    if (system_) system_->changed(*this, rebuild);
}

bool RigidBody::check(Vec3 v, const char* what) const {
    if (is_finite(v)) return true;
    Log::error("physics: " + std::string(what) + " " + to_text(v) + " for the rigid body on \"" + object().name() +
               "\" is not a finite vector; ignored");
    return false;
}

void RigidBody::set_mass(float m) {
    if (!valid_mass(m)) {
        Log::error("physics: mass " + to_text(m) + " for the rigid body on \"" + object().name() +
                   "\" must be above 0; keeping " + to_text(mass_));
        return;
    }
    mass_ = m;
    settings_changed(true);
}

void RigidBody::set_use_gravity(bool on) {
    use_gravity_ = on;
    settings_changed(false);
}

void RigidBody::set_drag(float d) { set_damping(drag_, d, "drag"); }
void RigidBody::set_angular_drag(float d) { set_damping(angular_drag_, d, "angular drag"); }

void RigidBody::set_damping(float& field, float d, const char* what) {
    if (!is_finite(d) || d < 0) {
        Log::error("physics: " + std::string(what) + " " + to_text(d) + " for the rigid body on \"" +
                   object().name() + "\" must be 0 or more; ignored");
        return;
    }
    field = d;
}

void RigidBody::set_kinematic(bool on) {
    // Setting the same value again returns early, so it costs no rebuild.
    if (on == kinematic_) return;
    kinematic_ = on;
    settings_changed(true);
}

void RigidBody::set_can_sleep(bool on) {
    can_sleep_ = on;
    settings_changed(false);
}

void RigidBody::set_constraints(unsigned freeze_flags) {
    // Bits outside the six Freeze axes are dropped, so the stored flags stay within Freeze::all.
    constraints_ = freeze_flags & Freeze::all;
    settings_changed(false);
}

void RigidBody::set_velocity(Vec3 v) {
    if (check(v, "velocity")) velocity_ = v;
}

void RigidBody::set_angular_velocity(Vec3 w) {
    if (check(w, "angular velocity")) angular_velocity_ = w;
}

void RigidBody::add_force(Vec3 v, ForceMode mode) {
    if (!check(v, "force")) return;
    // Calls add up rather than replace each other. With mass 2, a force of 10 adds 5 to the
    // pending acceleration, while an impulse of 10 adds 5 to the velocity at once.
    switch (mode) {
        case ForceMode::force: acceleration_ += v / mass_; break;
        case ForceMode::acceleration: acceleration_ += v; break;
        case ForceMode::impulse: velocity_ += v / mass_; break;
        case ForceMode::velocity_change: velocity_ += v; break;
    }
}

void RigidBody::move_position(Vec3 p) {
    if (check(p, "move target")) move_target_ = p;
}

void RigidBody::move_rotation(Quat q) {
    const float len = glm::length(q);
    // A length near zero leaves no direction to normalise, and a NaN component makes the length
    // NaN. Other lengths are accepted and scaled to 1 below.
    if (!is_finite(len) || len < 1e-6f) {
        Log::error("physics: move_rotation for \"" + object().name() + "\" got a rotation that is not one; ignored");
        return;
    }
    rotation_target_ = q / len;
}

void RigidBody::stop() {
    velocity_ = Vec3(0);
    angular_velocity_ = Vec3(0);
    acceleration_ = Vec3(0);
    move_target_.reset();
    rotation_target_.reset();
}

Vec3 RigidBody::position() const { return transform().position(); }
Quat RigidBody::rotation() const { return transform().rotation(); }

float RigidBody::reach() const {
    return system_ ? system_->reach(*this) : std::numeric_limits<float>::infinity();
}

}  // namespace sl
