#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "content/track_data.hpp"

namespace sl {

class JsonReader;

// Reads one track file into TrackData. A broken file throws ContentError
// with one message naming the file, the field and what was expected.
class TrackLoader {
public:
    static constexpr int max_control_points = 200;
    static constexpr int max_rivals = 5;
    static constexpr int rival_bodies = 7;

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
