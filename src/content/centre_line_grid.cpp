/*
 * Sorts the line's samples into square ground cells once, so a distance question visits just the
 * cells its radius touches. nearest() runs the header's cell walk and keeps the smallest distance.
 */
#include "content/centre_line_grid.hpp"

#include <cmath>

#include "content/centre_line.hpp"

namespace sl {

CentreLineGrid::CentreLineGrid(const CentreLine& line, float cell)
    : samples_(line.samples().data()), cell_(cell) {
    const auto& s = line.samples();
    for (std::size_t i = 0; i < s.size(); ++i) cells_[key(cell_of(s[i].x), cell_of(s[i].z))].push_back(i);
}

// floor rather than truncation, so cells stay equally wide across zero: with cell 16, v = -1 gives
// -1, not 0.
int CentreLineGrid::cell_of(float v) const { return static_cast<int>(std::floor(v / cell_)); }

CentreLineGrid::Nearest CentreLineGrid::nearest(Vec2 p, float radius) const {
    Nearest best;
    for_each_near(p, radius, [&](std::size_t i) {
        const float d = glm::length(Vec2(samples_[i].x - p.x, samples_[i].z - p.y));
        if (d < best.distance) best = {d, i};
    });
    return best;
}

}  // namespace sl
