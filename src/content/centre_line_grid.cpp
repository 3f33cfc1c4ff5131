#include "content/centre_line_grid.hpp"

#include <cmath>

#include "content/centre_line.hpp"

namespace sl {

CentreLineGrid::CentreLineGrid(const CentreLine& line, float cell) : line_(line), cell_(cell) {
    const auto& s = line.samples();
    for (std::size_t i = 0; i < s.size(); ++i) cells_[key(cell_of(s[i].x), cell_of(s[i].z))].push_back(i);
}

int CentreLineGrid::cell_of(float v) const { return static_cast<int>(std::floor(v / cell_)); }

void CentreLineGrid::for_each_near(Vec2 p, float radius, const std::function<void(std::size_t)>& f) const {
    const auto& s = line_.samples();
    const int x0 = cell_of(p.x - radius), x1 = cell_of(p.x + radius);
    const int z0 = cell_of(p.y - radius), z1 = cell_of(p.y + radius);
    const float r2 = radius * radius;
    for (int cx = x0; cx <= x1; ++cx)
        for (int cz = z0; cz <= z1; ++cz) {
            auto it = cells_.find(key(cx, cz));
            if (it == cells_.end()) continue;
            for (std::size_t i : it->second) {
                const float dx = s[i].x - p.x, dz = s[i].z - p.y;
                if (dx * dx + dz * dz <= r2) f(i);
            }
        }
}

CentreLineGrid::Nearest CentreLineGrid::nearest(Vec2 p, float radius) const {
    Nearest best;
    const auto& s = line_.samples();
    for_each_near(p, radius, [&](std::size_t i) {
        const float d = glm::length(Vec2(s[i].x - p.x, s[i].z - p.y));
        if (d < best.distance) best = {d, i};
    });
    return best;
}

}  // namespace sl
