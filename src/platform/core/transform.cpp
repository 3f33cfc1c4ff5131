/*
 * Keeps each pose relative to its parent and works out world values by walking up the parent chain
 * on every call, with nothing cached. The world setters convert into the parent's frame and end in
 * the local setters, whose changed() raises this version and the tree versions up to the root.
 * set_world_pose_silently writes the fields directly and raises neither.
 */
#include "platform/core/transform.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/object.hpp"

namespace sl {

void Transform::changed() {
    ++version_;
    touch_tree();
}

void Transform::touch_tree() {
    // Only this node and its ancestors are counted; children keep their numbers although their
    // world poses move too.
    for (Transform* t = this; t; t = t->parent_) ++t->tree_version_;
}

void Transform::set_local_position(Vec3 p) {
    local_position_ = p;
    changed();
}
void Transform::set_local_rotation(Quat q) {
    local_rotation_ = glm::normalize(q);
    changed();
}
void Transform::set_local_scale(Vec3 s) {
    local_scale_ = s;
    changed();
}

Vec3 Transform::position() const {
    return parent_ ? parent_->transform_point(local_position_) : local_position_;
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * local_rotation_ : local_rotation_; }

// Multiplies axis by axis and ignores rotations, so it is not exact when a turned child sits under
// an unevenly scaled parent.
Vec3 Transform::lossy_scale() const { return parent_ ? parent_->lossy_scale() * local_scale_ : local_scale_; }

void Transform::set_position(Vec3 p) { set_local_position(parent_ ? parent_->inverse_transform_point(p) : p); }

void Transform::set_rotation(Quat q) {
    // World rotation is parent * local, so the local one is inverse(parent) * world.
    set_local_rotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::set_world_pose_silently(Vec3 p, Quat q) {
    local_position_ = parent_ ? parent_->inverse_transform_point(p) : p;
    local_rotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

// The step is turned by the rotation but not scaled, so its length is in world units.
void Transform::translate(Vec3 v) { set_position(position() + rotation() * v); }
void Transform::translate_world(Vec3 v) { set_position(position() + v); }
void Transform::rotate(Vec3 e) { set_local_rotation(local_rotation_ * rot::euler(e)); }
void Transform::rotate_world(Vec3 e) { set_rotation(rot::euler(e) * rotation()); }

void Transform::look_at(Vec3 target, Vec3 up) {
    const Vec3 d = target - position();
    // A target at our own position gives no direction, so the rotation stays as it is.
    if (glm::length(d) < 1e-6f) return;
    set_rotation(rot::look_rotation(d, up));
}

Vec3 Transform::transform_point(Vec3 local) const {
    const Vec3 p = local_rotation_ * (local_scale_ * local) + local_position_;
    return parent_ ? parent_->transform_point(p) : p;
}

Vec3 Transform::inverse_transform_point(Vec3 world) const {
    const Vec3 in_parent = parent_ ? parent_->inverse_transform_point(world) : world;
    const Vec3 p = glm::inverse(local_rotation_) * (in_parent - local_position_);
    // An axis scaled to zero cannot be undone; it yields 0 instead of a division by zero.
    return Vec3(local_scale_.x != 0 ? p.x / local_scale_.x : 0, local_scale_.y != 0 ? p.y / local_scale_.y : 0,
                local_scale_.z != 0 ? p.z / local_scale_.z : 0);
}

Vec3 Transform::transform_direction(Vec3 local) const { return rotation() * local; }
Vec3 Transform::inverse_transform_direction(Vec3 world) const { return glm::inverse(rotation()) * world; }

Mat4 Transform::world_matrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), local_position_) * glm::mat4_cast(local_rotation_) *
             glm::scale(Mat4(1.0f), local_scale_);
    return parent_ ? parent_->world_matrix() * m : m;
}

void Transform::set_parent(Transform* parent, bool keep_world) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before parent_ changes, since both are computed through the old parent.
    const Vec3 wp = position();
    const Quat wr = rotation();
    owner_->activity_changed();  // the old tree loses this one
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keep_world) {
        // Only position and rotation are kept: moving from no parent to one scaled by 2 doubles
        // the world size.
        local_position_ = parent_ ? parent_->inverse_transform_point(wp) : wp;
        local_rotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * wr : wr);
    }
    // parent_ is already the new one, so this raises the tree versions of the new ancestors.
    changed();
}

}  // namespace sl
