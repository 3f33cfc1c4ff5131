/*
 * Works out which triangle edges the surface runs smoothly across. Vertices at the same place are
 * welded first, so that triangles with their own copies of a corner still meet; then triangle
 * sides are grouped by edge, and where exactly two meet, each triangle gets its own flags for the
 * fold.
 */
#include "platform/physics/mesh_edges.hpp"

#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/core/math.hpp"

namespace sl {
namespace {
struct Side {
    int triangle;
    int edge;
};

// The same point given twice in the vertex list is one vertex here.
std::vector<int> welded(const std::vector<float>& xyz) {
    // Compares bits, not distance: points that differ in the last digit stay apart.
    struct Key {
        std::array<std::uint32_t, 3> bits;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Key& k) const {
            return (std::size_t{k.bits[0]} * 73856093u) ^ (std::size_t{k.bits[1]} * 19349663u) ^
                   (std::size_t{k.bits[2]} * 83492791u);
        }
    };
    std::unordered_map<Key, int, Hash> first;
    std::vector<int> out(xyz.size() / 3);
    for (std::size_t v = 0; v < out.size(); ++v) {
        Key k{};
        for (int c = 0; c < 3; ++c) {
            const float f = xyz[3 * v + static_cast<std::size_t>(c)] + 0.0f;  // -0 is 0
            std::memcpy(&k.bits[static_cast<std::size_t>(c)], &f, sizeof f);
        }
        // The first vertex at a place lends its number to later ones: if vertex 4 repeats vertex
        // 0, out[4] is 0.
        out[v] = first.try_emplace(k, static_cast<int>(v)).first->second;
    }
    return out;
}
}  // namespace

MeshEdges::MeshEdges(const std::vector<float>& xyz, const std::vector<int>& indices) : flags_(indices.size() / 3, 0) {
    const std::vector<int> id = welded(xyz);
    const auto corner = [&](int t, int k) { return indices[static_cast<std::size_t>(3 * t + (k % 3))]; };
    const auto point = [&](int t, int k) {
        const std::size_t v = static_cast<std::size_t>(corner(t, k));
        return Vec3(xyz[3 * v], xyz[3 * v + 1], xyz[3 * v + 2]);
    };
    std::unordered_map<std::uint64_t, std::vector<Side>> sides;
    const int count = static_cast<int>(flags_.size());
    for (int t = 0; t < count; ++t)
        for (int e = 0; e < 3; ++e) {
            const auto a = static_cast<std::uint32_t>(id[static_cast<std::size_t>(corner(t, e))]);
            const auto b = static_cast<std::uint32_t>(id[static_cast<std::size_t>(corner(t, e + 1))]);
            if (a == b) continue;
            // The smaller number goes in the high half, so an edge run 2 to 5 in one triangle and
            // 5 to 2 in the other has one key.
            sides[(std::uint64_t{std::min(a, b)} << 32) | std::max(a, b)].push_back({t, e});
        }
    // How triangle `t` folds on into the triangle across its edge `e`, whose
    // far corner is `w`: as a bit seen from the front, a bit from the back.
    const auto fold = [&](int t, int e, Vec3 w) -> unsigned {
        const Vec3 a = point(t, e), b = point(t, e + 1), c = point(t, e + 2);
        const Vec3 wound = glm::cross(point(t, 1) - point(t, 0), point(t, 2) - point(t, 0));
        const float along_edge = glm::length(b - a);
        // A triangle without area has no normal to measure from; written this way, the test turns
        // away NaN too.
        if (!(glm::length(wound) > 0) || !(along_edge > 0)) return 0;
        const Vec3 n = glm::normalize(wound), u = (b - a) / along_edge;
        const Vec3 away = a - c - u * glm::dot(a - c, u);  // in the plane, off the triangle
        if (!(glm::length(away) > 0)) return 0;
        const float across = glm::dot(w - a, glm::normalize(away));
        // The neighbour folds back over the triangle by a right angle or more, which is smooth
        // from neither side.
        if (!(across > 0)) return 0;
        const float angle = std::atan2(glm::dot(w - a, n), across);
        // The angle is positive when the neighbour rises towards the front. At 0.5 only the front
        // bit is set, at -0.5 only the back bit, at 0 both.
        return (angle >= -flat_fold ? 1u : 0u) | (angle <= flat_fold ? 8u : 0u);
    };
    for (const auto& [edge, list] : sides) {
        if (list.size() != 2) continue;  // open, or met by more than two faces
        for (int i = 0; i < 2; ++i) {
            const Side s = list[static_cast<std::size_t>(i)], o = list[static_cast<std::size_t>(1 - i)];
            // Shifting by the edge puts front flags in bits 0 to 2 and back flags in bits 3 to 5:
            // a flat edge 2 gives 9 << 2, bits 2 and 5. The corner at edge + 2 is the one opposite
            // the shared edge.
            flags_[static_cast<std::size_t>(s.triangle)] |=
                static_cast<std::uint8_t>(fold(s.triangle, s.edge, point(o.triangle, o.edge + 2)) << s.edge);
        }
    }
}

}  // namespace sl
