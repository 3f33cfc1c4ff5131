#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "content/track_data.hpp"

namespace sl {

class JsonReader;

// Reads one track file into TrackData. A broken file throws ContentError
// with one message naming the file, the field and what was expected; no
// other exception leaves the loader.
class TrackLoader {
public:
    static constexpr int max_control_points = 200;
    static constexpr int max_rivals = 5;
    static constexpr int rival_bodies = 7;
    // A track fits in a few kilometres: nodes within this of the origin, a
    // lap through them of at most max_lap_length.
    static constexpr double max_coordinate = 3000;
    static constexpr double max_lap_length = 20000;
    static constexpr int max_centre_nodes = 400;
    static constexpr int max_prize = 1000000;
    static constexpr int max_plant_kinds = 16;
    static constexpr std::uintmax_t max_file_bytes = 4 << 20;

    static TrackData load_file(const std::string& path);
    // `file` is only used in messages.
    static TrackData parse(const std::string& text, const std::string& file);

private:
    static TrackData read(const nlohmann::json& root, const JsonReader& r);
    static void read_centre(const nlohmann::json& root, const JsonReader& r, TrackData& t);
    static void read_rivals(const nlohmann::json& root, const JsonReader& r, TrackData& t);
    static void read_track_objects(const nlohmann::json& root, const JsonReader& r, TrackData& t);
    static void read_scenery(const nlohmann::json& root, const JsonReader& r, TrackData& t);
    static void read_plants(const nlohmann::json& root, const JsonReader& r, TrackData& t);
    static void check_geometry(const JsonReader& r, const TrackData& t);
};

}  // namespace sl
