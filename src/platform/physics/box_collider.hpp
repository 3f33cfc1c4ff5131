#pragma once
#include "platform/physics/collider.hpp"

namespace sl {

// A box of `size` (full edge lengths) around `center`, in the object's frame.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vec3 size = Vec3(1), Vec3 center = Vec3(0)) : Collider(center), size_(size) {}
    Vec3 size() const { return size_; }
    void set_size(Vec3 s);

protected:
    std::unique_ptr<ColliderShape> make_shape(Vec3 scale) const override;
    const char* kind() const override { return "box collider"; }

private:
    // False (after a log line) for settings that make no shape.
    bool accept(Vec3 size) const;
    Vec3 size_;
};

}  // namespace sl
