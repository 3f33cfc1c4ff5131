#include "platform/physics/physics_world.hpp"

#include "platform/physics/collision_groups.hpp"
#include "platform/physics/part_tag.hpp"

namespace sl {
namespace {
// Bullet calls this for every new contact with a triangle mesh (the mesh is
// always the second side): a contact on an edge shared by two triangles
// takes the face's normal, so bodies slide over the joins of the road.
bool smooth_mesh_contact(btManifoldPoint& cp, const btCollisionObjectWrapper* /*other*/, int, int,
                         const btCollisionObjectWrapper* mesh, int part, int index) {
    btAdjustInternalEdgeContacts(cp, mesh, nullptr, part, index);
    return true;
}
}  // namespace

bool PhysicsWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return may_meet(*a, *b);
}

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<World>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())) {
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE, &box_triangle_);
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    gContactAddedCallback = smooth_mesh_contact;
    world_->setGravity(btVector3(0, 0, 0));  // each body carries its own
    // Static parts and sleeping bodies keep their bounds until they move.
    world_->setForceUpdateAllAabbs(false);
}

void PhysicsWorld::World::updateAabbs() {
    for (btCollisionObject* o : moving)
        if (o->isActive()) updateSingleAabb(o);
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
