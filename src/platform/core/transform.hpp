#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"

namespace sl {

class Object;

// Position, rotation and scale relative to a parent; world values on demand.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return *owner_; }

    Vec3 local_position() const { return local_position_; }
    Quat local_rotation() const { return local_rotation_; }
    Vec3 local_scale() const { return local_scale_; }
    Vec3 local_euler_angles() const { return rot::to_euler(local_rotation_); }
    void set_local_position(Vec3 p);
    void set_local_rotation(Quat q);
    void set_local_scale(Vec3 s);
    void set_local_euler_angles(Vec3 e) { set_local_rotation(rot::euler(e)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 euler_angles() const { return rot::to_euler(rotation()); }
    Vec3 lossy_scale() const;
    void set_position(Vec3 p);
    void set_rotation(Quat q);
    void set_euler_angles(Vec3 e) { set_rotation(rot::euler(e)); }

    Vec3 forward() const { return forward_of(rotation()); }
    Vec3 right() const { return right_of(rotation()); }
    Vec3 up() const { return up_of(rotation()); }

    void translate(Vec3 v);        // along own axes
    void translate_world(Vec3 v);  // along world axes
    void rotate(Vec3 euler);       // in own frame: rotation = rotation * E
    void rotate_world(Vec3 euler); // in world frame: rotation = E * rotation
    void look_at(Vec3 target, Vec3 up = Vec3(0, 1, 0));

    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    Vec3 transform_direction(Vec3 local) const;
    Vec3 inverse_transform_direction(Vec3 world) const;
    Mat4 world_matrix() const;

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, as an editor re-parenting would.
    void set_parent(Transform* parent, bool keep_world = true);
    const std::vector<Transform*>& children() const { return children_; }

    // Bumped on every change, so engine parts can tell a script moved this.
    std::uint32_t version() const { return version_; }
    // Bumped on every change of this transform, its parent or its object's
    // activity, and of any below it: a tree whose root still shows the same
    // number has not changed anywhere.
    std::uint64_t tree_version() const { return tree_version_; }
    // Engine parts write poses through this without counting as a script move.
    void set_world_pose_silently(Vec3 p, Quat q);

private:
    friend class Object;
    void changed();
    void touch_tree();  // this and every parent

    Object* owner_;
    Vec3 local_position_{0, 0, 0};
    Quat local_rotation_{1, 0, 0, 0};
    Vec3 local_scale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint32_t version_ = 0;
    std::uint64_t tree_version_ = 0;
};

}  // namespace sl
