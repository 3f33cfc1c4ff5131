#pragma once
#include <string>
#include <vector>

#include "content/centre_line_grid.hpp"
#include "content/track_data.hpp"
#include "platform/core/math.hpp"

namespace sl {

class CentreLine;
class TerrainBuilder;

struct PropPlacement {
    std::string kind;
    int variant = 0;
    Vec3 position{0};
    float yaw = 0;
    float scale = 1;
    float beyond_wall = 0;  // distance of its centre from the outer face of the nearer wall
};

// Where the scenery props of a track stand: scattered beside the road as
// the file asks, never on a road, never on each other; the same every load.
class SceneryPlacer {
public:
    static constexpr int tries_per_prop = 25;

    SceneryPlacer(const TrackData& track, const CentreLine& line, const TerrainBuilder& terrain);

    // Throws ContentError when a single prop the file places stands on a road.
    std::vector<PropPlacement> place() const;

    // Props whose front (-z) should look at the road.
    static bool faces_road(const std::string& kind);
    // Trees: they take a random size of their own once placed.
    static bool grows(const std::string& kind);
    // The largest size a prop placed at `scale` may take in the scene.
    static float largest_scale(const std::string& kind, float scale);

private:
    float clear_of_road(const std::string& kind) const;  // least distance from a centre line
    // The lowest ground under the prop's footprint: a wide prop on a slope
    // (a mesa on a canyon wall) sits on it rather than floating on the low side.
    float ground_under(const std::string& kind, Vec3 p, float scale) const;
    bool free_spot(const std::vector<PropPlacement>& placed, const std::string& kind, Vec3 p, float scale) const;

    const TrackData& track_;
    const CentreLine& line_;
    const TerrainBuilder& terrain_;
    CentreLineGrid grid_;
};

}  // namespace sl
