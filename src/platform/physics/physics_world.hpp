#pragma once
#include <memory>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/body_shape_algorithm.hpp"
#include "platform/physics/broadphase.hpp"
#include "platform/physics/box_mesh_algorithm.hpp"
#include "platform/physics/box_overlap_algorithm.hpp"
#include "platform/physics/contact_solver.hpp"
#include "platform/physics/bullet.hpp"

namespace sl {

// The Bullet world and what it is made of: single-threaded, stepped by hand.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // A face whose normal is this near the vertical (the cosine of its
    // slope) is ground to drive on, not a wall.
    static constexpr btScalar ground_face = 0.7f;
    static bool ground(const btVector3& normal) { return btFabs(normal.y()) >= ground_face; }
    // The unit horizontal part of a normal that is not ground: the way an
    // upright side pushes.
    static btVector3 level(const btVector3& steep) { return btVector3(steep.x(), 0, steep.z()).normalized(); }

    btDiscreteDynamicsWorld& bt() { return *world_; }
    btCollisionDispatcher& dispatcher() { return *dispatcher_; }
    Broadphase& broadphase() { return *broadphase_; }

    // Exactly one internal step of `dt`.
    void step(float dt);

    void add(btRigidBody& b, int group);
    void add(btCollisionObject& o, int group);
    void remove(btCollisionObject& o);

    // The shape of a body with no solid collider: it meets nothing.
    btCollisionShape& empty_shape() { return empty_shape_; }

private:
    // Bullet's world checking only what may move for bounds to update each
    // step; static parts have theirs set where they are placed.
    class World : public btDiscreteDynamicsWorld {
    public:
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        void updateAabbs() override;
        std::vector<btCollisionObject*> moving;  // in the order they came in

    protected:
        // Only what may move can be kinematic.
        void saveKinematicState(btScalar dt) override;
        // No body sweeps its contacts ahead of a step (none has a motion
        // threshold for it), so there are none to make.
        void createPredictiveContacts(btScalar) override {}
        // While no body may fall asleep, islands decide nothing: every body
        // and every pushing contact goes to the solver at once.
        void calculateSimulationIslands() override;
        void solveConstraints(btContactSolverInfo& info) override;

    private:
        bool islands_ = true;  // this step: some body may sleep, Bullet's islands run
        std::vector<btCollisionObject*> bodies_;
        std::vector<btPersistentManifold*> pushing_;
    };

    void fresh_if_empty();
    void track_moving(btCollisionObject& o);
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    // Box against mesh: the corners on a face, or the convex test behind a cheap one.
    BoxMeshAlgorithm::CreateFunc box_mesh_{false}, mesh_box_{true};
    // A body against a shape that is not a body's.
    BodyShapeAlgorithm::CreateFunc body_shape_;
    // A trigger box against a box asks only whether they overlap.
    std::unique_ptr<BoxOverlapAlgorithm::CreateFunc> box_box_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<Broadphase> broadphase_;
    std::unique_ptr<ContactSolver> solver_;
    std::unique_ptr<World> world_;
    PairFilter filter_;
    // The broadphase's tree of still parts, rebuilt balanced at this many leaves.
    static constexpr int rebalance_after = 64;
    int balanced_leaves_ = 0;
    btSphereShape empty_shape_{0.05f};
};

}  // namespace sl
