#pragma once
#include <vector>

#include "content/track_data.hpp"
#include "content/track_theme.hpp"
#include "platform/render/mesh.hpp"

namespace sl {

class CentreLine;

// The road of a track: what is drawn, in pieces so far ones can be culled,
// and the surface the cars drive on, one mesh round the whole lap.
struct RoadMeshes {
    std::vector<Mesh> pieces;      // asphalt, kerbs, edge lines, dashed lane lines
    std::vector<Mesh> far_pieces;  // the same pieces seen from far away: a row for each kerb block
    Mesh collider;             // quads across the whole width, rows merged where the road runs flat
};

class RoadMeshBuilder {
public:
    static constexpr float row_step = 2.0f;     // along the road
    static constexpr int rows_per_piece = 40;
    // The driven surface keeps this close to the drawn one where rows merge,
    // and one merged quad covers at most `max_merged_rows` rows.
    static constexpr float surface_tolerance = 0.015f;
    static constexpr int max_merged_rows = 32;
    static constexpr float dash_length = 6.0f;  // lane-line dash, and the same gap
    static constexpr float kerb_block = 3.0f;   // length of one kerb colour block
    static constexpr float far_from = 100;      // the far pieces are drawn beyond this

    RoadMeshBuilder(const CentreLine& line, const RoadSpec& road, const TrackTheme& theme)
        : line_(line), road_(road), theme_(theme) {}

    RoadMeshes build() const;
    // Only the driven surface, as build() makes it.
    Mesh collider() const;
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
    void add_row(Mesh& piece, float s0, float s1) const;
    Mesh surface(int rows, float step) const;
    int row_count() const;

    const CentreLine& line_;
    RoadSpec road_;
    const TrackTheme& theme_;
};

}  // namespace sl
