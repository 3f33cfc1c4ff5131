#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/gui/gui_types.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/pose.hpp"

namespace sl {

class Object;

struct TrailPoint {
    Vec3 position{0};
    Vec3 up{0, 1, 0};  // the ribbon lies across this axis (flat on the ground for skid marks)
    double time = 0;   // game time when recorded
};

// A ribbon behind a moving object: skid marks. The renderer records the
// object's world position each fixed step while `emitting`; points older
// than `lifetime` go away, fading over their last `fade_time` seconds.
class Trail : public Component {
public:
    ~Trail() override;

    float width = 0.35f;
    Color color{0.06f, 0.06f, 0.06f, 0.75f};
    float min_vertex_distance = 0.25f;
    bool emitting = true;
    bool enabled = true;
    float lifetime = 40.0f;   // game seconds a point stays
    float fade_time = 6.0f;   // over its last seconds a point fades out
    float lift = 0.03f;       // raised along `up` so it never fights with the ground
    int max_points = 500;     // the oldest go first beyond this

    // Adds a point when the object has moved at least min_vertex_distance.
    void sample(Vec3 position, Vec3 up, double time);
    // The object's current world position and up axis, at the engine's game time.
    void sample_now();
    void expire(double now);  // drops points older than lifetime

    // Leaves the ribbon drawn so far in the world: it moves to a new root
    // object "trail_ribbon" that stays where it is and is destroyed when its
    // last point expires. This trail is emptied and stops emitting.
    // Returns the ribbon object, or nullptr when there was nothing to leave.
    Object* detach();
    bool is_ribbon() const { return ribbon_; }

    const std::vector<TrailPoint>& points() const { return points_; }
    // Game time at which the newest point expires (and a detached ribbon goes).
    double expiry_time() const;

    // Appends the ribbon's vertices and triangles (world space). `head`, when
    // given, extends it to the object's drawn position. Nothing for < 2 points.
    void build_ribbon(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices, double now,
                      const Vec3* head) const;

    void on_attach() override;
    PoseHistory pose;  // engine use

private:
    std::vector<TrailPoint> points_;
    bool ribbon_ = false;
    bool registered_ = false;
};

}  // namespace sl
