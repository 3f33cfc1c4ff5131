/*
 * Turns a ring of nodes into evenly spaced road samples and answers questions about any place
 * along them. The constructor runs four stages whose order matters, as each reads what earlier
 * ones stored: a dense smooth curve with its running length, equal steps along it, bumps added to
 * the heights, then directions and curvature. Queries blend the two samples around a distance.
 * Indices wrap at the end because the last sample joins the first.
 */
#include "content/centre_line.hpp"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {
constexpr float kPi = 3.14159265359f;
// Points computed per pair of neighbouring nodes; 10 nodes give 480 dense points.
constexpr int kSubsteps = 48;

// Brings an angle difference back into -pi..pi, so that a small turn across the seam stays small:
// from 3.1 to -3.1 is -6.2, which becomes about 0.083.
float wrap_pi(float a) {
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    return a;
}

// Zero along +z and growing towards +x, hence x comes first: the direction (1, 0, 0) gives pi/2,
// or 90 degrees.
float heading(Vec3 d) { return std::atan2(d.x, d.z); }

// Centripetal Catmull-Rom knot spacing, measured in the ground plane.
float knot(Vec3 a, Vec3 b) {
    const float d = glm::length(Vec2(b.x - a.x, b.z - a.z));
    // Nodes 16 apart give a spacing of 4. The floor keeps nodes at the same ground position from
    // giving a zero interval, which catmull_rom would divide by.
    return std::max(std::sqrt(d), 1e-3f);
}

// Blends four points to three, to two, to one. The curve runs from p1 at u = 0 to p2 at u = 1; p0
// and p3 just shape its ends.
Vec3 catmull_rom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    const float t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
    const float t = t1 + (t2 - t1) * u;
    const Vec3 a1 = (t1 - t) / (t1 - t0) * p0 + (t - t0) / (t1 - t0) * p1;
    const Vec3 a2 = (t2 - t) / (t2 - t1) * p1 + (t - t1) / (t2 - t1) * p2;
    const Vec3 a3 = (t3 - t) / (t3 - t2) * p2 + (t - t2) / (t3 - t2) * p3;
    const Vec3 b1 = (t2 - t) / (t2 - t0) * a1 + (t - t0) / (t2 - t0) * a2;
    const Vec3 b2 = (t3 - t) / (t3 - t1) * a2 + (t - t1) / (t3 - t1) * a3;
    return (t2 - t) / (t2 - t1) * b1 + (t - t1) / (t2 - t1) * b2;
}
}  // namespace

float TrackFrame::yaw() const { return heading(forward) * 180.0f / kPi; }

CentreLine::CentreLine(const std::vector<Vec3>& nodes, const std::vector<BumpSpec>& bumps, float step) {
    smooth_through(nodes);
    resample(step);
    // Bumps come after the length is measured and change heights alone, so length_ stays that of
    // the smooth curve.
    add_bumps(bumps);
    derive_frames();
}

void CentreLine::smooth_through(const std::vector<Vec3>& nodes) {
    const std::size_t n = nodes.size();
    dense_.clear();
    dense_s_.clear();
    // With no pair to join, length_ keeps its initial 0 and resample takes the points over
    // unchanged.
    if (n < 2) {
        dense_ = nodes;
        dense_s_.assign(nodes.size(), 0.0f);
        return;
    }
    // Each node contributes the stretch to its successor. That stretch stops at 47/48, so the next
    // node is not stored twice.
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 p0 = nodes[(i + n - 1) % n], p1 = nodes[i], p2 = nodes[(i + 1) % n], p3 = nodes[(i + 2) % n];
        for (int k = 0; k < kSubsteps; ++k)
            dense_.push_back(catmull_rom(p0, p1, p2, p3, static_cast<float>(k) / kSubsteps));
    }
    float s = 0;
    for (std::size_t i = 0; i < dense_.size(); ++i) {
        dense_s_.push_back(s);
        // The last round adds the gap back to the first point, so length_ covers the closed loop
        // although no entry of dense_s_ holds it.
        s += glm::length(dense_[(i + 1) % dense_.size()] - dense_[i]);
    }
    length_ = s;
}

void CentreLine::resample(float step) {
    samples_.clear();
    if (dense_.size() < 2 || length_ <= 0) {
        samples_ = dense_;
        return;
    }
    // Rounds to a whole number of samples and then adjusts the step to fit: length 100.4 at step 1
    // gives 100 samples 1.004 apart. Three is the least that derive_frames can work with.
    const std::size_t count = std::max<std::size_t>(3, static_cast<std::size_t>(std::lround(length_ / step)));
    step_ = length_ / static_cast<float>(count);
    // Since s grows from sample to sample, j moves forward only and the dense points are walked
    // once.
    std::size_t j = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float s = step_ * static_cast<float>(i);
        while (j + 1 < dense_s_.size() && dense_s_[j + 1] <= s) ++j;
        const float s0 = dense_s_[j];
        const float s1 = j + 1 < dense_s_.size() ? dense_s_[j + 1] : length_;
        const Vec3 a = dense_[j], b = dense_[(j + 1) % dense_.size()];
        // Repeated dense points make s1 equal s0; u is then 0 and no division takes place.
        const float u = s1 > s0 ? (s - s0) / (s1 - s0) : 0.0f;
        Vec3 p = a + (b - a) * u;
        // Heights below zero are raised to zero before the lift, so -2 ends up at 0.1.
        p.y = std::max(p.y, 0.0f) + road_lift;
        samples_.push_back(p);
    }
}

void CentreLine::add_bumps(const std::vector<BumpSpec>& bumps) {
    for (const BumpSpec& b : bumps) {
        const float from = b.from * length_, to = b.to * length_;
        // Whole humps only: a range of 25 with spacing 10 gets two humps, and its last 5 units
        // stay flat.
        const int humps = static_cast<int>((to - from) / b.spacing);
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            const float d = step_ * static_cast<float>(i) - from;
            if (d < 0 || d > static_cast<float>(humps) * b.spacing) continue;
            // Zero and level at both ends of a hump, so neighbours join smoothly. In the middle
            // the cosine is -1 and the full height is added.
            samples_[i].y += b.height * 0.5f * (1.0f - std::cos(2 * kPi * d / b.spacing));
        }
    }
}

void CentreLine::derive_frames() {
    const std::size_t n = samples_.size();
    forward_.assign(n, Vec3(0, 0, 1));
    curvature_.assign(n, 0.0f);
    if (n < 3) return;
    for (std::size_t i = 0; i < n; ++i) {
        Vec3 d = samples_[(i + 1) % n] - samples_[(i + n - 1) % n];
        // Hills must not affect the direction, which stays a unit vector in the ground plane.
        d.y = 0;
        if (glm::length(d) > 1e-6f) forward_[i] = glm::normalize(d);
    }
    // A separate pass, because it needs the finished directions of both neighbours. A turn of 0.1
    // over two steps of 1 gives 0.05, a radius of 20.
    for (std::size_t i = 0; i < n; ++i) {
        const float turn = wrap_pi(heading(forward_[(i + 1) % n]) - heading(forward_[(i + n - 1) % n]));
        curvature_[i] = turn / (2 * step_);
    }
}

TrackFrame CentreLine::sample_frame(std::size_t i) const {
    const std::size_t n = samples_.size();
    TrackFrame f;
    f.s = step_ * static_cast<float>(i);
    f.position = samples_[i];
    f.forward = forward_[i];
    f.right = Vec3(f.forward.z, 0, -f.forward.x);
    f.curvature = curvature_[i];
    f.slope = (samples_[(i + 1) % n].y - samples_[(i + n - 1) % n].y) / (2 * step_);
    return f;
}

TrackFrame CentreLine::at(float s) const {
    const std::size_t n = samples_.size();
    s = std::fmod(s, length_);
    // fmod keeps the sign, so on a loop of 100 a distance of -5 becomes 95.
    if (s < 0) s += length_;
    const float x = s / step_;
    // Rounding can bring x up to n. The index then stays on the last sample and u becomes 1, which
    // lands on the first one.
    const std::size_t i = std::min(n - 1, static_cast<std::size_t>(x));
    const float u = x - static_cast<float>(i);
    const TrackFrame a = sample_frame(i), b = sample_frame((i + 1) % n);
    TrackFrame f;
    f.s = s;
    f.position = a.position + (b.position - a.position) * u;
    const Vec3 fw = a.forward + (b.forward - a.forward) * u;
    // Opposite directions can cancel out to nothing, which cannot be normalised; the nearer frame
    // behind is used then.
    f.forward = glm::length(fw) > 1e-6f ? glm::normalize(fw) : a.forward;
    f.right = Vec3(f.forward.z, 0, -f.forward.x);
    f.curvature = a.curvature + (b.curvature - a.curvature) * u;
    f.slope = a.slope + (b.slope - a.slope) * u;
    return f;
}

float CentreLine::mean_curvature(float s, float window) const {
    const int half = std::max(1, static_cast<int>(window * 0.5f / step_));
    const int n = static_cast<int>(samples_.size());
    const int c = static_cast<int>(std::lround(s / step_));
    float sum = 0;
    // The double modulo also wraps negative indices: -2 of 100 samples becomes 98.
    for (int k = -half; k <= half; ++k) sum += curvature_[static_cast<std::size_t>(((c + k) % n + n) % n)];
    return sum / static_cast<float>(2 * half + 1);
}

}  // namespace sl
