#include "race/road_floor.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/mesh_collider.hpp"

namespace sl {
namespace {
constexpr float none = std::numeric_limits<float>::infinity();
// A triangle steeper than this (the up part of its normal) is bounded by its
// corners alone: its plane's height changes too fast across a square.
constexpr float steepest = 0.1f;
// Room for the rounding of a plane's height far from the origin.
constexpr float rounding = 0.005f;
}  // namespace

road_floor::road_floor(const Scene& scene) {
    // A road of another shape than a mesh: no bound can be told.
    for (const Collider* c : scene.find_all<Collider>())
        if (c->object().name() == "road" && !dynamic_cast<const MeshCollider*>(c)) unbounded_ = true;
    std::vector<Vec3> corners;  // three a triangle, in the world
    for (const MeshCollider* mesh : scene.find_all<MeshCollider>()) {
        if (mesh->object().name() != "road") continue;
        const Transform& t = mesh->transform();
        for (std::uint32_t i : mesh->indices()) corners.push_back(t.transform_point(mesh->vertices()[i]));
    }
    if (corners.empty()) return;
    float x1 = -none, z1 = -none;
    x0_ = z0_ = none;
    for (Vec3 c : corners) {
        x0_ = std::min(x0_, c.x), z0_ = std::min(z0_, c.z);
        x1 = std::max(x1, c.x), z1 = std::max(z1, c.z);
    }
    columns_ = static_cast<int>((x1 - x0_) / cell) + 1;
    rows_ = static_cast<int>((z1 - z0_) / cell) + 1;
    lowest_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), none);
    highest_.assign(lowest_.size(), -none);
    for (std::size_t k = 0; k + 2 < corners.size(); k += 3) {
        const Vec3 a = corners[k], b = corners[k + 1], c = corners[k + 2];
        const float y = std::min({a.y, b.y, c.y}), top = std::max({a.y, b.y, c.y});
        // Over a square, the triangle lies between its plane's lowest and
        // highest point over the whole square (a long sloping triangle is
        // far above its own lowest corner in most squares it spans).
        // Near-vertical triangles keep their corners' bounds alone.
        const Vec3 n = glm::cross(b - a, c - a);
        const bool sloped = std::abs(n.y) >= steepest * glm::length(n);
        const float dx = sloped ? -n.x / n.y : 0, dz = sloped ? -n.z / n.y : 0;
        const float y_at_origin = a.y - dx * a.x - dz * a.z;
        const int cx0 = static_cast<int>((std::min({a.x, b.x, c.x}) - x0_) / cell);
        const int cx1 = static_cast<int>((std::max({a.x, b.x, c.x}) - x0_) / cell);
        const int cz0 = static_cast<int>((std::min({a.z, b.z, c.z}) - z0_) / cell);
        const int cz1 = static_cast<int>((std::max({a.z, b.z, c.z}) - z0_) / cell);
        for (int row = cz0; row <= std::min(cz1, rows_ - 1); ++row)
            for (int col = cx0; col <= std::min(cx1, columns_ - 1); ++col) {
                float low = y, high = top;
                if (sloped) {
                    const float x = x0_ + cell * static_cast<float>(col), z = z0_ + cell * static_cast<float>(row);
                    const float corner = y_at_origin + dx * x + dz * z;
                    const float across = std::abs(dx) * cell + std::abs(dz) * cell;
                    const float least = corner + std::min(dx, 0.0f) * cell + std::min(dz, 0.0f) * cell;
                    low = std::max(low, least - rounding);
                    high = std::min(high, least + across + rounding);
                }
                const auto at = static_cast<std::size_t>(row * columns_ + col);
                lowest_[at] = std::min(lowest_[at], low);
                highest_[at] = std::max(highest_[at], high);
            }
    }
}

float road_floor::lowest(float x, float z) const {
    if (unbounded_) return -none;
    const float fx = std::floor((x - x0_) / cell), fz = std::floor((z - z0_) / cell);
    if (!(fx >= 0 && fz >= 0 && fx < static_cast<float>(columns_) && fz < static_cast<float>(rows_))) return none;
    return lowest_[static_cast<std::size_t>(static_cast<int>(fz) * columns_ + static_cast<int>(fx))];
}

float road_floor::highest(float x0, float z0, float x1, float z1) const {
    if (unbounded_ || !(std::isfinite(x0) && std::isfinite(z0) && std::isfinite(x1) && std::isfinite(z1))) return none;
    // Squares outside the grid hold no road.
    const auto square = [](float v, float origin, int count) {
        return static_cast<int>(std::clamp(std::floor((v - origin) / cell), -1.0f, static_cast<float>(count)));
    };
    const int c0 = std::max(square(x0, x0_, columns_), 0), c1 = std::min(square(x1, x0_, columns_), columns_ - 1);
    const int r0 = std::max(square(z0, z0_, rows_), 0), r1 = std::min(square(z1, z0_, rows_), rows_ - 1);
    float high = -none;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) high = std::max(high, highest_[static_cast<std::size_t>(r * columns_ + c)]);
    return high;
}

}  // namespace sl
