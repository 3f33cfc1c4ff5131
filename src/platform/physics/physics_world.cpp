#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/collision_groups.hpp"
#include "platform/physics/part_tag.hpp"

namespace sl {
namespace {
// A new contact with a triangle mesh (the mesh is always the second side).
// A mesh is a surface driven on, as the road: a ground face pushes only
// along its own normal, never along an edge or the
// touching body's own tilted floor, so a body slides over the joins between
// triangles and between meshes rather than catching on them, and is lifted
// by a slope no more than the slope asks. The depth is the touching point's
// depth below that face. Steep faces keep the contact Bullet found.
bool face_contact(btManifoldPoint& cp, const btCollisionObjectWrapper* body, int, int,
                  const btCollisionObjectWrapper* mesh, int, int) {
    const auto* triangle = static_cast<const btTriangleShape*>(mesh->getCollisionShape());
    const btTransform& pose = mesh->getWorldTransform();
    const btVector3 a = pose * triangle->m_vertices1[0];
    btVector3 n = pose.getBasis() * (triangle->m_vertices1[1] - triangle->m_vertices1[0])
                      .cross(triangle->m_vertices1[2] - triangle->m_vertices1[0]);
    if (n.length2() < SIMD_EPSILON) return true;
    n.normalize();
    if (!PhysicsWorld::ground(n)) return true;
    if (n.dot(body->getWorldTransform().getOrigin() - a) < 0) n = -n;  // the side the body is on
    cp.m_normalWorldOnB = n;
    cp.m_distance1 = n.dot(cp.m_positionWorldOnA - a);
    cp.m_positionWorldOnB = cp.m_positionWorldOnA - n * cp.m_distance1;
    cp.m_localPointB = pose.invXform(cp.m_positionWorldOnB);
    return true;
}

// Room made up front for contact manifolds and pair algorithms (Bullet's
// 4,096 of each cost more to set up than a short race's steps use). A race
// holds under a hundred manifolds and a few hundred algorithms at once;
// more would come from the heap.
btDefaultCollisionConstructionInfo pools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

bool moving(const btCollisionObjectWrapper* w) {
    const btRigidBody* b = btRigidBody::upcast(w->getCollisionObject());
    return b && b->getInvMass() > 0;
}

// Two moving bodies meet side to side or one lies on the other: the push
// between them is horizontal or vertical. A box's edge, or its own face or
// floor tilted by a knock, would otherwise give a slanted normal;
// move_position renews the horizontal speed every step while the vertical
// push is kept, so a body driven into another one climbed it and was
// thrown up.
void upright_contact(btManifoldPoint& cp) {
    const btVector3& slanted = cp.m_normalWorldOnB;
    const btVector3 n = PhysicsWorld::ground(slanted) ? btVector3(0, slanted.y() > 0 ? 1.0f : -1.0f, 0)
                                                      : PhysicsWorld::level(slanted);
    cp.m_normalWorldOnB = n;
    cp.m_distance1 = n.dot(cp.m_positionWorldOnA - cp.m_positionWorldOnB);
}

// Bullet calls this for every new contact of a moving body or a mesh.
bool contact_added(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int part_a, int index_a,
                   const btCollisionObjectWrapper* b, int part_b, int index_b) {
    if (b->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        return face_contact(cp, a, part_a, index_a, b, part_b, index_b);
    if (moving(a) && moving(b)) upright_contact(cp);
    return true;
}
}  // namespace

bool PhysicsWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return may_meet(*a, *b);
}

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(pools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<Broadphase>()),
      solver_(std::make_unique<ContactSolver>()),
      world_(std::make_unique<World>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())) {
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE, &box_mesh_);
    dispatcher_->registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &mesh_box_);
    box_box_ = std::make_unique<BoxOverlapAlgorithm::CreateFunc>(
        config_->getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE));
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, box_box_.get());
    // The shapes colliders make; a body against a body stays Bullet's.
    for (int other : {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, CONVEX_HULL_SHAPE_PROXYTYPE,
                      TRIANGLE_MESH_SHAPE_PROXYTYPE}) {
        dispatcher_->registerCollisionCreateFunc(COMPOUND_SHAPE_PROXYTYPE, other, &body_shape_);
        dispatcher_->registerCollisionCreateFunc(other, COMPOUND_SHAPE_PROXYTYPE, &body_shape_);
    }
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    // A moving body's place in the broadphase tree reaches half its size
    // ahead the way it goes, so the tree and its pairs are looked at again
    // only every few steps rather than every step.
    broadphase_->m_prediction = 0.5f;
    gContactAddedCallback = contact_added;
    world_->setGravity(btVector3(0, 0, 0));  // each body carries its own
    // Static parts and sleeping bodies keep their bounds until they move.
    world_->setForceUpdateAllAabbs(false);
    // The solver stops iterating once its impulses have settled.
    world_->getSolverInfo().m_leastSquaresResidualThreshold = 1e-6f;
}

void PhysicsWorld::World::updateAabbs() {
    for (btCollisionObject* o : moving)
        if (o->isActive()) updateSingleAabb(o);
}

void PhysicsWorld::World::saveKinematicState(btScalar dt) {
    for (btCollisionObject* o : moving)
        if (o->isKinematicObject() && o->getActivationState() != ISLAND_SLEEPING)
            if (btRigidBody* b = btRigidBody::upcast(o)) b->saveKinematicState(dt);
}

void PhysicsWorld::World::calculateSimulationIslands() {
    islands_ = getNumConstraints() > 0 || std::any_of(moving.begin(), moving.end(), [](const btCollisionObject* o) {
                   return o->getActivationState() != DISABLE_DEACTIVATION;
               });
    if (islands_) btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void PhysicsWorld::World::solveConstraints(btContactSolverInfo& info) {
    if (islands_) {
        btDiscreteDynamicsWorld::solveConstraints(info);
        return;
    }
    bodies_.clear();
    for (btCollisionObject* o : moving)
        if (!o->isStaticOrKinematicObject()) bodies_.push_back(o);
    if (bodies_.empty()) return;
    btDispatcher& dispatcher = *getDispatcher();
    pushing_.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() > 0 && dispatcher.needsResponse(m->getBody0(), m->getBody1())) pushing_.push_back(m);
    }
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), dispatcher.getNumManifolds());
    m_constraintSolver->solveGroup(bodies_.data(), static_cast<int>(bodies_.size()), pushing_.data(),
                                   static_cast<int>(pushing_.size()), nullptr, 0, info, m_debugDrawer, &dispatcher);
    m_constraintSolver->allSolved(info, m_debugDrawer);
}

void PhysicsWorld::step(float dt) {
    world_->stepSimulation(dt, 0);
    // Parts that stopped moving join the broadphase's tree of still parts one
    // by one, which Bullet then tidies a few nodes a step; rays walk it far
    // less when it is rebuilt balanced at once after many came (a scene).
    btDbvt& still = broadphase_->m_sets[1];
    if (still.m_leaves > balanced_leaves_ + rebalance_after || still.m_leaves < balanced_leaves_ / 2) {
        still.optimizeTopDown(8);
        broadphase_->m_fixedleft = 0;
        balanced_leaves_ = still.m_leaves;
    }
}

void PhysicsWorld::track_moving(btCollisionObject& o) {
    if (!o.isStaticObject()) world_->moving.push_back(&o);
}

PhysicsWorld::~PhysicsWorld() {
    // Whatever is still in the world belongs to bindings that remove it first.
    world_.reset();
}

void PhysicsWorld::fresh_if_empty() {
    // The broadphase tree and the solver keep history; an empty world drops
    // it, so a scene runs the same whatever ran before it in this process.
    if (world_->getNumCollisionObjects() != 0) return;
    broadphase_->resetPool(dispatcher_.get());
    solver_->reset();
}

void PhysicsWorld::add(btRigidBody& b, int group) {
    fresh_if_empty();
    world_->addRigidBody(&b, group, groups::mask_of(group));
    track_moving(b);
}

void PhysicsWorld::add(btCollisionObject& o, int group) {
    fresh_if_empty();
    world_->addCollisionObject(&o, group, groups::mask_of(group));
    track_moving(o);
}

void PhysicsWorld::remove(btCollisionObject& o) {
    world_->removeCollisionObject(&o);
    std::erase(world_->moving, &o);
}

}  // namespace sl
