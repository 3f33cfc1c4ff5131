/*
 * Converts between Euler angles in degrees and quaternions, and blends, aims and measures
 * rotations. Callers see degrees, while glm's trigonometry works in radians, so the two constants
 * are applied at that border. Both angle readers share y_of() and sine_of_x(), so yaw_of() agrees
 * with to_euler(). rotate_towards() builds on angle_between() and slerp().
 */
#include "platform/core/math.hpp"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {
constexpr float deg2rad = 0.017453292519943295f;
constexpr float rad2deg = 57.29577951308232f;
}  // namespace

namespace rot {

Quat identity() { return Quat(1, 0, 0, 0); }

Quat angle_axis(float degrees, Vec3 axis) { return glm::angleAxis(degrees * deg2rad, glm::normalize(axis)); }

Quat yaw(float degrees) { return glm::angleAxis(degrees * deg2rad, Vec3(0, 1, 0)); }

Quat euler(Vec3 d) {
    const Quat qx = glm::angleAxis(d.x * deg2rad, Vec3(1, 0, 0));
    const Quat qz = glm::angleAxis(d.z * deg2rad, Vec3(0, 0, 1));
    return yaw(d.y) * qx * qz;
}

namespace {
// With M = Ry Rx Rz (glm is column-major: m[col][row]): M12 = -sin x.
float sine_of_x(const glm::mat3& m) { return std::clamp(-m[2][1], -1.0f, 1.0f); }

// Near x = +-90 degrees (from about 89.2 on) cos x is almost 0, and M02 and M22, which both carry
// it as a factor, say nothing reliable about y. There y and z turn about the same line, so z is
// taken as 0 and y holds both: euler(90, 30, 10) reads back as (90, 20, 0).
float y_of(const glm::mat3& m, float sx) {
    if (std::abs(sx) < 0.9999f) return std::atan2(m[2][0], m[2][2]);  // M02, M22
    return std::atan2(-m[0][2], m[0][0]);                               // -M20, M00, z taken as 0
}
}  // namespace

Vec3 to_euler(Quat q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = sine_of_x(m);
    const float x = std::asin(sx);
    const float y = y_of(m, sx);
    const float z = std::abs(sx) < 0.9999f ? std::atan2(m[0][1], m[1][1]) : 0.0f;  // M10, M11
    return Vec3(wrap360(x * rad2deg), wrap360(y * rad2deg), wrap360(z * rad2deg));
}

float yaw_of(Quat q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    return wrap360(y_of(m, sine_of_x(m)) * rad2deg);
}

Quat slerp(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }

Quat lerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (glm::dot(a, b) < 0) b = -b;
    const Quat r(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    return glm::normalize(r);
}

Quat look_rotation(Vec3 forward, Vec3 up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return identity();
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // The cross product vanishes when up is parallel to forward, or zero. The replacement axis is
    // chosen so that straight up and straight down both give right = (1, 0, 0).
    if (glm::length(r) < 1e-6f) {
        // Looking straight up or down: any right axis perpendicular to f.
        r = glm::cross(std::abs(f.y) < 0.99f ? Vec3(0, 1, 0) : Vec3(0, 0, -f.y), f);
        if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;  // columns: right, up, forward
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float angle_between(Quat a, Quat b) {
    // The dot product is the cosine of half the angle, hence the doubling below: 0.7071 gives 45,
    // so 90 degrees. abs treats q and -q as equal, and min keeps rounding from handing acos a
    // value above 1, which would give NaN.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * rad2deg;
}

Quat rotate_towards(Quat from, Quat to, float max_degrees) {
    const float angle = angle_between(from, to);
    if (angle <= 0.0f) return to;
    // The share of the way allowed: 30 of 90 degrees gives t = 1/3. The test above keeps a zero
    // angle out of the division.
    return slerp(from, to, std::min(1.0f, max_degrees / angle));
}

}  // namespace rot

Vec3 forward_of(Quat q) { return q * Vec3(0, 0, 1); }
Vec3 right_of(Quat q) { return q * Vec3(1, 0, 0); }
Vec3 up_of(Quat q) { return q * Vec3(0, 1, 0); }

float angle_deg(Vec3 a, Vec3 b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-9f || lb < 1e-9f) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * rad2deg;
}

float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative such as -1e-9 plus 360 rounds to exactly 360 in a float, which would break
    // the half-open range.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

float move_towards(float current, float target, float max_delta) {
    if (std::abs(target - current) <= max_delta) return target;
    return current + (target > current ? max_delta : -max_delta);
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace sl
