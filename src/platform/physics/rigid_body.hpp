#pragma once
#include <optional>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace sl {

class PhysicsSystem;
class BodyBinding;

enum class ForceMode {
    force,            // newtons, over the next step (scaled by 1 / mass)
    acceleration,     // units per second², over the next step (mass ignored)
    impulse,          // at once: velocity += v / mass
    velocity_change,  // at once: velocity += v
};

// Constraint flags: axes a body may not move along or turn about (world axes).
struct Freeze {
    enum : unsigned {
        none = 0,
        position_x = 1u << 0,
        position_y = 1u << 1,
        position_z = 1u << 2,
        rotation_x = 1u << 3,
        rotation_y = 1u << 4,
        rotation_z = 1u << 5,
        position = position_x | position_y | position_z,
        rotation = rotation_x | rotation_y | rotation_z,
        all = position | rotation,
    };
};

// A simulated body: the object it sits on moves with it, and every collider
// at or below that object (down to the next RigidBody) makes up its shape.
// The centre of mass is the object's origin. Velocities are in units per
// second (angular: radians per second, world axes).
//
// Moving a body:
// - move_position(p): during the next step the body travels towards p and
//   still collides. The step drives it by velocity: its horizontal velocity
//   becomes (p - position) / dt, replacing what it had; its vertical velocity
//   is the vertical velocity it had (what gravity, contacts and the scripts'
//   add_force / set_velocity built) plus (p.y - position.y) / dt. After the
//   step that vertical drive is taken off again, so velocity().y goes on
//   holding only the body's own vertical motion; the part of a contact's push
//   that only cancelled the drive (a nose pointing into the ground) is taken
//   off with it. The horizontal velocity left after the step is the driven
//   one (less what walls and a little contact friction took), so a body no
//   longer moved coasts on. Against another body moved this way that it
//   touches side to side, the drive goes no faster into it than that body
//   moves away: the first touch knocks, pressing on does not.
// - move_rotation(q): the body takes rotation q at the next step; its angular
//   velocity stays.
// - Setting the object's position or rotation through its Transform
//   teleports the body before the next step; velocities stay (stop() clears
//   them).
// A body that moves far for its size in one step (by move_position or its
// own speed) is swept along that step and stopped where it meets a wall,
// rather than passing through it or sinking deep into it.
// A kinematic body is not pushed by anything: it takes the pose given by
// move_position / move_rotation at the next step, and pushes dynamic bodies.
class RigidBody : public Component {
public:
    RigidBody() = default;
    explicit RigidBody(float mass) : mass_(mass) {}
    ~RigidBody() override;
    void on_attach() override;

    float mass() const { return mass_; }
    void set_mass(float m);  // > 0
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool on);
    // Linear and angular damping: each step velocity *= max(0, 1 - drag * dt).
    float drag() const { return drag_; }
    void set_drag(float d);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float d);
    bool is_kinematic() const { return kinematic_; }
    void set_kinematic(bool on);
    // Bodies never sleep unless allowed (cars must not).
    bool can_sleep() const { return can_sleep_; }
    void set_can_sleep(bool on);

    unsigned constraints() const { return constraints_; }  // Freeze flags
    void set_constraints(unsigned freeze_flags);
    void release_all() { set_constraints(Freeze::none); }

    Vec3 velocity() const { return velocity_; }
    void set_velocity(Vec3 v);
    Vec3 angular_velocity() const { return angular_velocity_; }
    void set_angular_velocity(Vec3 w);
    void add_force(Vec3 v, ForceMode mode = ForceMode::force);

    void move_position(Vec3 p);
    void move_rotation(Quat q);
    // Clears linear and angular velocity and whatever motion is pending.
    void stop();

    // The body's pose: its object's world position and rotation.
    Vec3 position() const;
    Quat rotation() const;
    // How far from the body's origin its solid colliders reach, as a ray
    // cast now would meet them; infinity outside a physics world.
    float reach() const;

private:
    friend class BodyBinding;
    friend class PhysicsRegistry;
    friend class PhysicsSystem;
    void settings_changed(bool rebuild);
    // False (after a log line naming `what`) for a vector that is not finite.
    bool check(Vec3 v, const char* what) const;
    void set_damping(float& field, float d, const char* what);

    PhysicsSystem* system_ = nullptr;
    BodyBinding* binding_ = nullptr;

    float mass_ = 1;
    bool use_gravity_ = true;
    float drag_ = 0;
    float angular_drag_ = 0.05f;
    bool kinematic_ = false;
    bool can_sleep_ = false;
    unsigned constraints_ = Freeze::none;

    Vec3 velocity_{0};
    Vec3 angular_velocity_{0};
    Vec3 acceleration_{0};  // from add_force, for the next step (units per second²)
    std::optional<Vec3> move_target_;
    std::optional<Quat> rotation_target_;
};

}  // namespace sl
