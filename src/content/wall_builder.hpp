#pragma once
#include <string>
#include <vector>

#include "content/track_data.hpp"
#include "platform/core/math.hpp"
#include "platform/render/mesh.hpp"

namespace sl {

class CentreLine;
class MeshBuilder;
struct TrackFrame;

// A solid block of wall for the physics: centre, size (thickness, height,
// length) and the direction it runs in.
struct WallBlock {
    Vec3 centre{0};
    Vec3 size{1};
    float yaw = 0;
};

// A stretch of both walls, drawn on its own so the renderer can cull it.
struct WallPiece {
    Mesh lit;
    Mesh far;     // seen from far away: small details flattened; empty when nothing is saved
    Mesh glow;    // neon strips; may be empty
    Mesh shadow;  // the walls' plain shape, straight runs merged, for the shadow map
};

struct WallMeshes {
    std::vector<WallPiece> pieces;
    std::vector<WallBlock> blocks;
};

// The walls on both edges of the road, from the ground up to `height`
// above the road, drawn in one of the wall styles.
class WallBuilder {
public:
    static constexpr float thickness = 0.9f;
    static constexpr float segment = 4.0f;     // drawn step along the road
    static constexpr int segments_per_piece = 20;
    // Where a shadow run merges segments, its edges stay this close to the wall's.
    static constexpr float shadow_tolerance = 0.02f;
    static constexpr float far_from = 100;  // the far models are drawn beyond this
    static constexpr float block_length = 8.0f;  // physics block along the road
    // The physics blocks reach further out than the drawn wall, so a car
    // pressed into a wall at an angle is pushed back before it gets through.
    static constexpr float block_thickness = 3.0f;
    // They also stand higher than the drawn wall, so a car flying in at an
    // angle meets a side, not a top to land on and roll over.
    static constexpr float block_rise = 2.5f;

    // `to_sun`: towards the scene's sun, so the shadow meshes keep only the
    // faces it lights (zero: all faces).
    WallBuilder(const CentreLine& line, float road_width, const WallSpec& walls, std::string style, Vec3 to_sun = Vec3(0))
        : line_(line), width_(road_width), walls_(walls), style_(std::move(style)), to_sun_(to_sun) {}

    WallMeshes build() const;
    // Only the physics blocks, as build() lays them (nothing drawn).
    std::vector<WallBlock> blocks() const;

private:
    struct Band {
        float from, to;  // above the road surface
        Vec4 a, b;       // alternate per block along the road
        int block;       // pieces per block
    };
    std::vector<Band> bands(bool far) const;
    Vec4 base_color() const;
    float top_at(float s) const;  // of the wall at s, above y = 0
    void add_segment(WallPiece& out, int index, float s0, float s1, float side, bool far) const;
    void add_shadow(Mesh& out, int first, int last, float step, float side) const;
    // A guardrail post: its middle, the post, and the side of it that faces the road.
    Vec3 post_centre(const TrackFrame& f, float side) const;
    void add_post(MeshBuilder& b, const TrackFrame& f, float side) const;
    void add_post_face(MeshBuilder& b, const TrackFrame& f, float side) const;
    void add_blocks(std::vector<WallBlock>& out, float side) const;

    const CentreLine& line_;
    float width_;
    WallSpec walls_;
    std::string style_;
    Vec3 to_sun_;
};

}  // namespace sl
