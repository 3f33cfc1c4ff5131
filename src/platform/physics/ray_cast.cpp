#include "platform/physics/ray_cast.hpp"

#include "platform/core/object.hpp"
#include "platform/physics/body_binding.hpp"
#include "platform/physics/bullet.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collider_binding.hpp"
#include "platform/physics/collision_groups.hpp"
#include "platform/physics/part_tag.hpp"
#include "platform/physics/rigid_body.hpp"

namespace sl {
namespace {

class ClosestOutsideHit : public btCollisionWorld::RayResultCallback {
public:
    ClosestOutsideHit(const btVector3& from) : from_(from) {
        m_collisionFilterGroup = groups::ray;
        m_collisionFilterMask = groups::solid;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderBinding* c = collider_of(*r.m_collisionObject, child);
        if (!c || !c->collider.object().active() || c->contains(from_)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = c;
        normal = normal_in_world ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    ColliderBinding* hit = nullptr;
    btVector3 normal{0, 1, 0};

private:
    btVector3 from_;
};

}  // namespace

RayHit cast_ray(btCollisionWorld& world, Vec3 origin, Vec3 direction, float max_distance) {
    const btVector3 from = to_bt(origin);
    const btVector3 to = to_bt(origin + direction * max_distance);
    ClosestOutsideHit cb(from);
    world.rayTest(from, to, cb);
    RayHit out;
    if (!cb.hit) return out;
    Collider& c = cb.hit->collider;
    out.collider = &c;
    out.object = &c.object();
    out.rigidbody = cb.hit->owner ? &cb.hit->owner->body : nullptr;
    out.body_object = out.rigidbody ? &out.rigidbody->object() : out.object;
    out.distance = cb.m_closestHitFraction * max_distance;
    out.point = origin + direction * out.distance;
    if (cb.normal.length2() > 0) out.normal = to_vec3(cb.normal.normalized());
    return out;
}

}  // namespace sl
