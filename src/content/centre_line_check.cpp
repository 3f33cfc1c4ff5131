/*
 * Looks for reasons why a centre line would make a bad road and returns text for the first one
 * found, or nothing. Two tests compare stretches with each other, using a grid to find nearby
 * samples and skipping those that are close along the loop anyway. The other two walk the samples
 * one by one for curvature and slope.
 */
#include "content/centre_line_check.hpp"

#include <cmath>
#include <sstream>

#include "content/centre_line.hpp"
#include "content/centre_line_grid.hpp"

namespace sl {
namespace {
std::string where(Vec3 p) {
    std::ostringstream s;
    s << "x=" << std::lround(p.x) << ", z=" << std::lround(p.z);
    return s.str();
}

float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// The segments cross when each one's ends lie on different sides of the other, which the signs of
// the cross products tell. Parallel segments give equal signs and so do not count.
bool segments_cross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = cross2(b - a, c - a), d2 = cross2(b - a, d - a);
    const float d3 = cross2(d - c, a - c), d4 = cross2(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

Vec2 ground(Vec3 p) { return Vec2(p.x, p.z); }

// The shorter way round the loop: samples 1 and 98 of 100 are 3 apart, not 97.
std::size_t loop_gap(std::size_t i, std::size_t j, std::size_t n) {
    const std::size_t d = i > j ? i - j : j - i;
    return std::min(d, n - d);
}
}  // namespace

std::optional<std::string> CentreLineCheck::fault() const {
    // Stretches that cross are also too close, so testing for a crossing first gives the more
    // exact message.
    if (auto f = crossing()) return f;
    if (auto f = tight_curve()) return f;
    if (auto f = closeness()) return f;
    return steep_slope();
}

std::optional<std::string> CentreLineCheck::crossing() const {
    const auto& s = line_.samples();
    const std::size_t n = s.size();
    CentreLineGrid grid(line_, 8.0f);
    // Starts of two crossing segments are at most two segment lengths apart, so 2.5 steps covers
    // them with some margin.
    const float reach = line_.step() * 2.5f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = ground(s[i]), b = ground(s[(i + 1) % n]);
        std::optional<std::string> found;
        grid.for_each_near(a, reach, [&](std::size_t j) {
            // Adjoining segments share an end point and could pass for crossing. The test of
            // `found` keeps the first hit while the grid goes on calling.
            if (found || loop_gap(i, j, n) <= 2) return;
            if (segments_cross(a, b, ground(s[j]), ground(s[(j + 1) % n])))
                found = "a loop that does not cross itself (it crosses at " + where(s[i]) + ")";
        });
        if (found) return found;
    }
    return std::nullopt;
}

std::optional<std::string> CentreLineCheck::closeness() const {
    const auto& s = line_.samples();
    const std::size_t n = s.size();
    const float keep = width_ + clearance;
    // Road just ahead or behind is naturally near. With width 10, keep is 13, and at step 1
    // samples up to 39 apart along the loop are ignored.
    const auto min_gap = static_cast<std::size_t>(3.0f * keep / line_.step());
    CentreLineGrid grid(line_, 16.0f);
    // Every second sample is compared with all those near it, which halves the searches.
    for (std::size_t i = 0; i < n; i += 2) {
        std::optional<std::string> found;
        grid.for_each_near(ground(s[i]), keep, [&](std::size_t j) {
            if (found || loop_gap(i, j, n) <= min_gap) return;
            std::ostringstream m;
            m << "stretches of road at least " << keep << " apart (two meet near " << where(s[i]) << ")";
            found = m.str();
        });
        if (found) return found;
    }
    return std::nullopt;
}

std::optional<std::string> CentreLineCheck::tight_curve() const {
    const std::size_t n = line_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float s = line_.step() * static_cast<float>(i);
        const float k = std::abs(line_.mean_curvature(s, 6.0f));
        // Multiplying avoids dividing by zero on a straight. With width 10 the least radius is 11,
        // so a curvature of 0.1 gives 1.1 and is reported as radius 10.
        if (k * min_radius() <= 1.0f) continue;
        std::ostringstream m;
        m << "curves of radius at least " << min_radius() << " (the curve at " << where(line_.samples()[i])
          << " has radius " << std::lround(1.0f / k) << ")";
        return m.str();
    }
    return std::nullopt;
}

std::optional<std::string> CentreLineCheck::steep_slope() const {
    const std::size_t n = line_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TrackFrame f = line_.sample_frame(i);
        // Climbs and descents count alike, and the slope includes the bumps.
        if (std::abs(f.slope) <= max_slope) continue;
        std::ostringstream m;
        m << "slopes of at most " << std::lround(max_slope * 100) << "% (the road at " << where(f.position)
          << " climbs " << std::lround(std::abs(f.slope) * 100) << "%)";
        return m.str();
    }
    return std::nullopt;
}

}  // namespace sl
