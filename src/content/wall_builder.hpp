#pragma once
#include <string>
#include <vector>

#include "content/track_data.hpp"
#include "platform/core/math.hpp"
#include "platform/render/mesh.hpp"

namespace sl {

class CentreLine;

// A solid block of wall for the physics: centre, size (thickness, height,
// length) and the direction it runs in.
struct WallBlock {
    Vec3 centre{0};
    Vec3 size{1};
    float yaw = 0;
};

struct WallMeshes {
    Mesh lit;
    Mesh glow;  // neon strips; may be empty
    std::vector<WallBlock> blocks;
};

// The walls on both edges of the road, from the ground up to `height`
// above the road, drawn in one of the wall styles.
class WallBuilder {
public:
    static constexpr float thickness = 0.9f;
    static constexpr float segment = 4.0f;     // drawn piece along the road
    static constexpr float block_length = 8.0f;  // physics block along the road
    // The physics blocks reach further out than the drawn wall, so a car
    // pressed into a wall at an angle is pushed back before it gets through.
    static constexpr float block_thickness = 3.0f;
    // They also stand higher than the drawn wall, so a car flying in at an
    // angle meets a side, not a top to land on and roll over.
    static constexpr float block_rise = 2.5f;

    WallBuilder(const CentreLine& line, float road_width, const WallSpec& walls, std::string style)
        : line_(line), width_(road_width), walls_(walls), style_(std::move(style)) {}

    WallMeshes build() const;
    // Only the physics blocks, as build() lays them (nothing drawn).
    std::vector<WallBlock> blocks() const;

private:
    struct Band {
        float from, to;  // above the road surface
        Vec4 a, b;       // alternate per block along the road
        int block;       // pieces per block
    };
    std::vector<Band> bands() const;
    Vec4 base_color() const;
    void add_segment(WallMeshes& out, int piece, float s0, float s1, float side) const;
    void add_blocks(WallMeshes& out, float side) const;

    const CentreLine& line_;
    float width_;
    WallSpec walls_;
    std::string style_;
};

}  // namespace sl
