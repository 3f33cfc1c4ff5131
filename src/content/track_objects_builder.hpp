#pragma once
#include <string>
#include <utility>
#include <vector>

#include "content/track_data.hpp"
#include "platform/core/math.hpp"

namespace sl {

class CentreLine;
class Object;
class Scene;
class TemplateRegistry;

// The track's objects on and beside the road: ramps, the barrel set, lava
// surfaces and camera-lift probes.
class TrackObjectsBuilder {
public:
    TrackObjectsBuilder(const TrackData& track, const CentreLine& line) : track_(track), line_(line) {}

    // Ramps tagged "tag_tramplin" carrying tramplin_s, each with a child
    // collider "tramplin".
    void ramps(Scene& scene, Object& parent) const;
    // Registers the template of the track's barrel set (one object tagged
    // "tag_barrel_set" holding every barrel); false when the track has none.
    bool register_barrel_set(TemplateRegistry& templates, const std::string& name) const;
    // Every barrel of the set: its place on the road and its yaw.
    std::vector<std::pair<Vec3, float>> barrel_spots() const;
    void lava(Scene& scene, Object& parent) const;
    // "camera_trigger" objects: a small trigger above the road.
    void camera_probes(Scene& scene, Object& parent) const;

    // World pose of a place on the road: `at` fraction of the lap, `offset` to the right.
    Vec3 on_road(float at, float offset) const;

private:
    const TrackData& track_;
    const CentreLine& line_;
};

}  // namespace sl
