#pragma once
#include <utility>

#include "platform/physics/bullet.hpp"

namespace sl {

// A collision algorithm of ours for one pair: no time of impact (no body
// sweeps ahead), and made in the dispatcher's pool of algorithms.
class PairAlgorithm : public btActivatingCollisionAlgorithm {
public:
    using btActivatingCollisionAlgorithm::btActivatingCollisionAlgorithm;

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    template <class Algorithm, class... Args>
    static btCollisionAlgorithm* make(btCollisionAlgorithmConstructionInfo& ci, Args&&... args) {
        static_assert(sizeof(Algorithm) <= sizeof(btConvexConcaveCollisionAlgorithm),
                      "fits the dispatcher's pool of algorithms");
        void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(Algorithm));
        return new (mem) Algorithm(ci, std::forward<Args>(args)...);
    }
};

// One whose contacts go to a manifold of its own, between `first` and `second`.
class ManifoldAlgorithm : public PairAlgorithm {
public:
    ManifoldAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                      const btCollisionObjectWrapper* b, const btCollisionObject* first,
                      const btCollisionObject* second)
        : PairAlgorithm(ci, a, b), manifold_(m_dispatcher->getNewManifold(first, second)) {}
    ~ManifoldAlgorithm() override { m_dispatcher->releaseManifold(manifold_); }
    ManifoldAlgorithm(const ManifoldAlgorithm&) = delete;
    ManifoldAlgorithm& operator=(const ManifoldAlgorithm&) = delete;

    void getAllContactManifolds(btManifoldArray& out) override { out.push_back(manifold_); }

protected:
    btPersistentManifold* manifold_;
};

}  // namespace sl
