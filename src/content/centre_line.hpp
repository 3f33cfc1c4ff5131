#pragma once
#include <vector>

#include "content/track_data.hpp"
#include "platform/core/math.hpp"

namespace sl {

// A place on the centre line: where it is, which way the road runs there.
struct TrackFrame {
    float s = 0;         // distance from the finish line along the line
    Vec3 position{0};    // on the road surface
    Vec3 forward{0, 0, 1};  // driving direction in the ground plane (unit)
    Vec3 right{1, 0, 0};    // to the right of the driving direction (unit)
    float curvature = 0;    // 1 / radius; positive turns right
    float slope = 0;        // height gained per unit driven
    float yaw() const;      // degrees, the engine's sense (positive turns right)
};

// The closed centre line of a track: a smooth curve through the file's
// nodes, sampled at equal steps of its length. The road surface lies
// `road_lift` above the heights of the file, so it never meets the ground.
class CentreLine {
public:
    static constexpr float road_lift = 0.1f;

    CentreLine(const std::vector<Vec3>& nodes, const std::vector<BumpSpec>& bumps = {}, float step = 1.0f);

    float length() const { return length_; }
    float step() const { return step_; }
    // Sample i lies at s = i * step(); the loop closes after the last one.
    const std::vector<Vec3>& samples() const { return samples_; }
    std::size_t size() const { return samples_.size(); }

    TrackFrame at(float s) const;  // s wraps around the loop
    TrackFrame at_fraction(float f) const { return at(f * length_); }
    TrackFrame sample_frame(std::size_t i) const;
    // Mean curvature over `window` units centred on s.
    float mean_curvature(float s, float window) const;

private:
    void smooth_through(const std::vector<Vec3>& nodes);
    void resample(float step);
    void add_bumps(const std::vector<BumpSpec>& bumps);
    void derive_frames();

    std::vector<Vec3> dense_;
    std::vector<float> dense_s_;
    std::vector<Vec3> samples_;
    std::vector<Vec3> forward_;
    std::vector<float> curvature_;
    float length_ = 0;
    float step_ = 1;
};

}  // namespace sl
