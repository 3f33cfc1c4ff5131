#pragma once
#include <vector>

#include "content/track_data.hpp"
#include "content/track_theme.hpp"
#include "platform/render/mesh.hpp"

namespace sl {

class CentreLine;

// One piece of road: what is drawn and the flat surface the cars drive on.
struct RoadPiece {
    Mesh visual;    // asphalt, kerbs, edge lines, dashed lane lines
    Mesh collider;  // one quad per row across the whole width
};

// Turns the centre line into road pieces of about `rows_per_piece` rows,
// so far pieces can be culled.
class RoadMeshBuilder {
public:
    static constexpr float row_step = 2.0f;     // along the road
    static constexpr int rows_per_piece = 40;
    static constexpr float dash_length = 6.0f;  // lane-line dash, and the same gap
    static constexpr float kerb_block = 3.0f;   // length of one kerb colour block

    RoadMeshBuilder(const CentreLine& line, const RoadSpec& road, const TrackTheme& theme)
        : line_(line), road_(road), theme_(theme) {}

    std::vector<RoadPiece> build() const;
    // Chequered start line and a box for each grid slot (s along the line,
    // sideways offset), just above the road.
    Mesh start_markings(const std::vector<Vec2>& grid_slots) const;

private:
    struct Strip {
        float from, to;  // sideways offsets
        int kind;        // what colours it
    };
    std::vector<Strip> strips() const;
    Vec4 strip_color(int kind, float s) const;
    void add_row(RoadPiece& piece, float s0, float s1) const;

    const CentreLine& line_;
    RoadSpec road_;
    const TrackTheme& theme_;
};

}  // namespace sl
