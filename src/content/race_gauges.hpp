#pragma once
#include <string>

namespace sl {

class Object;
class fast_message_s;
class hp_bar_s;
class speedometer_s;
class mini_map_s;
struct MiniMapCalibration;

// The HUD's gauges and banner as a race scene carries them.
struct race_gauges {
    fast_message_s& banner;
    hp_bar_s& health;
    speedometer_s& dial;
    mini_map_s& map;  // the track builder sets its picture and calibration
};

// Puts the banner, health bar, speed dial and mini map on the race's "gui"
// object, with their pictures, text style and sound, and registers the
// templates they copy ("hp_ef", "sound_fast_message"). The map takes its
// picture and calibration from the track set-up on "controller".
race_gauges add_race_gauges(Object& gui);

// The track's map picture and the values that tie it to the world.
void set_track_map(mini_map_s& map, const std::string& picture, const MiniMapCalibration& calibration);

}  // namespace sl
