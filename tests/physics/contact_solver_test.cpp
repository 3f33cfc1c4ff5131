// The solver's own rows give the motion Bullet's rows give.
#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/contact_solver.hpp"

namespace sl {
namespace {

// A box thrown sliding and spinning onto a tilted floor, and a second box
// landing on it: contacts, friction at its limits and a stack.
struct Tumble {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    // The world is handed this solver as a raw pointer, so the solver is declared first and
    // outlives it.
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape floor_shape{btVector3(20, 0.5f, 20)};
    btBoxShape box_shape{btVector3(0.5f, 0.4f, 1.0f)};
    btCollisionObject floor;
    // Building the bodies calls inertia(), which reads box_shape, so the shape must stay declared
    // above them. There is no motion state; the constructor sets the poses directly.
    btRigidBody low{1, nullptr, &box_shape, inertia(1)};
    btRigidBody high{0.5f, nullptr, &box_shape, inertia(0.5f)};

    btVector3 inertia(btScalar mass) {
        btVector3 i;
        box_shape.calculateLocalInertia(mass, i);
        return i;
    }

    explicit Tumble(std::unique_ptr<btSequentialImpulseConstraintSolver> s) : solver(std::move(s)) {
        world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, solver.get(), &config);
        world->setGravity(btVector3(0, -9.8f, 0));
        floor.setCollisionShape(&floor_shape);
        floor.setWorldTransform(btTransform(btQuaternion(btVector3(0, 0, 1), 0.1f), btVector3(0, -0.5f, 0)));
        world->addCollisionObject(&floor);
        // With a half height of 0.4 the box's underside starts at 0.2, just above the floor, so it
        // lands while already sliding and spinning.
        low.setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.4f), btVector3(0, 0.6f, 0)));
        low.setLinearVelocity(btVector3(3, 0, 1));
        low.setAngularVelocity(btVector3(0, 2, 0));
        high.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.5f, 2.5f, 0.2f)));
        for (btRigidBody* b : {&low, &high}) {
            b->setFriction(0.8f);
            // A sleeping body would stop being solved, so both are kept awake for the whole run.
            b->setActivationState(DISABLE_DEACTIVATION);
            world->addRigidBody(b);
        }
    }
    // Members die in reverse order, bodies before the world, whose destructor still walks its
    // object list; taking them out first leaves it no dangling pointers.
    ~Tumble() {
        world->removeRigidBody(&high);
        world->removeRigidBody(&low);
        world->removeCollisionObject(&floor);
    }
};

TEST(ContactSolver, MovesBodiesAsBulletsOwnRowsDo) {
    Tumble ours(std::make_unique<ContactSolver>());
    Tumble bullets(std::make_unique<btSequentialImpulseConstraintSolver>());
    for (int step = 1; step <= 120; ++step) {
        // Zero substeps makes Bullet advance by exactly the given time in one step, so both worlds
        // stay in lockstep.
        ours.world->stepSimulation(1.0f / 76, 0);
        bullets.world->stepSimulation(1.0f / 76, 0);
        for (auto [a, b] : {std::pair{&ours.low, &bullets.low}, std::pair{&ours.high, &bullets.high}}) {
            // The assertion ends the test at the first step that drifts, before later steps
            // compound the difference.
            ASSERT_LT(a->getWorldTransform().getOrigin().distance(b->getWorldTransform().getOrigin()), 2e-3f)
                << "step " << step;
            ASSERT_LT((a->getLinearVelocity() - b->getLinearVelocity()).length(), 2e-2f) << "step " << step;
        }
    }
    // It slid down and along the tilted floor, and the other box came down.
    EXPECT_GT(ours.low.getWorldTransform().getOrigin().x(), 0.5f);
    // It started at 2.5, so two worlds that agreed by never moving would fail here.
    EXPECT_LT(ours.high.getWorldTransform().getOrigin().y(), 2.0f);
}

}  // namespace
}  // namespace sl
