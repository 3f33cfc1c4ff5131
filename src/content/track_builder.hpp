#pragma once
#include <string>

#include "content/centre_line.hpp"
#include "content/track_data.hpp"
#include "content/track_theme.hpp"

namespace sl {

class Object;
class Scene;
class TerrainBuilder;

// Builds a race scene from a loaded track file: sky and sun, ground, road,
// walls, scenery, control points and the "finish" trigger, ramps, barrels,
// lava, camera-lift probes, the cars on the start grid, the camera rig and
// the objects the race scripts live on ("controller", "gui").
class TrackBuilder {
public:
    static constexpr int grid_slots = 6;
    static constexpr float grid_front = 12.0f;  // first slot behind the finish line
    static constexpr float grid_row = 10.0f;

    // `drawn` false leaves out what is only ever seen (the ground, the
    // scenery, the road's and walls' drawn surfaces): a race reads none of it.
    TrackBuilder(Scene& scene, const TrackData& track, bool drawn = true);
    void build();

    // Slot i of the start grid: distance along the line (negative: behind
    // the finish line) and sideways offset.
    static Vec2 grid_slot(int i, float road_width);
    // The body the player drives in this scene: the first race always
    // lends car 3, the others use the profile's car.
    static int player_car_number(const std::string& scene_name);
    static std::string rival_name(int i);

    const CentreLine& line() const { return line_; }

private:
    void look();
    void ground(const TerrainBuilder& terrain);
    void road();
    void walls();
    void scenery(const TerrainBuilder& terrain);
    void control_points();
    void start_line();
    void track_objects();
    void cars();
    void camera();
    void race_homes();
    Object& place_car(Object& car, int slot, float ride_height);

    Scene& scene_;
    const TrackData& track_;
    const TrackTheme& theme_;
    CentreLine line_;
    bool drawn_;
    Object* root_ = nullptr;
    std::string barrels_template_;
};

}  // namespace sl
