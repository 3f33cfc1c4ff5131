/*
 * Carries one RigidBody into Bullet and back. rebuild turns the member colliders into a compound
 * shape with mass and flags, while triggers stay separate objects that follow the body. Around
 * each step, push hands over poses, velocities and forces, and pull corrects the result and writes
 * it back to the game object. The two belong together: push records the start position, the
 * vertical drive and the expected vertical speed that pull works from. detach undoes the Bullet
 * side and leaves the binding waiting for a rebuild.
 */
#include "platform/physics/body_binding.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collider_binding.hpp"
#include "platform/physics/collision_groups.hpp"
#include "platform/physics/part_tag.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"

namespace sl {
namespace {

// Contact points at most this far apart (units) touch.
constexpr btScalar touching = 0.02f;
// Velocity along a hit normal below this (units per second) counts as moving into it.
constexpr btScalar sweep_allowed_approach = 0.04f;
// The swept box keeps this far inside the body's sides, and covers the middle
// half of its height, so it slides over what the wheels roll over.
constexpr btScalar sweep_side_inset = 0.05f;
constexpr btScalar sweep_height_share = 0.5f;

// The closest solid surface a body's swept box runs into while moving towards it.
class WallSweep : public btCollisionWorld::ClosestConvexResultCallback {
public:
    // The body must be in the world, because its broadphase proxy is read here and in
    // needsCollision.
    WallSweep(const btRigidBody& me, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), me_(me) {
        m_collisionFilterGroup = me.getBroadphaseProxy()->m_collisionFilterGroup;
        m_collisionFilterMask = me.getBroadphaseProxy()->m_collisionFilterMask;
    }

    // The sweep starts inside the body itself, which would be hit at once if it were not left out.
    // Objects without contact response, such as triggers, stop nothing.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == &me_ || !other->hasContactResponse()) return false;
        return may_meet(*proxy, *me_.getBroadphaseProxy());
    }

    // Returning 1 without calling the base leaves the closest hit fraction as it was, so a surface
    // that is passed over does not hide a wall behind it.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
        const btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Only the approach counts: at 5 units per second behind a body moving away at 5, the
        // relative speed is 0 and the hit is ignored. Anything that is not a rigid body counts as
        // standing still.
        btVector3 relative = me_.getLinearVelocity();
        if (const btRigidBody* other = btRigidBody::upcast(r.m_hitCollisionObject)) relative -= other->getLinearVelocity();
        if (n.dot(relative) >= -sweep_allowed_approach) return 1;  // moving along or away
        // Ground ahead is a slope to climb, which the contacts lift the body
        // onto; only a body falling faster than it moves is stopped on it.
        const btScalar across = btVector3(relative.x(), 0, relative.z()).length();
        // Moving 6 across and falling 2 passes over the ground hit; moving 6 across and falling 8
        // is stopped on it.
        if (PhysicsWorld::ground(n) && -relative.y() < across) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
    }

private:
    const btRigidBody& me_;
};

// Drag 2 over a step of 0.02 keeps 0.96 of the speed. The clamp makes a drag above 1 / dt stop the
// body instead of reversing it.
float damping_factor(float drag, float dt) { return std::clamp(1.0f - drag * dt, 0.0f, 1.0f); }

btVector3 free_axes(unsigned flags, unsigned x, unsigned y, unsigned z) {
    return btVector3((flags & x) ? 0.0f : 1.0f, (flags & y) ? 0.0f : 1.0f, (flags & z) ? 0.0f : 1.0f);
}

btTransform pose_of(const Object& o) { return to_bt(o.transform.position(), o.transform.rotation()); }

}  // namespace

// Mass 1 and the empty shape only fill the constructor; rebuild sets the real ones. Without the
// gravity flag, Bullet would overwrite the body's own gravity with the world's whenever it is
// added.
BodyBinding::BodyBinding(RigidBody& b, std::uint32_t id_, PhysicsWorld& world)
    : body(b), id(id_), world_(world), rigid_(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &world.empty_shape())) {
    tag_as_body(rigid_, *this);
    rigid_.setFlags(rigid_.getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

BodyBinding::~BodyBinding() { detach(); }

bool BodyBinding::dynamic() const { return !rigid_.isKinematicObject(); }

// Bounds from (-1, 0, -2) to (3, 2, 1) give (3, 2, 2) as the farthest corner, a distance of about
// 4.12. The origin need not be the middle of the bounds, so both ends of each axis are compared.
float BodyBinding::reach() const {
    if (needs_rebuild || children_.empty()) return std::numeric_limits<float>::infinity();
    btVector3 lo, hi;
    compound_.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 far(std::max(-lo.x(), hi.x()), std::max(-lo.y(), hi.y()), std::max(-lo.z(), hi.z()));
    return far.length();
}

// The body leaves the world before its shape is taken apart. Colliders listed in children_ must
// still be alive, as their index is reset here. Calling it again on a detached body does no harm.
void BodyBinding::detach() {
    if (in_world_) world_.remove(rigid_);
    in_world_ = false;
    while (compound_.getNumChildShapes() > 0) compound_.removeChildShapeByIndex(compound_.getNumChildShapes() - 1);
    rigid_.setCollisionShape(&world_.empty_shape());
    for (ColliderBinding* c : children_) c->child_index = -1;
    children_.clear();
    triggers_.clear();
    needs_rebuild = true;
}

// Starts from an empty compound and takes the pose from the object, not from Bullet. The
// velocities kept in the RigidBody are not touched; the next push hands them over.
void BodyBinding::rebuild(Vec3 gravity) {
    detach();
    const btTransform pose = pose_of(body.object());
    const btTransform inverse = pose.inverse();
    const bool live = seen.active;
    for (ColliderBinding* c : members) {
        c->child_index = -1;
        if (!c->usable()) {
            c->remove_standalone();
            c->role = ColliderRole::none;
            continue;
        }
        // The pose in the body's frame: with an unturned body at x = 10, a collider at x = 12 gets
        // x = 2.
        c->local = inverse * c->world_pose();
        // A trigger stays out of the compound, so it adds neither a solid surface nor inertia.
        if (c->collider.is_trigger()) {
            c->role = ColliderRole::body_trigger;
            c->place_standalone(ColliderRole::body_trigger, pose * c->local, live && c->seen.active);
            triggers_.push_back(c);
            continue;
        }
        c->role = ColliderRole::child;
        c->remove_standalone();
        // An inactive collider keeps the child role but index -1, which tells move_child that the
        // compound has no entry for it.
        if (!c->seen.active) continue;
        // The index is read before both lists grow, so children_ and the compound keep the same
        // order.
        c->child_index = static_cast<int>(children_.size());
        compound_.addChildShape(c->local, c->shape());
        children_.push_back(c);
    }
    rigid_.setCollisionShape(children_.empty() ? &world_.empty_shape() : &compound_);

    const bool kinematic = body.is_kinematic();
    if (kinematic) {
        // Zero mass makes Bullet set the static flag, so the flags have to be changed after this
        // call.
        rigid_.setMassProps(0, btVector3(0, 0, 0));
        // Not static, so Bullet works out its velocity from the poses it is given.
        rigid_.setCollisionFlags((rigid_.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        // A mass of 12 gives 2 on each axis.
        btVector3 inertia(1, 1, 1);
        inertia *= body.mass() / 6.0f;  // a unit cube, for a body with no solid shape
        if (!children_.empty()) compound_.calculateLocalInertia(body.mass(), inertia);
        // Contacts between moving bodies are shaped by PhysicsWorld.
        rigid_.setCollisionFlags((rigid_.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT) |
                                 btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        rigid_.setMassProps(body.mass(), inertia);
    }
    rigid_.updateInertiaTensor();
    // Both transforms are set, so that the jump to a new pose is not taken for motion.
    rigid_.setWorldTransform(pose);
    rigid_.setInterpolationWorldTransform(pose);
    apply_settings(gravity);

    bounds_half_.setZero();
    if (!children_.empty()) {
        btVector3 lo, hi;
        compound_.getAabb(btTransform::getIdentity(), lo, hi);
        bounds_half_ = (hi - lo) * 0.5f;
        sweep_centre_ = (hi + lo) * 0.5f;
        // A half width of 1 becomes 0.95. A thin one of 0.06 becomes 0.03 rather than 0.01, and no
        // width can turn negative.
        const auto inset = [](btScalar h) { return std::max(h - sweep_side_inset, h * 0.5f); };
        sweep_half_ = btVector3(inset(bounds_half_.x()), bounds_half_.y() * sweep_height_share, inset(bounds_half_.z()));
    }

    // An inactive body is built in full but stays out of the world.
    if (live) {
        const int group = children_.empty() ? 0 : (kinematic ? groups::kinematic : groups::dynamic);
        world_.add(rigid_, group);
        in_world_ = true;
        // Bullet resets these on entry.
        if (kinematic || !body.can_sleep()) rigid_.forceActivationState(DISABLE_DEACTIVATION);
    }
    needs_rebuild = false;
    teleported = false;
}

// For a trigger only the local pose changes here; the next push uses it to place the trigger. The
// last argument makes the compound recompute its bounds.
void BodyBinding::move_child(ColliderBinding& c) {
    c.local = pose_of(body.object()).inverse() * c.world_pose();
    if (c.role == ColliderRole::child && c.child_index >= 0) compound_.updateChildTransform(c.child_index, c.local, true);
}

// In rebuild this must follow the mass, because Bullet stores gravity as a force worked out from
// the mass at the time of the call.
void BodyBinding::apply_settings(Vec3 gravity) {
    settings_dirty = false;
    if (rigid_.isKinematicObject()) {
        rigid_.setGravity(btVector3(0, 0, 0));
        rigid_.forceActivationState(DISABLE_DEACTIVATION);
        return;
    }
    rigid_.setGravity(body.use_gravity() ? to_bt(gravity) : btVector3(0, 0, 0));
    rigid_.setDamping(0, 0);  // drag is ours, Unity-like
    const unsigned c = body.constraints();
    rigid_.setLinearFactor(free_axes(c, Freeze::position_x, Freeze::position_y, Freeze::position_z));
    rigid_.setAngularFactor(free_axes(c, Freeze::rotation_x, Freeze::rotation_y, Freeze::rotation_z));
    // A body that may not turn at all has no spin for the gyroscopic term.
    const int gyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    const bool turns = (c & Freeze::rotation) != Freeze::rotation;
    rigid_.setFlags(turns ? rigid_.getFlags() | gyroscopic : rigid_.getFlags() & ~gyroscopic);
    // A body that may sleep again needs the forced call: the plain setter refuses to leave
    // DISABLE_DEACTIVATION.
    if (!body.can_sleep()) rigid_.forceActivationState(DISABLE_DEACTIVATION);
    else if (rigid_.getActivationState() == DISABLE_DEACTIVATION) rigid_.forceActivationState(ACTIVE_TAG);
}

// Settings come first, since the axis factors and gravity are used further down. A teleport is
// applied before the targets, so a move starts from the new place.
void BodyBinding::push(float dt, Vec3 gravity) {
    RigidBody& b = body;
    if (settings_dirty) apply_settings(gravity);
    btTransform pose = rigid_.getWorldTransform();
    // Taken before the teleport flag is cleared; it decides at the end whether the body is woken.
    const bool moved = teleported || b.move_target_ || b.rotation_target_;
    if (teleported) {
        pose = pose_of(b.object());
        rigid_.setWorldTransform(pose);
        rigid_.setInterpolationWorldTransform(pose);
        // Its bounds follow in the step, which updates every awake body's.
        teleported = false;
    }
    if (b.rotation_target_) pose.setRotation(to_bt(glm::normalize(*b.rotation_target_)));

    if (rigid_.isKinematicObject()) {
        // Only the world transform moves, and the gap to the interpolation transform becomes the
        // velocity. A teleport has already moved both, so it adds none.
        if (b.move_target_) pose.setOrigin(to_bt(*b.move_target_));
        rigid_.setWorldTransform(pose);  // Bullet takes the velocity from the last pose
    } else {
        // A dynamic body turns to its target at once and gains no spin from it.
        if (b.rotation_target_) {
            rigid_.setWorldTransform(pose);
            rigid_.setInterpolationWorldTransform(pose);
        }
        btVector3 v = to_bt(b.velocity_) * damping_factor(b.drag(), dt);
        btVector3 w = to_bt(b.angular_velocity_) * damping_factor(b.angular_drag(), dt);
        drive_y_ = 0;
        if (b.move_target_) {
            // The speed that reaches the target in one step: 0.1 units away with dt 0.02 gives 5,
            // so dt must not be zero. Sideways it replaces the velocity; vertically it is added,
            // so a fall or jump carries on.
            const btVector3 drive = (to_bt(*b.move_target_) - pose.getOrigin()) / dt;
            v.setX(drive.x());
            v.setZ(drive.z());
            v.setY(v.y() + drive.y());
            drive_y_ = drive.y();
            give_way_to_driven_bodies(v);
        }
        driven_ = b.move_target_.has_value();
        const btVector3& free = rigid_.getLinearFactor();
        v *= free;
        w *= rigid_.getAngularFactor();
        rigid_.setLinearVelocity(v);
        rigid_.setAngularVelocity(w);
        // free_y_ is the vertical speed expected if nothing is touched: from rest with gravity -10
        // and dt 0.02 it is -0.2. A frozen y axis leaves out gravity and acceleration.
        if (!b.acceleration_.x && !b.acceleration_.y && !b.acceleration_.z) {
            free_y_ = v.y() + rigid_.getGravity().y() * free.y() * dt;
        } else {
            // Multiplying by the mass makes the acceleration the same for light and heavy bodies.
            rigid_.applyCentralForce(to_bt(b.acceleration_) * b.mass());
            free_y_ = v.y() + (rigid_.getGravity().y() + b.acceleration_.y) * free.y() * dt;
        }
        // A resting body that was not moved is left alone here, so that it can fall asleep.
        if (b.can_sleep() && (moved || !v.isZero() || !w.isZero())) rigid_.activate();
    }
    // Recorded after any teleport, so the wall sweep in pull covers only the motion of the step
    // itself.
    step_start_ = pose.getOrigin();
    for (ColliderBinding* t : triggers_) t->move_standalone(pose * t->local);
    // Targets and acceleration last for one step and have to be set again for the next.
    b.move_target_.reset();
    b.rotation_target_.reset();
    b.acceleration_ = Vec3(0);
}

void BodyBinding::give_way_to_driven_bodies(btVector3& v) const {
    btCollisionDispatcher& dispatcher = world_.dispatcher();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const bool first = m->getBody0() == &rigid_;
        if (!first && m->getBody1() != &rigid_) continue;
        const BodyBinding* other = body_of(*(first ? m->getBody1() : m->getBody0()));
        if (!other || !other->driven_ || !other->dynamic()) continue;
        const btVector3 other_v = other->rigid_.getLinearVelocity();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > touching) continue;
            // Bullet's normal points towards the manifold's first body, so it is turned round when
            // this body is the second.
            const btVector3 n = first ? p.m_normalWorldOnB : -p.m_normalWorldOnB;  // towards this body
            if (PhysicsWorld::ground(n)) continue;  // one lies on the other
            // Pressing in at 5 while the other moves away at 3 gives -2, and v drops to 3. Since v
            // is updated at once, further contacts with the same normal take nothing more off.
            const btScalar into = (v - other_v).dot(n);
            if (into < 0) v -= n * into;
        }
    }
}

void BodyBinding::keep_out_of_walls() {
    if (children_.empty()) return;
    btTransform pose = rigid_.getWorldTransform();
    const btVector3 motion = pose.getOrigin() - step_start_;
    // Contacts handle a step shorter than half the body's depth along it.
    const btVector3 local = pose.getBasis().transpose() * motion;
    // Comparing squares saves a root and lets a zero motion return. With a half size of 1 along
    // the motion, a step of 0.4 returns (0.16 against 0.2) and one of 0.6 is swept (0.36 against
    // 0.3).
    const btScalar depth_times_length = std::fabs(local.x()) * bounds_half_.x() + std::fabs(local.y()) * bounds_half_.y() +
                                        std::fabs(local.z()) * bounds_half_.z();
    if (motion.length2() <= 0.5f * depth_times_length) return;
    const btBoxShape box(sweep_half_);
    const btVector3 centre = pose.getBasis() * sweep_centre_;
    WallSweep sweep(rigid_, step_start_, pose.getOrigin());
    world_.bt().convexSweepTest(&box, btTransform(pose.getBasis(), step_start_ + centre),
                                btTransform(pose.getBasis(), pose.getOrigin() + centre), sweep);
    if (!sweep.hasHit()) return;
    // Both ends of the sweep carry the same offset from the origin, so the hit fraction holds for
    // the origin too.
    pose.setOrigin(step_start_ + motion * sweep.m_closestHitFraction);
    rigid_.setWorldTransform(pose);
    rigid_.setInterpolationWorldTransform(pose);
    // Only the way into a wall is taken off: the slanted normal of an edge or
    // of a tilted body's face must not turn the speed into a lift.
    const btVector3& hit = sweep.m_hitNormalWorld;
    const btVector3 n = PhysicsWorld::ground(hit) ? hit : PhysicsWorld::level(hit);
    const btVector3 v = rigid_.getLinearVelocity();
    const btScalar into = v.dot(n);
    // Velocity (5, 0, 2) against a wall with normal (-1, 0, 0) becomes (0, 0, 2), so the body
    // slides on along the wall.
    if (into < 0) rigid_.setLinearVelocity(v - n * into);
}

void BodyBinding::pull() {
    RigidBody& b = body;
    // Comes first because it may change both the pose and the velocity read below.
    if (dynamic()) keep_out_of_walls();
    Vec3 v = to_vec3(rigid_.getLinearVelocity());
    if (dynamic() && drive_y_ != 0) {
        // Take this step's vertical drive off again, and with it the part of
        // a contact's push that only cancelled the drive.
        const float pushed = v.y - free_y_;
        float absorbed = 0;
        // Driven down at 3 from rest onto a floor, without gravity, the body ends at 0 where -3
        // was expected. The push of 3 is all absorbed and the result stays 0; taking off the drive
        // alone would throw the body up at 3.
        if (pushed * drive_y_ < 0) absorbed = std::copysign(std::min(std::fabs(pushed), std::fabs(drive_y_)), pushed);
        v.y -= drive_y_ + absorbed;
        drive_y_ = 0;
    }
    b.velocity_ = v;
    b.angular_velocity_ = to_vec3(rigid_.getAngularVelocity());
    const btTransform& pose = rigid_.getWorldTransform();
    b.transform().set_world_pose_silently(to_vec3(pose.getOrigin()), to_quat(pose.getRotation()));
    world_.bt().updateSingleAabb(&rigid_);  // rays until the next step see where it went
}

}  // namespace sl
