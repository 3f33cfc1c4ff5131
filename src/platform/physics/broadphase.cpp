#include "platform/physics/broadphase.hpp"

namespace sl {

void Broadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (still(proxy) || left_still_.count(proxy) != 0) moved_on();  // what was filed of it goes
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void Broadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabb_min, const btVector3& aabb_max,
                         btDispatcher* dispatcher) {
    if (still(proxy)) left_still_.insert(proxy);
    btDbvtBroadphase::setAabb(proxy, aabb_min, aabb_max, dispatcher);
}

void Broadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    const int before = m_sets[1].m_leaves;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);  // parts that kept still join the still tree
    if (m_sets[1].m_leaves != before) moved_on();
}

void Broadphase::resetPool(btDispatcher* dispatcher) {
    moved_on();
    btDbvtBroadphase::resetPool(dispatcher);
}

void Broadphase::moved_on() {
    ++still_version_;
    left_still_.clear();  // whatever is filed from now on is in the still tree
}

}  // namespace sl
