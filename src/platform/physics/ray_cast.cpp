#include "platform/physics/ray_cast.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/object.hpp"
#include "platform/physics/body_binding.hpp"
#include "platform/physics/bullet.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collider_binding.hpp"
#include "platform/physics/collision_groups.hpp"
#include "platform/physics/mesh_ray_grid.hpp"
#include "platform/physics/part_tag.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/shape_contains.hpp"
#include "platform/physics/still_ray_grid.hpp"

namespace sl {
namespace {

// A segment from `from` by `delta`; places on it are fractions of `delta`.
struct Segment {
    Segment(const btVector3& f, const btVector3& d) : from(f), delta(d) {
        for (int a = 0; a < 3; ++a) inverse[a] = d[a] != 0 ? 1 / d[a] : 0;
    }
    btVector3 from;
    btVector3 delta;
    btVector3 inverse;  // 1 / delta, 0 where delta is 0
};

// The nearest hit so far: its fraction, collider and world normal.
struct Nearest {
    btScalar fraction = 1;
    ColliderBinding* collider = nullptr;
    btVector3 normal{0, 1, 0};
};

// Where the segment enters the box lo..hi, when it does before `limit`.
inline bool enters_box(const Segment& s, const btVector3& lo, const btVector3& hi, btScalar limit, btScalar& enter,
                       int* axis = nullptr) {
    btScalar t0 = 0, t1 = limit;
    int entered = -1;
    for (int a = 0; a < 3; ++a) {
        if (s.delta[a] == 0) {
            if (s.from[a] < lo[a] || s.from[a] > hi[a]) return false;
            continue;
        }
        btScalar near = (lo[a] - s.from[a]) * s.inverse[a], far = (hi[a] - s.from[a]) * s.inverse[a];
        if (near > far) std::swap(near, far);
        if (near > t0) {
            t0 = near;
            entered = a;
        }
        t1 = std::min(t1, far);
        if (t0 > t1) return false;
    }
    enter = t0;
    if (axis) *axis = entered;
    return true;
}

#if defined(__SSE2__)
// enters_box for the many boxes of a tree walk, all three axes at once, with
// the same figures: per lane (bound - from) / delta, the bound met first
// being the lesser (the sign of delta orders them). An axis the segment runs
// along has an infinite reciprocal: outside the slab its near side is +inf
// or its far side -inf, inside both are unbounded, and on a face the NaN of
// 0 * inf is passed over, as min and max give their second operand for a
// NaN.
class BoxEntry {
public:
    explicit BoxEntry(const Segment& s) {
        alignas(16) float from[4], inverse[4];
        for (int a = 0; a < 3; ++a) {
            from[a] = s.from[a];
            inverse[a] = s.delta[a] != 0 ? s.inverse[a] : std::numeric_limits<float>::infinity();
        }
        from[3] = 0;
        inverse[3] = std::numeric_limits<float>::quiet_NaN();  // the unused lane says nothing
        from_ = _mm_load_ps(from);
        inverse_ = _mm_load_ps(inverse);
    }

    bool enters(const btVector3& lo, const btVector3& hi, btScalar limit, btScalar& enter) const {
        const __m128 a = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(lo.m_floats), from_), inverse_);
        const __m128 b = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(hi.m_floats), from_), inverse_);
        // The nearer and the farther bound; for a NaN lane (the segment on
        // a face it runs along) both keep `a`'s or `b`'s NaN as picking by
        // the sign would, and the NaN is then passed over below.
        const __m128 near = _mm_min_ps(b, a);
        const __m128 far = _mm_max_ps(a, b);
        __m128 t0 = _mm_max_ps(near, _mm_setzero_ps());
        __m128 t1 = _mm_min_ps(far, _mm_set1_ps(limit));
        t0 = _mm_max_ps(t0, _mm_shuffle_ps(t0, t0, _MM_SHUFFLE(2, 3, 0, 1)));
        t0 = _mm_max_ps(t0, _mm_shuffle_ps(t0, t0, _MM_SHUFFLE(1, 0, 3, 2)));
        t1 = _mm_min_ps(t1, _mm_shuffle_ps(t1, t1, _MM_SHUFFLE(2, 3, 0, 1)));
        t1 = _mm_min_ps(t1, _mm_shuffle_ps(t1, t1, _MM_SHUFFLE(1, 0, 3, 2)));
        const float t_enter = _mm_cvtss_f32(t0);
        if (t_enter > _mm_cvtss_f32(t1)) return false;
        enter = t_enter;
        return true;
    }

private:
    __m128 from_;
    __m128 inverse_;
};
#else
class BoxEntry {
public:
    explicit BoxEntry(const Segment& s) : segment_(s) {}
    bool enters(const btVector3& lo, const btVector3& hi, btScalar limit, btScalar& enter) const {
        return enters_box(segment_, lo, hi, limit, enter);
    }

private:
    const Segment& segment_;
};
#endif

// The shape tests work in the shape's own frame; the normal comes out there.
bool hits_box(const btBoxShape& box, const Segment& s, btScalar limit, btScalar& t, btVector3& normal) {
    const btVector3 h = box.getHalfExtentsWithMargin();
    int axis = -1;
    if (!enters_box(s, -h, h, limit, t, &axis) || axis < 0) return false;
    normal.setZero();
    normal[axis] = s.delta[axis] > 0 ? -1 : 1;
    return true;
}

bool hits_sphere(const btSphereShape& sphere, const Segment& s, btScalar limit, btScalar& t, btVector3& normal) {
    const btScalar r = sphere.getRadius();
    const btScalar a = s.delta.length2(), b = s.from.dot(s.delta), c = s.from.length2() - r * r;
    const btScalar disc = b * b - a * c;
    if (a <= 0 || disc < 0) return false;
    t = (-b - std::sqrt(disc)) / a;
    if (t < 0 || t >= limit) return false;
    normal = (s.from + s.delta * t) / r;
    return true;
}

// A hull is its faces' planes, moved out by the margin Bullet rounds it by.
bool hits_hull(const btConvexPolyhedron& poly, btScalar margin, const Segment& s, btScalar limit, btScalar& t,
               btVector3& normal) {
    btScalar t0 = 0, t1 = limit;
    int entered = -1;
    for (int i = 0; i < poly.m_faces.size(); ++i) {
        const btScalar* pl = poly.m_faces[i].m_plane;
        const btVector3 n(pl[0], pl[1], pl[2]);
        const btScalar out = n.dot(s.from) + pl[3] - margin;  // above 0: outside this face
        const btScalar along = n.dot(s.delta);
        if (along == 0) {
            if (out > 0) return false;
            continue;
        }
        const btScalar at = -out / along;
        if (along < 0) {
            if (at > t0) {
                t0 = at;
                entered = i;
            }
        } else {
            t1 = std::min(t1, at);
        }
        if (t0 > t1) return false;
    }
    if (entered < 0) return false;
    const btScalar* pl = poly.m_faces[entered].m_plane;
    t = t0;
    normal = btVector3(pl[0], pl[1], pl[2]);
    return true;
}

class RaySearch {
public:
    RaySearch(const Segment& world_ray) : ray_(world_ray) {}

    Nearest nearest;

    // Every collider behind one broadphase entry.
    void test(const btCollisionObject& o) {
        const btCollisionShape* shape = o.getCollisionShape();
        if (tagged_as_body(o)) {
            // A body: its compound's children, each its own collider.
            if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return;
            const auto& compound = static_cast<const btCompoundShape&>(*shape);
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                test(o, collider_of(o, i), o.getWorldTransform() * compound.getChildTransform(i),
                     *compound.getChildShape(i));
            return;
        }
        test(o, collider_of(o, -1), o.getWorldTransform(), *shape);
    }

private:
    void test(const btCollisionObject& o, ColliderBinding* c, const btTransform& pose, const btCollisionShape& shape) {
        if (!c || !c->collider.object().active()) return;
        btScalar t = 0;
        btVector3 normal;
        if (shape.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            if (!mesh_hit(o, *c, pose, shape, t, normal)) return;  // nothing is inside a mesh
        } else {
            const Segment local(pose.invXform(ray_.from), pose.getBasis().transpose() * ray_.delta);
            if (shape_contains(shape, local.from)) return;
            if (!hit(o, pose, shape, local, t, normal)) return;
        }
        nearest.fraction = t;
        nearest.collider = c;
        nearest.normal = normal;
    }

    // A hit nearer than the nearest so far: its fraction and world normal.
    bool hit(const btCollisionObject& o, const btTransform& pose, const btCollisionShape& shape, const Segment& local,
             btScalar& t, btVector3& normal) const {
        bool found = false;
        switch (shape.getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                found = hits_box(static_cast<const btBoxShape&>(shape), local, nearest.fraction, t, normal);
                break;
            case SPHERE_SHAPE_PROXYTYPE:
                found = hits_sphere(static_cast<const btSphereShape&>(shape), local, nearest.fraction, t, normal);
                break;
            case CONVEX_HULL_SHAPE_PROXYTYPE:
                if (const btConvexPolyhedron* poly = static_cast<const btConvexHullShape&>(shape).getConvexPolyhedron()) {
                    found = hits_hull(*poly, shape.getMargin(), local, nearest.fraction, t, normal);
                    break;
                }
                [[fallthrough]];
            default: return bullet_hit(o, pose, shape, t, normal);
        }
        if (!found || t >= nearest.fraction) return false;
        normal = pose.getBasis() * normal;
        return true;
    }

    // A mesh: short rays through its grid, the rest by Bullet.
    bool mesh_hit(const btCollisionObject& o, const ColliderBinding& c, const btTransform& pose,
                  const btCollisionShape& shape, btScalar& t, btVector3& normal) const {
        if (const MeshRayGrid* grid = c.ray_grid()) {
            t = nearest.fraction;
            const auto r = grid->cast(pose, ray_.from, ray_.from + ray_.delta, t, normal);
            if (r != MeshRayGrid::Result::too_long) return r == MeshRayGrid::Result::hit;
        }
        return bullet_hit(o, pose, shape, t, normal);
    }

    // Meshes, capsules and the rest: Bullet's own test of that one shape.
    bool bullet_hit(const btCollisionObject& o, const btTransform& pose, const btCollisionShape& shape, btScalar& t,
                    btVector3& normal) const {
        const btVector3 to = ray_.from + ray_.delta;
        btCollisionWorld::ClosestRayResultCallback cb(ray_.from, to);
        cb.m_closestHitFraction = nearest.fraction;
        btTransform from_pose = btTransform::getIdentity(), to_pose = btTransform::getIdentity();
        from_pose.setOrigin(ray_.from);
        to_pose.setOrigin(to);
        btCollisionWorld::rayTestSingle(from_pose, to_pose, const_cast<btCollisionObject*>(&o),
                                        &shape, pose, cb);
        if (!cb.hasHit() || cb.m_closestHitFraction >= nearest.fraction) return false;
        t = cb.m_closestHitFraction;
        normal = cb.m_hitNormalWorld;
        return true;
    }

    Segment ray_;
};

bool ray_may_see(const btBroadphaseProxy& p) {
    return (p.m_collisionFilterGroup & groups::solid) != 0 && (p.m_collisionFilterMask & groups::ray) != 0;
}

}  // namespace

RayHit RayCaster::cast(Vec3 origin, Vec3 direction, float max_distance) {
    const Segment ray(to_bt(origin), to_bt(direction * max_distance));
    const BoxEntry boxes(ray);
    RaySearch search(ray);
    // Nearest boxes first, so what lies behind a hit is never tested: of two
    // children the nearer is walked at once (as though put on top of the
    // stack and taken again) and the other waits on the stack.
    const auto enters = [&](const btDbvtNode* node, btScalar& enter) {
        return boxes.enters(node->volume.Mins(), node->volume.Maxs(), search.nearest.fraction, enter);
    };
    const auto walk = [&](const btDbvt& tree) {
        stack_.clear();
        btScalar enter = 0;
        if (tree.m_root && enters(tree.m_root, enter)) stack_.push_back({tree.m_root, enter});
        while (!stack_.empty()) {
            const Entry e = stack_.back();
            stack_.pop_back();
            if (e.enter > search.nearest.fraction) continue;
            const btDbvtNode* node = e.node;
            while (node && !node->isleaf()) {
                btScalar enter0 = 0, enter1 = 0;
                const bool in0 = enters(node->childs[0], enter0), in1 = enters(node->childs[1], enter1);
                if (in0 && in1) {
                    const bool first_nearer = enter0 < enter1;
                    stack_.push_back(first_nearer ? Entry{node->childs[1], enter1} : Entry{node->childs[0], enter0});
                    node = node->childs[first_nearer ? 0 : 1];
                } else {
                    node = in0 ? node->childs[0] : in1 ? node->childs[1] : nullptr;
                }
            }
            if (!node) continue;
            const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
            if (ray_may_see(*proxy)) search.test(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
    };

    // The still parts first, then the moving ones, as one walk over both
    // trees would meet them. A short ray takes the still parts from the grid
    // in any order: the nearest hit is the walk's, as nothing behind a box
    // it enters is hit before that box. Two equally near still parts would
    // be told apart by the walk's order, so then the ray walks after all.
    Broadphase& broadphase = world_.broadphase();
    if (still_version_ != broadphase.still_version()) {
        still_.build(broadphase.still());
        still_version_ = broadphase.still_version();
    }
    btVector3 lo = ray.from, hi = ray.from;
    lo.setMin(ray.from + ray.delta);
    hi.setMax(ray.from + ray.delta);
    Nearest best;
    bool found = false, tie = false;
    const bool short_ray = still_.each(lo, hi, [&](const StillRayGrid::Leaf& l) {
        const btScalar clip = found ? std::nextafter(best.fraction, std::numeric_limits<btScalar>::infinity()) : best.fraction;
        btScalar enter = 0;
        if (tie || !ray_may_see(*l.proxy) || !boxes.enters(l.lo, l.hi, clip, enter)) return;
        search.nearest = best;
        search.nearest.fraction = clip;
        search.test(*static_cast<const btCollisionObject*>(l.proxy->m_clientObject));
        if (!(search.nearest.fraction < clip)) return;
        tie = found && search.nearest.fraction == best.fraction;
        best = search.nearest;
        found = true;
    });
    search.nearest = short_ray && !tie ? best : Nearest{};
    if (!short_ray || tie) walk(broadphase.still());
    walk(broadphase.moving());

    RayHit out;
    const Nearest& n = search.nearest;
    if (!n.collider) return out;
    Collider& c = n.collider->collider;
    out.collider = &c;
    out.object = &c.object();
    out.rigidbody = n.collider->owner ? &n.collider->owner->body : nullptr;
    out.body_object = out.rigidbody ? &out.rigidbody->object() : out.object;
    out.distance = n.fraction * max_distance;
    out.point = origin + direction * out.distance;
    if (n.normal.length2() > 0) out.normal = to_vec3(n.normal.normalized());
    return out;
}

}  // namespace sl
