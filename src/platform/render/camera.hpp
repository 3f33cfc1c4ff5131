#pragma once
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/render/pose.hpp"

namespace sl {

class Scene;

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};  // unit length
};

// A perspective camera looking along its object's forward (+z), up its up (+y).
// The scene is drawn from the active camera: among the cameras that are
// `active` on active objects, the one with the highest `depth`; on a tie the
// first created.
class Camera : public Component {
public:
    ~Camera() override;

    float field_of_view = 60.0f;  // vertical, degrees
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    bool active = true;
    int depth = 0;
    // Width / height of the view; 0 uses the engine's screen (W / H).
    float aspect_override = 0.0f;

    float aspect() const;
    // x, y in [0, 1] from the bottom left of the view, z = distance in front
    // of the camera along its forward axis. A point behind the camera has
    // z < 0 and x, y mirrored through the centre (as the perspective divide gives).
    Vec3 world_to_viewport(Vec3 world) const;
    // The ray from the near plane through a viewport point (x, y in [0, 1]).
    Ray viewport_to_ray(Vec2 viewport) const;

    // Matrices for a given world pose of the camera (scale ignored).
    // view: world to the camera's left-handed frame (x right, y up, z forward).
    static Mat4 view_matrix(const Mat4& camera_world);
    // OpenGL clip space from the camera frame (flips z for OpenGL).
    Mat4 projection_matrix(float aspect) const;

    // The camera the scene is drawn from, or nullptr.
    static Camera* main(const Scene& scene);

    void on_attach() override;
    PoseHistory pose;  // engine use: interpolation between fixed steps

private:
    bool registered_ = false;
};

}  // namespace sl
