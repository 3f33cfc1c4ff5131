/*
 * Carries one collider into Bullet: builds its shape, wraps it in a collision object of its own
 * for a static part or a trigger, and answers where the shape is and whether a point lies in it.
 * The object points at the shape and the world at the object, so they are taken down in the order
 * world, object, shape. build_shape drops the standalone object, which stays away until
 * place_standalone is called again.
 */
#include "platform/physics/collider_binding.hpp"

#include "platform/core/object.hpp"
#include "platform/physics/body_binding.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision_groups.hpp"
#include "platform/physics/part_tag.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/shape_contains.hpp"

namespace sl {
namespace {
// A child or a collider without a role gets 0, as neither has a standalone object to file.
int group_of(ColliderRole r) {
    switch (r) {
        case ColliderRole::static_solid: return groups::static_solid;
        case ColliderRole::static_trigger: return groups::static_trigger;
        case ColliderRole::body_trigger: return groups::body_trigger;
        default: return 0;
    }
}
}  // namespace

ColliderBinding::ColliderBinding(Collider& c, std::uint32_t id_, PhysicsWorld& world)
    : collider(c), id(id_), local(btTransform::getIdentity()), world_(world) {}

ColliderBinding::~ColliderBinding() { remove_standalone(); }

void ColliderBinding::build_shape() {
    remove_standalone();  // it points at the old shape
    shape_ = collider.make_shape(collider.transform().lossy_scale());
}

// The pose carries no scale, since build_shape has already put it into the shape.
btTransform ColliderBinding::world_pose() const {
    const Transform& t = collider.transform();
    return to_bt(t.transform_point(collider.center()), t.rotation());
}

// Needs a usable shape whenever it makes an object, as the shape is read without a null test. The
// same role again keeps the object and changes only its pose and whether it is in the world.
void ColliderBinding::place_standalone(ColliderRole r, const btTransform& pose, bool live) {
    if (!object_ || object_role_ != r) {
        remove_standalone();
        object_ = std::make_unique<btCollisionObject>();
        object_->setCollisionShape(shape());
        tag_as_collider(*object_, *this);
        int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (r == ColliderRole::static_solid) flags = btCollisionObject::CF_STATIC_OBJECT;
        else if (r == ColliderRole::static_trigger) flags |= btCollisionObject::CF_STATIC_OBJECT;
        else flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Triangle meshes push only along their faces (PhysicsWorld).
        if (shape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        object_->setCollisionFlags(flags);
        // Static parts sleep, so Bullet leaves their bounds alone until they move.
        object_->setActivationState(r == ColliderRole::body_trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        object_role_ = r;
    }
    object_->setWorldTransform(pose);
    object_->setInterpolationWorldTransform(pose);
    if (live && !in_world_) {
        world_.add(*object_, group_of(r));
        in_world_ = true;
    } else if (!live && in_world_) {
        world_.remove(*object_);
        in_world_ = false;
    } else if (in_world_) {
        // Bullet leaves the bounds of sleeping parts alone, so a moved one would still be looked
        // for at its old place without this.
        world_.bt().updateSingleAabb(object_.get());
    }
}

void ColliderBinding::move_standalone(const btTransform& pose) {
    if (!object_) return;
    object_->setWorldTransform(pose);
    object_->setInterpolationWorldTransform(pose);
}

void ColliderBinding::remove_standalone() {
    if (!object_) return;
    if (in_world_) world_.remove(*object_);
    in_world_ = false;
    object_.reset();
    object_role_ = ColliderRole::none;
}

btTransform ColliderBinding::shape_transform() const {
    // A child's place follows from its body: a body unrotated at (5, 0, 0) and a local pose at (0,
    // 1, 0) give (5, 1, 0).
    if (role == ColliderRole::child && owner) return owner->rigid().getWorldTransform() * local;
    if (object_) return object_->getWorldTransform();
    return world_pose();
}

bool ColliderBinding::contains(const btVector3& world_point) const {
    if (!shape_) return false;
    return shape_contains(*shape(), shape_transform().invXform(world_point));
}

}  // namespace sl
