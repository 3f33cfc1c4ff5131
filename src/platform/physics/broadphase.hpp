#pragma once
#include <cstdint>
#include <unordered_set>

#include "platform/physics/bullet.hpp"

namespace sl {

// Bullet's broadphase of two trees, telling when the tree of still parts
// (its fixed set) gains a leaf (parts that stopped moving join it in a
// step) or a part that was in it goes away. A part that starts to move
// leaves the still tree for the other one without a word: what was filed
// of it stays true of a part that is still somewhere in the broadphase.
class Broadphase : public btDbvtBroadphase {
public:
    // Moves on whenever the still tree gained a leaf or one of its parts went away.
    std::uint64_t still_version() const { return still_version_; }
    const btDbvt& still() const { return m_sets[1]; }
    const btDbvt& moving() const { return m_sets[0]; }

    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabb_min, const btVector3& aabb_max,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void resetPool(btDispatcher* dispatcher) override;

private:
    static bool still(const btBroadphaseProxy* p) { return static_cast<const btDbvtProxy*>(p)->stage == STAGECOUNT; }
    void moved_on();
    std::uint64_t still_version_ = 0;
    std::unordered_set<const btBroadphaseProxy*> left_still_;  // since the version moved on
};

}  // namespace sl
