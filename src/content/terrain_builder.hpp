#pragma once
#include <vector>

#include "content/track_theme.hpp"
#include "platform/render/mesh.hpp"

namespace sl {

class CentreLine;

// A square of the ground, drawn on its own so the renderer can cull it.
struct TerrainTile {
    Mesh near;
    // Every other row and column inside, every vertex on the edges, so it
    // meets its neighbours near or far without a gap; empty when it has none.
    Mesh far;
    float far_from = 0;  // where the far model's height error is under a pixel
};

// The ground around the track: flat at height 0 near the road, rising into
// hills (or sinking under the sea) further out, coloured by the theme.
class TerrainBuilder {
public:
    static constexpr float cell = 20.0f;
    static constexpr float margin = 650.0f;  // beyond the track's outline
    static constexpr float sea_level = -0.6f;
    static constexpr int tile_cells = 16;    // cells along a tile's side
    // A far tile is drawn beyond this, and beyond `error_distance` units for
    // each unit its heights are off (two pixels of a 720-row view); tiles
    // whose far model would only show in the fog get none.
    static constexpr float far_from = 150;
    static constexpr float error_distance = 300;

    TerrainBuilder(const CentreLine& line, const TrackTheme& theme);

    std::vector<TerrainTile> ground() const;
    Mesh sea() const;  // empty when the theme has none
    // Height of the ground at (x, z); 0 near the road.
    float height_at(float x, float z) const;
    // Distance of (x, z) from the centre line as the ground sees it.
    float road_distance(float x, float z) const;

private:
    float sample(const std::vector<float>& field, float x, float z) const;
    void measure_distances(const CentreLine& line);
    float shape(float distance, float x, float z) const;
    Mesh grid() const;  // the whole ground, smooth normals
    TerrainTile tile(const Mesh& grid, int i0, int j0) const;

    const TrackTheme& theme_;
    Vec2 origin_{0};
    int nx_ = 0, nz_ = 0;  // vertices per row and column
    std::vector<float> distance_;
    std::vector<float> height_;
};

}  // namespace sl
