#pragma once
#include <string>

#include "content/mini_map.hpp"
#include "content/track_data.hpp"
#include "platform/core/component.hpp"

namespace sl {

// What the race scripts need from the track file, kept on "controller":
// laps, prizes, the rivals' settings and the mini map's picture and calibration.
class TrackSetup : public Component {
public:
    TrackData track;
    std::string map_texture;  // the registered picture of the mini map
    MiniMapCalibration map;
    float lap_length = 0;     // along the centre line
    std::string barrels_template;  // the barrel set the player's car makes again each lap; "" for none
};

}  // namespace sl
