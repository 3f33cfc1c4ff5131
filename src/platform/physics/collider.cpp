/*
 * Keeps a collider registered with the physics system from on_attach to its destruction and tells
 * it of accepted changes. Without a system the pointer stays null and settings are only stored.
 */
#include "platform/physics/collider.hpp"

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/collider_shape.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/value_checks.hpp"

namespace sl {

// Left to themselves, members go in reverse order of declaration, the mesh before the shape. The
// vertices and indices that the mesh points into are destroyed after this body has run.
ColliderShape::~ColliderShape() {
    ray_grid.reset();  // reads the shape's tree
    shape.reset();     // before the data it reads
    mesh.reset();
    edges.reset();
}

Collider::~Collider() {
    if (system_) system_->remove(*this);
}

void Collider::on_attach() {
    system_ = find_physics(scene().engine(), describe().c_str());
    if (system_) system_->add(*this);
}

std::string Collider::describe() const { return std::string("the ") + kind() + " on \"" + object().name() + "\""; }

void Collider::set_trigger(bool on) {
    if (on == trigger_) return;
    trigger_ = on;
    changed();
}

void Collider::set_center(Vec3 c) {
    if (!is_finite(c)) {
        Log::error("physics: centre " + to_text(c) + " for " + describe() + " is not a finite vector; ignored");
        return;
    }
    center_ = c;
    changed();
}

void Collider::changed() {
    if (system_) system_->changed(*this);
}

// The walk starts at the collider's own object, so a body there wins over one on a parent.
RigidBody* Collider::attached_rigidbody() const {
    if (static_only()) return nullptr;
    for (Object* at = &object(); at; at = at->parent())
        if (auto* rb = at->get<RigidBody>()) return rb;
    return nullptr;
}

}  // namespace sl
