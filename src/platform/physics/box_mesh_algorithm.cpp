#include "platform/physics/box_mesh_algorithm.hpp"

#include "platform/physics/box_triangle_contacts.hpp"
#include "platform/physics/mesh_edges.hpp"

namespace sl {
namespace {
// Each triangle of the mesh near the box, met as the mesh's own convex
// pairs would meet it, in the mesh's manifold.
class TriangleVisitor {
public:
    TriangleVisitor(const btCollisionObjectWrapper* box, const btCollisionObjectWrapper* mesh, btManifoldResult* out,
                    btPersistentManifold* manifold, btDispatcher* dispatcher, const btDispatcherInfo& info,
                    const btVector3& lo, const btVector3& hi)
        : box_(box), mesh_(mesh), out_(out), manifold_(manifold), dispatcher_(dispatcher), info_(info), lo_(lo), hi_(hi),
          edges_(static_cast<const MeshEdges*>(mesh->getCollisionShape()->getUserPointer())),
          triangles_(static_cast<const btBoxShape&>(*box->getCollisionShape()), box->getWorldTransform(),
                     mesh->getWorldTransform(), mesh->getCollisionShape()->getMargin(),
                     manifold->getContactBreakingThreshold() + out->m_closestPointDistanceThreshold),
          mesh_first_(out->getBody0Internal() == mesh->getCollisionObject()),
          one_a_face_(cannot_turn(*box->getCollisionObject())) {}

    void meet(const BoxMeshAlgorithm::Triangle& t) {
        // The triangle's bounds against the box's, as Bullet's own test.
        if (t.lo.x() > hi_.x() || t.hi.x() < lo_.x() || t.lo.y() > hi_.y() || t.hi.y() < lo_.y() ||
            t.lo.z() > hi_.z() || t.hi.z() < lo_.z())
            return;
        const btVector3* corners = t.corners;
        const int part = t.part, index = t.index;
        unsigned smooth_front = 0, smooth_back = 0;
        if (edges_ && index >= 0 && static_cast<std::size_t>(index) < edges_->triangles()) {
            smooth_front = edges_->smooth(index, true);
            smooth_back = edges_->smooth(index, false);
        }
        CornerContact contacts[8];
        const int count = triangles_.contacts(corners, smooth_front, smooth_back, contacts);
        if (count < 0) {
            general(corners, part, index);
            return;
        }
        if (!one_a_face_) {
            add(contacts, count, part, index);
            return;
        }
        for (int i = 0; i < count; ++i) keep_deepest(contacts[i], part, index);
    }

    // The corner contacts kept for a body that cannot turn, into the manifold.
    void add_kept() {
        for (int i = 0; i < kept_count_; ++i) add(&kept_[i].contact, 1, kept_[i].part, kept_[i].index);
    }

private:
    static bool cannot_turn(const btCollisionObject& o) {
        const btRigidBody* b = btRigidBody::upcast(&o);
        return b && b->getInvMass() > 0 && b->getAngularFactor().isZero();
    }

    void add(const CornerContact* contacts, int count, int part, int index) {
        if (mesh_first_)
            out_->setShapeIdentifiersA(part, index);
        else
            out_->setShapeIdentifiersB(part, index);
        // The corners already push as a ground face does (PhysicsWorld's
        // contact rule), so that rule is not run again on them.
        const ContactAddedCallback rule = gContactAddedCallback;
        gContactAddedCallback = nullptr;
        for (int i = 0; i < count; ++i) out_->addContactPoint(contacts[i].normal, contacts[i].on_plane, contacts[i].depth);
        gContactAddedCallback = rule;
    }

    // A body that cannot turn gets no turn from a push at any corner: of its
    // corners on faces of one direction, the deepest alone holds it as all
    // of them would, with one solver row instead of four.
    void keep_deepest(const CornerContact& c, int part, int index) {
        for (int i = 0; i < kept_count_; ++i) {
            if (kept_[i].contact.normal.dot(c.normal) < same_direction) continue;
            if (c.depth < kept_[i].contact.depth) kept_[i] = {c, part, index};
            return;
        }
        if (kept_count_ < max_kept)
            kept_[kept_count_++] = {c, part, index};
        else
            add(&c, 1, part, index);
    }

    // The dispatcher's box-triangle algorithm: the convex test.
    void general(const btVector3* corners, int part, int index) {
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        triangle.setMargin(mesh_->getCollisionShape()->getMargin());
        const btCollisionObjectWrapper wrap(mesh_, &triangle, mesh_->getCollisionObject(), mesh_->getWorldTransform(),
                                            part, index);
        const btCollisionObjectWrapper* kept;
        if (mesh_first_) {
            kept = out_->getBody0Wrap();
            out_->setBody0Wrap(&wrap);
            out_->setShapeIdentifiersA(part, index);
        } else {
            kept = out_->getBody1Wrap();
            out_->setBody1Wrap(&wrap);
            out_->setShapeIdentifiersB(part, index);
        }
        if (btCollisionAlgorithm* a = dispatcher_->findAlgorithm(box_, &wrap, manifold_, BT_CONTACT_POINT_ALGORITHMS)) {
            a->processCollision(box_, &wrap, info_, out_);
            a->~btCollisionAlgorithm();
            dispatcher_->freeCollisionAlgorithm(a);
        }
        if (mesh_first_)
            out_->setBody0Wrap(kept);
        else
            out_->setBody1Wrap(kept);
    }

    const btCollisionObjectWrapper* box_;
    const btCollisionObjectWrapper* mesh_;
    btManifoldResult* out_;
    btPersistentManifold* manifold_;
    btDispatcher* dispatcher_;
    const btDispatcherInfo& info_;
    btVector3 lo_, hi_;  // the box's bounds in the mesh's frame
    const MeshEdges* edges_;  // which edges are smooth, when the mesh knows
    BoxTriangles triangles_;
    bool mesh_first_;
    bool one_a_face_;  // the box's body cannot turn
    // Faces whose normals are this near one another share a kept corner.
    static constexpr btScalar same_direction = 0.9998f;
    static constexpr int max_kept = 8;
    struct Kept {
        CornerContact contact;
        int part, index;
    };
    Kept kept_[max_kept];
    int kept_count_ = 0;
};
}  // namespace

BoxMeshAlgorithm::BoxMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                                   const btCollisionObjectWrapper* b, bool swapped)
    : ManifoldAlgorithm(ci, a, b, (swapped ? b : a)->getCollisionObject(), (swapped ? a : b)->getCollisionObject()),
      swapped_(swapped) {}

namespace {
// The triangles a walk of the mesh's tree reports, kept as they came.
class TriangleList : public btTriangleCallback {
public:
    TriangleList(std::vector<BoxMeshAlgorithm::Triangle>& out, const btVector3& lo, const btVector3& hi)
        : out_(out), lo_(lo), hi_(hi) {}
    void processTriangle(btVector3* corners, int part, int index) override {
        if (!TestTriangleAgainstAabb2(corners, lo_, hi_)) return;
        btVector3 lo = corners[0], hi = corners[0];
        lo.setMin(corners[1]);
        lo.setMin(corners[2]);
        hi.setMax(corners[1]);
        hi.setMax(corners[2]);
        out_.push_back({{corners[0], corners[1], corners[2]}, lo, hi, part, index});
    }

private:
    std::vector<BoxMeshAlgorithm::Triangle>& out_;
    btVector3 lo_, hi_;
};
}  // namespace

void BoxMeshAlgorithm::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                        const btDispatcherInfo& info, btManifoldResult* out) {
    const btCollisionObjectWrapper* box = swapped_ ? b : a;
    const btCollisionObjectWrapper* mesh = swapped_ ? a : b;
    const auto* shape = static_cast<const btConcaveShape*>(mesh->getCollisionShape());
    out->setPersistentManifold(manifold_);
    // The box's bounds in the mesh's frame, grown by the triangles' margin.
    btVector3 lo, hi;
    box->getCollisionShape()->getAabb(mesh->getWorldTransform().inverse() * box->getWorldTransform(), lo, hi);
    const btScalar margin = shape->getMargin() + out->m_closestPointDistanceThreshold;
    lo -= btVector3(margin, margin, margin);
    hi += btVector3(margin, margin, margin);
    // The tree is walked again only once the box leaves the wider bounds of
    // the last walk; the triangles those bounds met are then met in the
    // walk's order, each against the box's own bounds, as a walk with them
    // would meet them.
    const bool inside = near_shape_ == shape && near_lo_.x() <= lo.x() && near_lo_.y() <= lo.y() &&
                        near_lo_.z() <= lo.z() && hi.x() <= near_hi_.x() && hi.y() <= near_hi_.y() &&
                        hi.z() <= near_hi_.z();
    if (!inside) {
        near_shape_ = shape;
        near_lo_ = lo - btVector3(reuse_reach, reuse_reach, reuse_reach);
        near_hi_ = hi + btVector3(reuse_reach, reuse_reach, reuse_reach);
        near_.clear();
        TriangleList list(near_, near_lo_, near_hi_);
        shape->processAllTriangles(&list, near_lo_, near_hi_);
    }
    TriangleVisitor visit(box, mesh, out, manifold_, m_dispatcher, info, lo, hi);
    for (const Triangle& t : near_) visit.meet(t);
    visit.add_kept();
    out->refreshContactPoints();
}

btCollisionAlgorithm* BoxMeshAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                             const btCollisionObjectWrapper* a,
                                                                             const btCollisionObjectWrapper* b) {
    return make<BoxMeshAlgorithm>(ci, a, b, m_swapped);
}

}  // namespace sl
