/*
 * Records where an object has been as a list of points and turns that list into a flat strip of
 * triangles. sample() appends at the back and expire() removes from the front, so points must
 * arrive in time order. detach() hands the points to a new object that outlives this one's
 * movement.
 */
#include "platform/render/trail.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/render_registry.hpp"

namespace sl {

Trail::~Trail() {
    if (registered_) Registry<Trail>::remove(this);
}

// The flag keeps a repeated attach from registering twice, and lets the destructor skip a trail
// never attached.
void Trail::on_attach() {
    if (!registered_) Registry<Trail>::add(this);
    registered_ = true;
}

void Trail::sample(Vec3 position, Vec3 up, double time) {
    if (!points_.empty()) {
        // Measured from the last stored point, so slow movement adds up until it counts. Squares
        // avoid a root: 0.25 compares as 0.0625.
        const Vec3 d = position - points_.back().position;
        if (glm::dot(d, d) < min_vertex_distance * min_vertex_distance) return;
    }
    points_.push_back(TrailPoint{position, up, time});
    // Zero or less means no limit.
    if (max_points > 0 && int(points_.size()) > max_points)
        points_.erase(points_.begin(), points_.begin() + (int(points_.size()) - max_points));
}

void Trail::sample_now() {
    const double now = Engine::exists() ? Engine::current().time.game_time : 0.0;
    const Mat4 w = world_matrix_of(transform());
    // Column 1 of the world matrix is the up axis. An object scaled to nothing has none to
    // normalise, so world up stands in.
    const Vec3 up = glm::length(Vec3(w[1])) > 1e-6f ? glm::normalize(Vec3(w[1])) : Vec3(0, 1, 0);
    sample(Vec3(w[3]), up, now);
}

void Trail::expire(double now) {
    // Finds the first point still alive; everything before it goes. With a lifetime of 40, a point
    // from 10 goes at 50.
    auto it = std::find_if(points_.begin(), points_.end(), [&](const TrailPoint& p) { return now - p.time < lifetime; });
    points_.erase(points_.begin(), it);
}

double Trail::expiry_time() const { return points_.empty() ? 0.0 : points_.back().time + lifetime; }

Object* Trail::detach() {
    emitting = false;
    if (points_.empty()) return nullptr;
    Scene& s = scene();
    Object& o = s.create("trail_ribbon");
    Trail& r = o.add<Trail>();
    r.width = width;
    r.color = color;
    r.min_vertex_distance = min_vertex_distance;
    r.lifetime = lifetime;
    r.fade_time = fade_time;
    r.lift = lift;
    r.max_points = max_points;
    r.emitting = false;
    r.ribbon_ = true;
    r.points_ = std::move(points_);
    points_.clear();
    const double now = Engine::exists() ? Engine::current().time.game_time : 0.0;
    // Must follow the move of the points, since expiry_time() reads them. Last point at 100,
    // lifetime 40, now 103: destroyed in 37 seconds.
    s.destroy(o, std::max(1e-3, r.expiry_time() - now));
    return &o;
}

void Trail::build_ribbon(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, double now,
                         const Vec3* head) const {
    const std::size_t n = points_.size() + (head ? 1 : 0);
    if (n < 2) return;
    auto point = [&](std::size_t i) -> const Vec3& { return i < points_.size() ? points_[i].position : *head; };
    // The head has no up of its own and borrows the last point's.
    auto up_at = [&](std::size_t i) -> const Vec3& { return points_[std::min(i, points_.size() - 1)].up; };
    auto alpha_at = [&](std::size_t i) {
        if (i >= points_.size()) return color.a;
        const double left = lifetime - (now - points_[i].time);
        // With 40 and 6 seconds, a point aged 37 has 3 left and half its alpha.
        const float f = fade_time > 0 ? float(std::clamp(left / fade_time, 0.0, 1.0)) : (left > 0 ? 1.0f : 0.0f);
        return color.a * f;
    };
    const std::uint32_t base = std::uint32_t(vertices.size());
    float along = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3& p = point(i);
        const Vec3 prev = point(i > 0 ? i - 1 : 0);
        const Vec3 next = point(i + 1 < n ? i + 1 : n - 1);
        Vec3 dir = next - prev;
        const Vec3 up = up_at(i);
        Vec3 side = glm::cross(up, dir);
        const float sl = glm::length(side);
        // Standing still or moving along `up` gives no sideways direction, so the x axis is used.
        side = sl > 1e-6f ? side * (0.5f * width / sl) : Vec3(0.5f * width, 0, 0);
        if (i > 0) along += glm::length(p - point(i - 1));
        const Vec3 c = p + up * lift;
        const Vec4 col(color.r, color.g, color.b, alpha_at(i));
        vertices.push_back(Vertex{c - side, up, Vec2(0, along), col});
        vertices.push_back(Vertex{c + side, up, Vec2(1, along), col});
        if (i > 0) {
            // Vertices come in pairs per point; `base` skips those already in the buffer. The
            // first segment is 0, 2, 1 and 1, 2, 3.
            const std::uint32_t a = base + std::uint32_t(2 * (i - 1));
            indices.insert(indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
}

}  // namespace sl
