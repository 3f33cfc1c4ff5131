#pragma once
#include <vector>

#include "content/track_theme.hpp"
#include "platform/render/mesh.hpp"

namespace sl {

class CentreLine;

// The ground around the track: flat at height 0 near the road, rising into
// hills (or sinking under the sea) further out, coloured by the theme.
class TerrainBuilder {
public:
    static constexpr float cell = 20.0f;
    static constexpr float margin = 650.0f;  // beyond the track's outline
    static constexpr float sea_level = -0.6f;

    TerrainBuilder(const CentreLine& line, const TrackTheme& theme);

    Mesh ground() const;
    Mesh sea() const;  // empty when the theme has none
    // Height of the ground at (x, z); 0 near the road.
    float height_at(float x, float z) const;
    // Distance of (x, z) from the centre line as the ground sees it.
    float road_distance(float x, float z) const;

private:
    float sample(const std::vector<float>& field, float x, float z) const;
    void measure_distances(const CentreLine& line);
    float shape(float distance, float x, float z) const;

    const TrackTheme& theme_;
    Vec2 origin_{0};
    int nx_ = 0, nz_ = 0;  // vertices per row and column
    std::vector<float> distance_;
    std::vector<float> height_;
};

}  // namespace sl
