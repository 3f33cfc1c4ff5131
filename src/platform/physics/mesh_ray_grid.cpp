#include "platform/physics/mesh_ray_grid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sl {
namespace {

// About this many units of the world a square, across and along.
constexpr float square_size = 4;

// The shift that turns quantized units into squares of about square_size.
int shift_for(btScalar quantum) {
    int shift = 0;
    while (shift < 15 && quantum * static_cast<btScalar>(2 << shift) <= square_size) ++shift;
    return shift;
}

// How much a triangle seen from above is grown before it is filed: Bullet
// counts a ray passing this close to an edge (a share of the triangle's
// size) as a hit, and quantized squares have rounded edges.
constexpr btScalar footprint_margin = 0.05f;
constexpr btScalar footprint_share = 0.001f;

// A triangle seen from above (x and z): it meets a rectangle unless one of
// its edges has the whole rectangle strictly on its far side.
class Footprint {
public:
    explicit Footprint(const btVector3* c) {
        for (int e = 0; e < 3; ++e) {
            const btVector3& a = c[e];
            const btVector3& b = c[(e + 1) % 3];
            const btVector3& other = c[(e + 2) % 3];
            Edge& edge = edges_[e];
            edge.x = a.x(), edge.z = a.z();
            edge.mx = a.z() - b.z(), edge.mz = b.x() - a.x();  // across the edge
            const btScalar third = edge.mx * (other.x() - a.x()) + edge.mz * (other.z() - a.z());
            edge.inside_positive = third >= 0;
            edge.inside_negative = third <= 0;
        }
    }
    bool meets(btScalar lo_x, btScalar hi_x, btScalar lo_z, btScalar hi_z) const {
        for (const Edge& e : edges_) {
            const btScalar x_near = e.mx > 0 ? hi_x : lo_x, x_far = e.mx > 0 ? lo_x : hi_x;
            const btScalar z_near = e.mz > 0 ? hi_z : lo_z, z_far = e.mz > 0 ? lo_z : hi_z;
            if (e.inside_positive && e.mx * (x_near - e.x) + e.mz * (z_near - e.z) < 0) return false;
            if (e.inside_negative && e.mx * (x_far - e.x) + e.mz * (z_far - e.z) > 0) return false;
        }
        return true;
    }

private:
    struct Edge {
        btScalar x, z, mx, mz;
        bool inside_positive, inside_negative;  // the side the third corner is on
    };
    Edge edges_[3];
};

// Bullet's triangle test over leaves met in any order. Its walk meets them
// in tree order and keeps a hit only when it is nearer than the last, so
// of equally near hits the leaf first in the tree wins: each triangle is
// asked for hits as near as the nearest so far, and the tie goes to the
// lower leaf number.
class NearestTriangle : public btTriangleRaycastCallback {
public:
    NearestTriangle(const btVector3& from, const btVector3& to, btScalar clip)
        : btTriangleRaycastCallback(from, to), clip_(clip) {}

    void test(const btVector3 (&corners)[3], int triangle, std::int32_t leaf) {
        btVector3 c[3] = {corners[0], corners[1], corners[2]};
        leaf_ = leaf;
        m_hitFraction = best_ < 0 ? clip_ : std::nextafter(fraction, std::numeric_limits<btScalar>::infinity());
        processTriangle(c, 0, triangle);
    }
    btScalar reportHit(const btVector3& normal, btScalar hit, int, int) override {
        if (best_ < 0 || hit < fraction || (hit == fraction && leaf_ < best_)) {
            best_ = leaf_;
            fraction = hit;
            local_normal = normal;
        }
        return hit;
    }
    bool hit() const { return best_ >= 0; }

    btScalar fraction = 1;
    btVector3 local_normal;

private:
    btScalar clip_;
    std::int32_t leaf_ = -1;
    std::int32_t best_ = -1;
};

}  // namespace

MeshRayGrid::MeshRayGrid(btBvhTriangleMeshShape& shape, const std::vector<btScalar>& xyz,
                         const std::vector<int>& indices)
    : tree_(*shape.getOptimizedBvh()) {
    btQuantizedBvh& tree = *shape.getOptimizedBvh();
    const QuantizedNodeArray& nodes = tree.getQuantizedNodeArray();
    // The nodes in use: the root and everything it escapes past.
    const int used = nodes.size() == 0 ? 0 : nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    for (int i = 0; i < used; ++i) {
        const btQuantizedBvhNode& n = nodes[i];
        if (!n.isLeafNode()) continue;
        Leaf leaf{};
        std::copy(n.m_quantizedAabbMin, n.m_quantizedAabbMin + 3, leaf.low);
        std::copy(n.m_quantizedAabbMax, n.m_quantizedAabbMax + 3, leaf.high);
        leaf.triangle = n.getTriangleIndex();
        leaf.bounds[0] = tree.unQuantize(leaf.low);
        leaf.bounds[1] = tree.unQuantize(leaf.high);
        for (int k = 0; k < 3; ++k) {
            const btScalar* v = &xyz[static_cast<std::size_t>(indices[static_cast<std::size_t>(3 * leaf.triangle + k)]) * 3];
            leaf.corners[k] = btVector3(v[0], v[1], v[2]);
        }
        leaves_.push_back(leaf);
    }
    if (leaves_.empty()) return;

    const unsigned short zero[3] = {0, 0, 0}, top[3] = {0xffff, 0xffff, 0xffff};
    const btVector3 quantum = (tree.unQuantize(top) - tree.unQuantize(zero)) / btScalar(0xffff);
    shift_x_ = shift_for(quantum.x());
    shift_z_ = shift_for(quantum.z());
    int x1 = 0, z1 = 0;
    x0_ = z0_ = 1 << 16;
    for (const Leaf& l : leaves_) {
        x0_ = std::min(x0_, l.low[0] >> shift_x_), x1 = std::max(x1, l.high[0] >> shift_x_);
        z0_ = std::min(z0_, l.low[2] >> shift_z_), z1 = std::max(z1, l.high[2] >> shift_z_);
    }
    columns_ = x1 - x0_ + 1;
    rows_ = z1 - z0_ + 1;

    // A leaf is filed in the squares of its box that its triangle, seen from
    // above and grown by more than Bullet's edge tolerance, reaches. Counted
    // first, then filed in leaf order.
    // Where the squares' sides lie in the mesh's units.
    const auto sides = [&](int first, int count, int shift, int axis) {
        std::vector<btScalar> out;
        for (int k = 0; k <= count; ++k) {
            unsigned short at[3] = {0, 0, 0};
            at[axis] = static_cast<unsigned short>(std::min((first + k) << shift, 0xffff));
            out.push_back(tree.unQuantize(at)[axis]);
        }
        return out;
    };
    const std::vector<btScalar> side_x = sides(x0_, columns_, shift_x_, 0), side_z = sides(z0_, rows_, shift_z_, 2);
    std::vector<std::pair<std::int32_t, std::int32_t>> filing;  // square and leaf, in leaf order
    for (std::size_t i = 0; i < leaves_.size(); ++i) {
        const Leaf& l = leaves_[i];
        const btVector3* c = l.corners;
        const btScalar longest = std::max({(c[1] - c[0]).length(), (c[2] - c[1]).length(), (c[0] - c[2]).length()});
        const btScalar grown = footprint_margin + longest * footprint_share;
        const Footprint footprint(c);
        for (int z = (l.low[2] >> shift_z_) - z0_; z <= (l.high[2] >> shift_z_) - z0_; ++z)
            for (int x = (l.low[0] >> shift_x_) - x0_; x <= (l.high[0] >> shift_x_) - x0_; ++x) {
                const auto sx = static_cast<std::size_t>(x), sz = static_cast<std::size_t>(z);
                if (footprint.meets(side_x[sx] - grown, side_x[sx + 1] + grown, side_z[sz] - grown, side_z[sz + 1] + grown))
                    filing.emplace_back(z * columns_ + x, static_cast<std::int32_t>(i));
            }
    }
    squares_.file(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), leaves_.size(), filing);
}

MeshRayGrid::Result MeshRayGrid::cast(const btTransform& pose, const btVector3& from, const btVector3& to,
                                      btScalar& fraction, btVector3& normal) const {
    if (leaves_.empty()) return Result::missed;
    // The mesh's own frame, worked out as Bullet's ray test does.
    const btTransform to_mesh = pose.inverse();
    const btVector3 source = to_mesh * from, target = to_mesh * to;

    // The ray as Bullet's tree walk sees it.
    btVector3 direction = target - source;
    if (direction.length2() < SIMD_EPSILON * SIMD_EPSILON) return Result::too_long;  // no direction: Bullet's own
    direction.normalize();
    const btScalar reach = direction.dot(target - source);
    btVector3 inverse;
    unsigned sign[3];
    for (int a = 0; a < 3; ++a) {
        inverse[a] = direction[a] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[a];
        sign[a] = inverse[a] < btScalar(0);
    }
    btVector3 ray_low = source, ray_high = source;
    ray_low.setMin(target);
    ray_high.setMax(target);
    unsigned short low[3], high[3];
    tree_.quantizeWithClamp(low, ray_low, 0);
    tree_.quantizeWithClamp(high, ray_high, 1);

    const int cx0 = std::max((low[0] >> shift_x_) - x0_, 0), cx1 = std::min((high[0] >> shift_x_) - x0_, columns_ - 1);
    const int cz0 = std::max((low[2] >> shift_z_) - z0_, 0), cz1 = std::min((high[2] >> shift_z_) - z0_, rows_ - 1);
    if (cx0 > cx1 || cz0 > cz1) return Result::missed;
    if ((cx1 - cx0 + 1) * (cz1 - cz0 + 1) > max_squares) return Result::too_long;

    // The leaves of those squares, once each.
    NearestTriangle nearest(source, target, fraction);
    const auto within = [&](std::int32_t i) {
        const Leaf& l = leaves_[static_cast<std::size_t>(i)];
        return testQuantizedAabbAgainstQuantizedAabb(low, high, l.low, l.high) != 0;
    };
    squares_.each(cx0, cx1, cz0, cz1, columns_, within, [&](std::int32_t i) {
        const Leaf& l = leaves_[static_cast<std::size_t>(i)];
        btScalar enter = 1;
        if (!btRayAabb2(source, inverse, sign, l.bounds, enter, 0, reach)) return;
        nearest.test(l.corners, l.triangle, i);
    });
    if (!nearest.hit()) return Result::missed;
    fraction = nearest.fraction;
    normal = pose.getBasis() * nearest.local_normal;
    return Result::hit;
}

}  // namespace sl
