/*
 * Converts between world space, viewport coordinates and OpenGL clip space, and picks the camera
 * that draws a scene. The point and ray conversions read the object's transform, while
 * view_matrix() takes its pose from the caller. Cameras join a shared registry on attach and leave
 * it on destruction, and main() searches that registry.
 */
#include "platform/render/camera.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/render/render_registry.hpp"

namespace sl {
namespace {
constexpr float deg2rad = 0.017453292519943295f;
}

Camera::~Camera() {
    if (registered_) Registry<Camera>::remove(this);
}

void Camera::on_attach() {
    if (!registered_) Registry<Camera>::add(this);
    registered_ = true;
}

float Camera::aspect() const {
    if (aspect_override > 0) return aspect_override;
    if (Engine::exists()) {
        const Screen& s = Engine::current().screen;
        if (s.width > 0 && s.height > 0) return float(s.width) / float(s.height);
    }
    return 16.0f / 9.0f;
}

Vec3 Camera::world_to_viewport(Vec3 world) const {
    const Transform& t = transform();
    const Vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    const float tan_half = std::tan(field_of_view * 0.5f * deg2rad);
    const float z = local.z;
    // A point in the camera's own plane has no projection, so the centre is returned instead of
    // dividing by zero.
    if (std::abs(z) < 1e-12f) return Vec3(0.5f, 0.5f, z);
    const float nx = local.x / (z * tan_half * aspect());
    const float ny = local.y / (z * tan_half);
    return Vec3(nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, z);
}

Ray Camera::viewport_to_ray(Vec2 v) const {
    const Transform& t = transform();
    const float tan_half = std::tan(field_of_view * 0.5f * deg2rad);
    const Vec3 local((v.x * 2 - 1) * tan_half * aspect(), (v.y * 2 - 1) * tan_half, 1.0f);
    const Quat q = t.rotation();
    Ray r;
    r.direction = glm::normalize(q * local);
    // local has z = 1 before normalising, so scaling it by near_clip lands exactly on the near
    // plane, also towards the corners.
    r.origin = t.position() + q * (local * near_clip);
    return r;
}

Mat4 Camera::view_matrix(const Mat4& w) {
    // Rotation part without scale, then the inverse of the rigid pose.
    glm::mat3 r(w);
    for (int c = 0; c < 3; ++c) {
        const float l = glm::length(r[c]);
        if (l > 1e-12f) r[c] /= l;
    }
    const glm::mat3 rt = glm::transpose(r);
    Mat4 v(rt);
    // For a rigid pose the inverse rotation is the transpose, and the inverse translation is the
    // position turned by it and negated.
    v[3] = Vec4(-(rt * Vec3(w[3])), 1);
    return v;
}

Mat4 Camera::projection_matrix(float aspect_ratio) const {
    // glm's perspective looks down -z; our camera frame looks down +z.
    const Mat4 flip = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
    return glm::perspective(field_of_view * deg2rad, aspect_ratio, near_clip, far_clip) * flip;
}

Camera* Camera::main(const Scene& scene) {
    Camera* best = nullptr;
    for (Camera* c : Registry<Camera>::all()) {
        if (!c->active || &c->object().scene() != &scene || !c->object().active()) continue;
        // The strict comparison keeps the earlier registry entry on equal depth.
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

}  // namespace sl
