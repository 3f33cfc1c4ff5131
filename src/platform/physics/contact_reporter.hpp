#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/collision.hpp"

class btCollisionDispatcher;

namespace sl {

class ColliderBinding;

// After a step: reads the touching pairs out of Bullet, then tells the
// behaviours on both sides, once per pair.
class ContactReporter {
public:
    void collect(btCollisionDispatcher& dispatcher);
    // Pairs whose side has turned inactive meanwhile are skipped.
    void dispatch();
    // A collider is going away (a scene loaded from inside a callback).
    void forget(const ColliderBinding& c);

private:
    struct Pair {
        std::uint64_t key;  // both ids, smaller first
        ColliderBinding* a;
        ColliderBinding* b;
        bool trigger;
        std::uint32_t first;  // into points_
        std::uint32_t count;
    };
    void deliver_collision(const Pair& p, bool a_side);
    void deliver_trigger(ColliderBinding& self, ColliderBinding& other);

    std::vector<Pair> pairs_;
    std::vector<ContactPoint> points_;  // normals point from b towards a
    Collision collision_;
};

}  // namespace sl
