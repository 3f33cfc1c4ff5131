/*
 * Turns the JSON text of a track file into a checked TrackData, stopping at the first fault.
 * load_file examines the path and reads the bytes, parse makes a JSON object of the text and turns
 * failures into one kind of error, and read fills the result section by section through a
 * JsonReader, which carries the file's name for messages. The order inside read matters: the
 * road's width has to be known before ramps, barrels and plants are checked against it, and the
 * centre line is tested last, once its points and bumps are in place.
 */
#include "content/track_loader.hpp"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/centre_line.hpp"
#include "content/centre_line_check.hpp"
#include "content/enemy_settings.hpp"
#include "content/json_reader.hpp"
#include "content/plant_meshes.hpp"
#include "content/prop_library.hpp"
#include "content/theme_catalog.hpp"
#include "content/wall_builder.hpp"
#include "platform/core/scene_registry.hpp"

namespace sl {
namespace {
using json = nlohmann::json;
using Range = JsonReader::Range;

constexpr Range kFraction{0.0, 1.0};
// For x and z only; a node's height has a narrower range of its own in read_centre.
constexpr Range kCoordinate{-TrackLoader::max_coordinate, TrackLoader::max_coordinate};
// Sideways on the road (at most 40 wide) and beside it.
constexpr Range kRoadOffset{-20, 20};
// Far wider than the road's range, and not tested against the road's width afterwards: a single
// prop may stand anywhere from the centre line outwards.
constexpr Range kSceneryOffset{-1000, 1000};
constexpr Range kYaw{-360, 360};

// A missing side reads as "both", which passes the test. A value that fails it was therefore
// written in the file, so obj["side"] exists when its address is taken; on a const object, looking
// up an absent key is undefined.
std::string read_side(const json& obj, const std::string& path, const JsonReader& r) {
    std::string side = r.text_or(obj, path, "side", "both");
    if (side != "both" && side != "left" && side != "right")
        r.fail(JsonReader::join(path, "side"), "\"both\", \"left\" or \"right\"", &obj["side"]);
    return side;
}

// A place on the road must leave the object inside the walls.
void check_inside_road(const JsonReader& r, const std::string& path, float offset, float width,
                       const TrackData& t) {
    // Half the object's width plus its distance from the centre line must fit in half the road. On
    // a road 22 wide, a ramp 8 wide may be moved at most 11 - 4 = 7 to either side. t.road has to
    // be filled in before this is called.
    if (std::abs(offset) + width * 0.5f <= t.road.width * 0.5f) return;
    std::ostringstream e;
    e << "an offset that keeps it on the road (|offset| + width/2 at most " << t.road.width * 0.5f << "), got "
      << offset;
    r.reject(JsonReader::join(path, "offset"), e.str());
}
}  // namespace

// The path is examined before it is opened, so that a missing file, a folder or something like a
// pipe gets a message of its own. Opening a pipe could also block. Symbolic links are followed, so
// a link to a regular file will do.
TrackData TrackLoader::load_file(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested ahead of ec, because a missing file may set ec too and would then get the more
    // general message below.
    if (status.type() == fs::file_type::not_found) throw ContentError(path + ": no such file");
    if (ec) throw ContentError(path + ": cannot read the file: " + ec.message());
    if (fs::is_directory(status)) throw ContentError(path + ": a folder, expected a track file");
    if (!fs::is_regular_file(status)) throw ContentError(path + ": not a regular file, expected a track file");
    // Measured before reading, so an oversized file is turned down without being loaded into
    // memory. When the size can't be found out, the limit is skipped and opening the file decides.
    // The shift gives whole megabytes for the message: 4194304 >> 20 is 4.
    const std::uintmax_t bytes = fs::file_size(path, ec);
    if (!ec && bytes > max_file_bytes)
        throw ContentError(path + ": " + std::to_string(bytes) + " bytes, expected a track file of at most " +
                           std::to_string(max_file_bytes >> 20) + " MB");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path + ": cannot read the file: " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ContentError(path + ": cannot read the file: " + std::strerror(errno));
    return parse(text.str(), path);
}

// The JSON tree lives only inside the lambda, so what read returns must own its data; the rivals'
// settings are copied for that reason. The reader is made outside, as it needs nothing but the
// file's name.
TrackData TrackLoader::parse(const std::string& text, const std::string& file) {
    const JsonReader r(file);
    // Out of memory, or a fault of our own: still one message naming the file.
    return as_content_error(file + ": cannot read the track", [&] {
        const json root = r.parse(text);
        if (!root.is_object()) r.fail("the file", "an object of track fields", &root);
        return read(root, r);
    });
}

// Sections are read in order of need: road before track objects and scenery, whose checks use its
// width, and check_geometry after centre, bumps and road. Moving the road further down would have
// those checks use the default width of 22 instead of the track's own.
TrackData TrackLoader::read(const json& root, const JsonReader& r) {
    TrackData t;
    t.file = r.file();
    t.title = r.text_or(root, "", "title", "");
    t.layout = r.text_or(root, "", "layout", "");
    t.theme = r.text(root, "", "theme");
    if (!ThemeCatalog::find(t.theme)) r.fail("theme", "one of " + ThemeCatalog::names(), &root["theme"]);
    t.laps = r.integer(root, "", "laps", {1, 99});

    const json& prizes = r.array(root, "", "prizes");
    // t.prizes has a fixed size, so this test must stop a longer list before the loop writes past
    // its end. A shorter one would leave the last places at 0.
    if (prizes.size() != t.prizes.size()) r.fail("prizes", "a list of 6 prizes, one per place", &prizes);
    for (std::size_t i = 0; i < prizes.size(); ++i)
        t.prizes[i] = r.as_integer(prizes[i], JsonReader::index("prizes", i), {0, max_prize});

    const json& road = r.object(root, "", "road");
    t.road.width = r.number(road, "road", "width", {12, 40});
    t.road.kerb = r.number_or(road, "road", "kerb", t.road.kerb, {0, 3});
    const json& walls = r.object_or_empty(root, "", "walls");
    t.walls.height = r.number_or(walls, "walls", "height", t.walls.height, {1, 6});
    t.walls.style = r.text_or(walls, "walls", "style", "");
    if (!t.walls.style.empty() && !ThemeCatalog::known_wall_style(t.walls.style))
        r.fail("walls.style", "one of " + ThemeCatalog::wall_style_names(), &walls["style"]);

    t.control_points = r.integer(root, "", "control_points", {3, max_control_points});
    // The range starts at 0, so the cast to unsigned can't wrap a negative number round to a huge
    // seed.
    t.seed = static_cast<unsigned>(r.integer_or(root, "", "seed", 1, {0, 1e9}));
    read_centre(root, r, t);
    read_rivals(root, r, t);
    read_track_objects(root, r, t);
    read_scenery(root, r, t);
    check_geometry(r, t);
    return t;
}

// Reads the nodes and the bumps, the two parts that CentreLine is later built from. At least three
// nodes are needed for the line to enclose an area.
void TrackLoader::read_centre(const json& root, const JsonReader& r, TrackData& t) {
    const json& centre = r.array(root, "", "centre");
    if (centre.size() < 3 || centre.size() > static_cast<std::size_t>(max_centre_nodes))
        r.fail("centre", "from 3 to " + std::to_string(max_centre_nodes) + " points", &centre);
    for (std::size_t i = 0; i < centre.size(); ++i) {
        const json& p = centre[i];
        const std::string field = JsonReader::index("centre", i);
        if (!p.is_array() || p.size() < 2 || p.size() > 3) r.fail(field, "a point [x, z] or [x, z, height]", &p);
        const float x = r.as_number(p[0], field + "[0]", kCoordinate);
        const float z = r.as_number(p[1], field + "[1]", kCoordinate);
        const float h = p.size() == 3 ? r.as_number(p[2], field + "[2]", {0, 200}) : 0.0f;
        // The file puts height last, but the vector has it in the middle: [10, 20, 5] is stored as
        // (10, 5, 20). A point of two numbers lies at height 0.
        t.centre.emplace_back(x, h, z);
    }
    r.each_object(r.array_or_empty(root, "", "bumps"), "bumps", [&](const json& e, const std::string& path) {
        BumpSpec b;
        b.from = r.number(e, path, "from", kFraction);
        // The lower bound is this entry's own start, so a stretch can't run across the finish
        // line. One from 0.95 to 0.05 has to be written as two: 0.95 to 1 and 0 to 0.05.
        b.to = r.number(e, path, "to", {b.from, 1.0});
        b.spacing = r.number_or(e, path, "spacing", b.spacing, {8, 60});
        b.height = r.number_or(e, path, "height", b.height, {0, 2});
        t.bumps.push_back(b);
    });
}

void TrackLoader::read_rivals(const json& root, const JsonReader& r, TrackData& t) {
    const json& rivals = r.array(root, "", "rivals");
    // Five rivals and the player fill the six slots of TrackBuilder's start grid. There is no
    // lower bound here, so an empty list passes.
    if (rivals.size() > static_cast<std::size_t>(max_rivals)) r.fail("rivals", "at most 5 rivals", &rivals);
    r.each_object(rivals, "rivals", [&](const json& e, const std::string& path) {
        RivalSpec rival;
        rival.driver = r.text(e, path, "driver");
        rival.body = r.integer(e, path, "body", {0, rival_bodies - 1});
        rival.weapon = r.integer(e, path, "weapon", {1, 5});
        rival.settings = r.object_or_empty(e, path, "settings");
        // The rival is stored only afterwards, so t.rivals.size() is still its own index, 0 for
        // the first. Swapping the two lines would put the next rival's path in the messages.
        enemy_settings::read(rival.settings, r, enemy_settings::path_of(t.rivals.size()));
        t.rivals.push_back(std::move(rival));
    });
}

// Reads the four optional lists of things on or near the road. Absent lists leave their vectors
// empty. Ramps and barrels must fit between the walls; lava and camera probes have only their
// ranges to meet.
void TrackLoader::read_track_objects(const json& root, const JsonReader& r, TrackData& t) {
    r.each_object(r.array_or_empty(root, "", "ramps"), "ramps", [&](const json& e, const std::string& path) {
        RampSpec ramp;
        ramp.at = r.number(e, path, "at", kFraction);
        ramp.offset = r.number_or(e, path, "offset", 0, kRoadOffset);
        ramp.width = r.number_or(e, path, "width", ramp.width, {3, 40});
        ramp.length = r.number_or(e, path, "length", ramp.length, {4, 30});
        ramp.height = r.number_or(e, path, "height", ramp.height, {0.3, 3});
        // Needs both the offset and the width, so it comes after them. The width's range goes up
        // to 40, but a narrower road lowers that limit here.
        check_inside_road(r, path, ramp.offset, ramp.width, t);
        t.ramps.push_back(ramp);
    });
    r.each_object(r.array_or_empty(root, "", "barrels"), "barrels", [&](const json& e, const std::string& path) {
        BarrelGroupSpec g;
        g.at = r.number(e, path, "at", kFraction);
        g.offset = r.number_or(e, path, "offset", 0, kRoadOffset);
        g.count = r.integer_or(e, path, "count", g.count, {1, 8});
        g.spacing = r.number_or(e, path, "spacing", g.spacing, {1.5, 8});
        // A row of barrels is as wide as the gaps between its barrels plus 1.2. With the defaults,
        // 3 barrels 3 apart, that is 3 * 2 + 1.2 = 7.2, so on a road 22 wide the offset may reach
        // 11 - 3.6 = 7.4.
        check_inside_road(r, path, g.offset, g.spacing * static_cast<float>(g.count - 1) + 1.2f, t);
        t.barrels.push_back(g);
    });
    r.each_object(r.array_or_empty(root, "", "lava"), "lava", [&](const json& e, const std::string& path) {
        LavaSpec l;
        l.from = r.number(e, path, "from", kFraction);
        // As with bumps, the end may not come before the start, so lava across the finish line
        // takes two entries.
        l.to = r.number(e, path, "to", {l.from, 1.0});
        l.side = read_side(e, path, r);
        l.width = r.number_or(e, path, "width", l.width, {5, 150});
        t.lava.push_back(l);
    });
    r.each_object(r.array_or_empty(root, "", "camera_probes"), "camera_probes", [&](const json& e, const std::string& path) {
        CameraProbeSpec p;
        p.at = r.number(e, path, "at", kFraction);
        p.height = r.number_or(e, path, "height", p.height, {0.5, 30});
        t.camera_probes.push_back(p);
    });
}

void TrackLoader::read_scenery(const json& root, const JsonReader& r, TrackData& t) {
    r.each_object(r.array_or_empty(root, "", "scenery"), "scenery", [&](const json& e, const std::string& path) {
        ScenerySpec s;
        s.kind = r.text(e, path, "kind");
        if (!PropLibrary::known(s.kind)) r.fail(JsonReader::join(path, "kind"), "one of " + PropLibrary::names(), &e["kind"]);
        s.count = r.integer_or(e, path, "count", 0, {0, 400});
        s.from = r.number_or(e, path, "from", 0, kFraction);
        s.to = r.number_or(e, path, "to", 1, {s.from, 1.0});
        s.near = r.number_or(e, path, "near", s.near, {0, 500});
        // Bounded below by near, so the band that props are scattered in can't be turned inside
        // out.
        s.far = r.number_or(e, path, "far", s.far, {s.near, 1000});
        s.side = read_side(e, path, r);
        s.at = r.number_or(e, path, "at", 0, kFraction);
        s.offset = r.number_or(e, path, "offset", 0, kSceneryOffset);
        s.yaw = r.number_or(e, path, "yaw", 0, kYaw);
        s.scale = r.number_or(e, path, "scale", 1, {0.1, 10});
        // Without a count the entry means one prop, and the default offset of 0 would put it in
        // the middle of the road. The key itself is looked for, so an offset of 0 that is written
        // out is accepted.
        if (s.count == 0 && !e.contains("offset"))
            r.reject(JsonReader::join(path, "offset"), "a sideways place for a single prop (or a count)");
        t.scenery.push_back(std::move(s));
    });
    read_plants(root, r, t);
}

void TrackLoader::read_plants(const json& root, const JsonReader& r, TrackData& t) {
    const json& e = r.object_or_empty(root, "", "plants");
    // No "plants", or an empty object, leaves kinds empty, which means a track without plants.
    // Once a field is given, kinds becomes required.
    if (e.empty()) return;
    const std::string path = "plants";
    PlantsSpec& p = t.plants;
    const json& kinds = r.array(e, path, "kinds");
    if (kinds.empty() || kinds.size() > static_cast<std::size_t>(max_plant_kinds))
        r.fail(JsonReader::join(path, "kinds"), "from 1 to " + std::to_string(max_plant_kinds) + " plants", &kinds);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const std::string field = JsonReader::join(path, JsonReader::index("kinds", i));
        // The type is tested first, because get<std::string>() throws the JSON library's own error
        // on anything else, and that would not name this field.
        if (!kinds[i].is_string() || !PlantMeshes::known_card(kinds[i].get<std::string>()))
            r.fail(field, "one of " + PlantMeshes::card_names(), &kinds[i]);
        p.kinds.push_back(kinds[i].get<std::string>());
    }
    p.standing = r.text_or(e, path, "standing", p.standing);
    if (!PlantMeshes::known_standing(p.standing))
        r.fail(JsonReader::join(path, "standing"), "one of " + PlantMeshes::standing_names(), &e["standing"]);
    // Distances here are counted from the centre line, so the least one is half the road, the wall
    // and one unit more: 12 plus the wall's thickness on a road 22 wide.
    const float clear = t.road.width * 0.5f + WallBuilder::thickness + 1.0f;  // beyond the wall
    p.dist_from_road = r.number_or(e, path, "dist_from_road", p.dist_from_road, {clear, 200});
    p.rand_dist_from_road = r.number_or(e, path, "rand_dist_from_road", p.rand_dist_from_road, {0, 200});
    p.flowers_on_point = r.number_or(e, path, "flowers_on_point", p.flowers_on_point, {0.1, 20});
    p.volume = r.integer_or(e, path, "volume", p.volume, {1, 50});
    p.without = r.text_or(e, path, "without", "");
}

void TrackLoader::check_geometry(const JsonReader& r, const TrackData& t) {
    // The line is sampled every unit of its length: bound the length first.
    double lap = 0;
    // Adds up the straight lines between neighbouring nodes; the remainder leads the last node
    // back to the first and closes the lap. The coordinate range alone is no limit: 400 nodes
    // jumping between opposite corners, some 8485 apart, would make a lap of over three million
    // units.
    for (std::size_t i = 0; i < t.centre.size(); ++i)
        lap += glm::length(t.centre[(i + 1) % t.centre.size()] - t.centre[i]);
    if (lap > max_lap_length) {
        std::ostringstream e;
        e << "a lap of at most " << max_lap_length << " through its points, got " << std::lround(lap);
        r.reject("centre", e.str());
    }
    const CentreLine line(t.centre, t.bumps);
    // The line already includes the bumps and is judged together with the road's width, so a fault
    // reported under "centre" may also depend on those two.
    if (auto fault = CentreLineCheck(line, t.road.width).fault()) r.reject("centre", *fault);
}

}  // namespace sl
