#pragma once
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.hpp"

namespace sl {

// What one track file says, checked by TrackLoader. Positions along the lap
// ("at", "from", "to") are fractions of the lap from the finish line;
// sideways offsets are world units to the right of the centre line.

struct RoadSpec {
    float width = 22;  // drivable width between the walls
    float kerb = 1.2f; // kerb width on each edge
};

struct WallSpec {
    float height = 1.6f;
    std::string style;  // "" = the theme's own
};

// A stretch of short humps on the road.
struct BumpSpec {
    float from = 0, to = 0;
    float spacing = 14;  // length of one hump
    float height = 1;
};

// One opponent. `settings` is kept as written: the opponents' own script
// reads it (top speed, acceleration, armour, targeting).
struct RivalSpec {
    std::string driver;
    int body = 0;    // body variant 0..6
    int weapon = 1;  // weapon kind 1..5
    nlohmann::json settings = nlohmann::json::object();
};

struct RampSpec {
    float at = 0;
    float offset = 0;
    float width = 8;
    float length = 10;
    float height = 1.2f;
};

// A few barrels standing across the road at one place.
struct BarrelGroupSpec {
    float at = 0;
    float offset = 0;
    int count = 3;
    float spacing = 3;
};

// Lava beside the road between two places.
struct LavaSpec {
    float from = 0, to = 0;
    std::string side = "both";  // "both", "left", "right"
    float width = 30;
};

// A camera-lift probe above the road.
struct CameraProbeSpec {
    float at = 0;
    float height = 3;  // above the road
};

// Scenery: `count` props scattered beside the road, or one placed at `at`.
struct ScenerySpec {
    std::string kind;
    int count = 0;  // 0: one prop at `at`, `offset`
    float from = 0, to = 1;
    float near = 4, far = 60;  // distance beyond the walls
    std::string side = "both";
    float at = 0, offset = 0, yaw = 0, scale = 1;
};

// Roadside plants: rows of flower spots beside every control point (the
// flowers creator's settings), each spot one of `kinds`, or now and then a
// `standing` plant.
struct PlantsSpec {
    std::vector<std::string> kinds;  // flat plants; none: the track has no plants
    std::string standing = "stone";
    float dist_from_road = 16;       // from the centre line
    float rand_dist_from_road = 10;
    float flowers_on_point = 1.5f;   // spots per row
    int volume = 4;                  // spacing of the spots along the road
    std::string without;             // a control point left bare
};

struct TrackData {
    std::string file;    // where it came from, for messages
    std::string title;
    std::string layout;  // name of the centre line's shape, shared by events that drive it
    std::string theme;
    int laps = 1;
    std::array<int, 6> prizes{};
    RoadSpec road;
    WallSpec walls;
    std::vector<Vec3> centre;  // x, height, z of each node, in driving order
    std::vector<BumpSpec> bumps;
    int control_points = 0;
    std::vector<RivalSpec> rivals;
    std::vector<RampSpec> ramps;
    std::vector<BarrelGroupSpec> barrels;
    std::vector<LavaSpec> lava;
    std::vector<CameraProbeSpec> camera_probes;
    std::vector<ScenerySpec> scenery;
    PlantsSpec plants;
    unsigned seed = 1;  // scatters the scenery the same way every load
};

}  // namespace sl
