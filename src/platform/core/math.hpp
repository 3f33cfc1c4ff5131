#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sl {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// World: x right, y up, z forward; angles in degrees; a positive turn about
// the up axis turns right seen from above.
namespace rot {
Quat identity();
// Turns about z first, then x, then y: q = Ry * Rx * Rz.
Quat euler(Vec3 degrees);
inline Quat euler(float x, float y, float z) { return euler(Vec3(x, y, z)); }
// euler(0, degrees, 0), without the two turns that do nothing.
Quat yaw(float degrees);
// Each angle in [0, 360).
Vec3 to_euler(Quat q);
// to_euler(q).y alone.
float yaw_of(Quat q);
Quat angle_axis(float degrees, Vec3 axis);
Quat slerp(Quat a, Quat b, float t);  // t clamped to [0, 1]
Quat lerp(Quat a, Quat b, float t);   // normalised blend, t clamped
Quat look_rotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));
float angle_between(Quat a, Quat b);  // degrees, 0..180
Quat rotate_towards(Quat from, Quat to, float max_degrees);
}  // namespace rot

Vec3 forward_of(Quat q);
Vec3 right_of(Quat q);
Vec3 up_of(Quat q);

// Unsigned angle between two directions in degrees.
float angle_deg(Vec3 a, Vec3 b);
// Degrees wrapped to [0, 360).
float wrap360(float deg);
float move_towards(float current, float target, float max_delta);
float clamp01(float v);

}  // namespace sl
