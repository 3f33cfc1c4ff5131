#pragma once
#include <cstdint>

#include "platform/core/math.hpp"

namespace sl {

class Transform;

// The world matrix of a transform (same result as Transform::world_matrix,
// one matrix product per level).
Mat4 world_matrix_of(const Transform& t);

// Blend of two affine poses: translation and scale linear, rotation spherical.
// t is clamped to [0, 1].
Mat4 interpolate_pose(const Mat4& a, const Mat4& b, float t);

// The last two fixed-step poses of a drawn object, for smooth drawing between steps.
struct PoseHistory {
    Mat4 previous{1.0f};
    Mat4 current{1.0f};
    std::uint8_t count = 0;  // snapshots taken, saturating at 2

    // A jump longer than this in one step is a teleport: drawn without blending.
    static constexpr float teleport_distance = 15.0f;

    void snapshot(const Mat4& m) {
        previous = count ? current : m;
        current = m;
        if (count < 2) ++count;
    }
    void reset() { count = 0; }

    // The pose to draw at `fraction` of the step after the last snapshot.
    // `now` is the object's world matrix at draw time: if something moved the
    // object since the last step (a script's update()), `now` wins.
    Mat4 draw_pose(const Mat4& now, float fraction) const;
};

}  // namespace sl
