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
        const int cx0 = static_cast<int>((std::min({a.x, b.x, c.x}) - x0_) / cell);
        const int cx1 = static_cast<int>((std::max({a.x, b.x, c.x}) - x0_) / cell);
        const int cz0 = static_cast<int>((std::min({a.z, b.z, c.z}) - z0_) / cell);
        const int cz1 = static_cast<int>((std::max({a.z, b.z, c.z}) - z0_) / cell);
        for (int row = cz0; row <= std::min(cz1, rows_ - 1); ++row)
            for (int col = cx0; col <= std::min(cx1, columns_ - 1); ++col) {
                const auto at = static_cast<std::size_t>(row * columns_ + col);
                lowest_[at] = std::min(lowest_[at], y);
                highest_[at] = std::max(highest_[at], top);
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
