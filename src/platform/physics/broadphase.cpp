#include "platform/physics/broadphase.hpp"

namespace sl {

void Broadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    ++still_version_;  // whatever was filed of it goes
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void Broadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    const int before = m_sets[1].m_leaves;
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);  // parts that kept still join the still tree
    if (m_sets[1].m_leaves != before) ++still_version_;
}

void Broadphase::resetPool(btDispatcher* dispatcher) {
    ++still_version_;
    btDbvtBroadphase::resetPool(dispatcher);
}

}  // namespace sl
