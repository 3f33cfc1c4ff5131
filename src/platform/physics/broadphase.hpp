#pragma once
#include <cstdint>

#include "platform/physics/bullet.hpp"

namespace sl {

// Bullet's broadphase of two trees, telling when the tree of still parts
// (its fixed set) gains a leaf (parts that stopped moving join it in a
// step) or any part goes away. A part that starts to move leaves the still
// tree for the other one without a word: what was filed of it stays true
// of a part that is still somewhere in the broadphase.
class Broadphase : public btDbvtBroadphase {
public:
    // Moves on whenever the still tree gained a leaf or a part went away.
    std::uint64_t still_version() const { return still_version_; }
    const btDbvt& still() const { return m_sets[1]; }
    const btDbvt& moving() const { return m_sets[0]; }

    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void resetPool(btDispatcher* dispatcher) override;

private:
    std::uint64_t still_version_ = 0;
};

}  // namespace sl
