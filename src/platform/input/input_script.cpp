/*
 * Reads and writes input scripts as JSON and turns keys into names and back. Loading takes the
 * file's text through the JSON parser, then the optional seed, scene and frame times, then the
 * events, and last sorts the events by frame for playback. A fault inside an event is thrown as a
 * bad_entry and caught in parse_input_script, which adds the entry's index and text; other faults
 * return through fail at once. Reader and writer share the same name tables, so the two agree on
 * the spelling.
 */
#include "platform/input/input_script.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>


namespace sl {
namespace {
using json = nlohmann::json;
using Kind = InputEvent::Kind;

// These texts are the file format, so renaming one makes existing scripts fail as an unknown type.
// A new Kind needs a row here and a higher count, or name_of writes an empty type that parse_event
// refuses.
constexpr std::array<std::pair<Kind, const char*>, 10> kind_names{{
    {Kind::KeyDown, "key_down"},
    {Kind::KeyUp, "key_up"},
    {Kind::KeyTap, "key_tap"},
    {Kind::PointerMove, "pointer_move"},
    {Kind::PointerPress, "pointer_press"},
    {Kind::PointerRelease, "pointer_release"},
    {Kind::PointerTap, "pointer_tap"},
    {Kind::Wheel, "wheel"},
    {Kind::Touch, "touch"},
    {Kind::Screen, "screen"},
}};

constexpr std::array<std::pair<TouchPhase, const char*>, 5> phase_names{{
    {TouchPhase::Began, "began"},
    {TouchPhase::Moved, "moved"},
    {TouchPhase::Stationary, "stationary"},
    {TouchPhase::Ended, "ended"},
    {TouchPhase::Cancelled, "cancelled"},
}};

// The first match wins. A value without a row gives an empty text and not a null pointer, so the
// result can go straight into a string or JSON.
template <class T, std::size_t N>
const char* name_of(const std::array<std::pair<T, const char*>, N>& table, T value) {
    for (const auto& [v, n] : table)
        if (v == value) return n;
    return "";
}

// Compares characters and not pointers, since name is a string_view. Upper and lower case differ.
template <class T, std::size_t N>
std::optional<T> value_of(const std::array<std::pair<T, const char*>, N>& table, std::string_view name) {
    for (const auto& [v, n] : table)
        if (name == n) return v;
    return std::nullopt;
}

// With is_pointer this picks the JSON fields of an event in both parse_event and event_json, which
// keeps reading and writing alike.
bool is_key(Kind k) { return k == Kind::KeyDown || k == Kind::KeyUp || k == Kind::KeyTap; }
bool is_pointer(Kind k) {
    return k == Kind::PointerMove || k == Kind::PointerPress || k == Kind::PointerRelease || k == Kind::PointerTap;
}

// A failed entry: what was wrong, for "events[i]: ...".
struct bad_entry {
    std::string why;
};

double number(const json& j, const char* field) {
    if (!j.contains(field)) throw bad_entry{std::string("needs \"") + field + "\""};
    const json& v = j.at(field);
    if (!v.is_number()) throw bad_entry{std::string("\"") + field + "\" must be a number"};
    const double d = v.get<double>();
    // Written as "not inside the range" so that a NaN would fail as well. The bound keeps later
    // casts to int in range: 9999999 passes, 10000000 does not.
    if (!(d > -1e7 && d < 1e7)) throw bad_entry{std::string("\"") + field + "\" is out of range"};
    return d;
}

std::string text(const json& j, const char* field) {
    if (!j.contains(field) || !j.at(field).is_string())
        throw bad_entry{std::string("needs \"") + field + "\" as a text"};
    return j.at(field).get<std::string>();
}

InputEvent parse_event(const json& j) {
    if (!j.is_object()) throw bad_entry{"is not an object"};
    InputEvent e;
    // The tests run left to right, so the value is read only once it is known to be there and
    // whole. A frame written as 2.0 is refused, because the parser keeps it as a floating-point
    // number.
    if (!j.contains("frame") || !j.at("frame").is_number_integer() || j.at("frame").get<std::int64_t>() < 1)
        throw bad_entry{"needs \"frame\" as a whole number >= 1"};
    e.frame = j.at("frame").get<std::int64_t>();
    const std::string type = text(j, "type");
    const auto kind = value_of(kind_names, type);
    if (!kind) throw bad_entry{"unknown type \"" + type + "\""};
    e.kind = *kind;
    if (is_key(e.kind)) {
        const std::string k = text(j, "key");
        e.key = key_from_name(k);
        // None can stand for failure because key_from_name starts its search after it, so no name
        // leads to None as a real key.
        if (e.key == Key::None) throw bad_entry{"unknown key \"" + k + "\""};
    } else if (is_pointer(e.kind)) {
        e.x = number(j, "x");
        e.y = number(j, "y");
    } else if (e.kind == Kind::Wheel) {
        e.x = number(j, "amount");
    } else if (e.kind == Kind::Screen) {
        e.x = number(j, "width");
        e.y = number(j, "height");
        // The cast drops a fraction, so 640.5 becomes 640, no longer equals itself and is refused,
        // while 640.0 passes.
        if (e.x < 1 || e.y < 1 || e.x > 16384 || e.y > 16384 || e.x != static_cast<int>(e.x) || e.y != static_cast<int>(e.y))
            throw bad_entry{"\"width\" and \"height\" must be whole numbers 1..16384"};
    } else {  // touch
        // Whatever kind is left counts as a touch here and in event_json, so a new Kind needs its
        // own branch before this one in both.
        const double id = number(j, "id");
        if (id < 0 || id > 1000 || id != static_cast<int>(id)) throw bad_entry{"\"id\" must be a whole number 0..1000"};
        e.touch_id = static_cast<int>(id);
        const std::string p = text(j, "phase");
        const auto phase = value_of(phase_names, p);
        if (!phase) throw bad_entry{"unknown phase \"" + p + "\""};
        e.phase = *phase;
        e.x = number(j, "x");
        e.y = number(j, "y");
        // Optional, and false when left out; event_json writes it only when it is true.
        if (j.contains("tap")) {
            if (!j.at("tap").is_boolean()) throw bad_entry{"\"tap\" must be true or false"};
            e.tap = j.at("tap").get<bool>();
        }
    }
    return e;
}

json event_json(const InputEvent& e) {
    json j{{"frame", e.frame}, {"type", name_of(kind_names, e.kind)}};
    if (is_key(e.kind)) {
        j["key"] = key_name(e.key);
    } else if (is_pointer(e.kind)) {
        j["x"] = e.x;
        j["y"] = e.y;
    } else if (e.kind == Kind::Wheel) {
        j["amount"] = e.x;
    } else if (e.kind == Kind::Screen) {
        // The cast writes 1280 and not 1280.0.
        j["width"] = static_cast<int>(e.x);
        j["height"] = static_cast<int>(e.y);
    } else {
        j["id"] = e.touch_id;
        j["phase"] = name_of(phase_names, e.phase);
        j["x"] = e.x;
        j["y"] = e.y;
        if (e.tap) j["tap"] = true;
    }
    return j;
}

InputScriptLoad fail(std::string why) { return InputScriptLoad{std::nullopt, std::move(why)}; }
}  // namespace

// Letters, digits and F keys are worked out from their place in the enum, so those three runs in
// Key must stay unbroken and in order. Key::F3 is 2 after F1, and 2 + 1 gives "F3".
std::string key_name(Key k) {
    const int i = static_cast<int>(k);
    if (k >= Key::A && k <= Key::Z) return std::string(1, static_cast<char>('A' + (i - static_cast<int>(Key::A))));
    if (k >= Key::Num0 && k <= Key::Num9) return std::string(1, static_cast<char>('0' + (i - static_cast<int>(Key::Num0))));
    if (k >= Key::F1 && k <= Key::F12) {
        std::string f(1, 'F');
        f += std::to_string(i - static_cast<int>(Key::F1) + 1);
        return f;
    }
    // A key outside the three runs needs a row here, or its name is empty. Key::None has no row
    // and gives an empty text.
    static constexpr std::array<std::pair<Key, const char*>, 16> others{{
        {Key::Up, "Up"}, {Key::Down, "Down"}, {Key::Left, "Left"}, {Key::Right, "Right"},
        {Key::Space, "Space"}, {Key::Enter, "Return"}, {Key::Escape, "Escape"}, {Key::Backspace, "Backspace"},
        {Key::Tab, "Tab"}, {Key::LeftShift, "LeftShift"}, {Key::RightShift, "RightShift"},
        {Key::LeftCtrl, "LeftCtrl"}, {Key::RightCtrl, "RightCtrl"}, {Key::LeftAlt, "LeftAlt"},
        {Key::RightAlt, "RightAlt"}, {Key::PrintScreen, "PrintScreen"},
    }};
    return name_of(others, k);
}

// Searches through key_name's own results, so there is no second table to keep in step with it.
Key key_from_name(std::string_view name) {
    for (int i = static_cast<int>(Key::None) + 1; i < static_cast<int>(Key::Count); ++i)
        if (key_name(static_cast<Key>(i)) == name) return static_cast<Key>(i);
    return Key::None;
}

InputScriptLoad parse_input_script(std::string_view json_text) {
    // The false turns parse exceptions off: broken text gives a discarded value, which the next
    // line tests. As doc is const, [] may only be used on a field that is there, hence the
    // contains tests below.
    const json doc = json::parse(json_text, nullptr, false);
    if (doc.is_discarded()) return fail("is not JSON");
    if (!doc.is_object()) return fail("must be a JSON object with \"events\"");
    InputScript s;
    if (doc.contains("seed")) {
        // The parser keeps -1 as signed and 3.0 as floating-point, so both are refused, and a seed
        // above the signed 64-bit range still comes through whole.
        if (!doc["seed"].is_number_unsigned()) return fail("\"seed\" must be a whole number >= 0");
        s.seed = doc["seed"].get<std::uint64_t>();
    }
    if (doc.contains("scene")) {
        if (!doc["scene"].is_string()) return fail("\"scene\" must be a text");
        s.scene = doc["scene"].get<std::string>();
    }
    if (doc.contains("frame_times")) {
        const json& times = doc["frame_times"];
        if (!times.is_array()) return fail("\"frame_times\" must be a list of seconds");
        for (std::size_t i = 0; i < times.size(); ++i) {
            const json& t = times[i];
            if (!t.is_number() || !(t.get<double>() >= 0 && t.get<double>() <= 1))
                return fail("frame_times[" + std::to_string(i) + "]: must be seconds 0..1");
            s.frame_times.push_back(t.get<double>());
        }
    }
    // Needed even when there are frame times; an empty list will do.
    if (!doc.contains("events") || !doc["events"].is_array()) return fail("needs \"events\", a list");
    const json& events = doc["events"];
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Caught inside the loop, where the index is known. Loading stops at the first bad entry
        // and hands back no script.
        try {
            s.events.push_back(parse_event(events[i]));
        } catch (const bad_entry& b) {
            return fail("events[" + std::to_string(i) + "] " + events[i].dump() + ": " + b.why);
        }
    }
    // Stable, so a press listed before its release in the same frame stays before it.
    // InputPlayback walks the list once, forward, and inputs_left looks only at the last entry, so
    // both depend on this order.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    return InputScriptLoad{std::move(s), ""};
}

InputScriptLoad load_input_script(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return fail("cannot read the file");
    std::ostringstream text_in;
    // An empty file leaves an empty text, which is then reported as not being JSON.
    text_in << f.rdbuf();
    return parse_input_script(text_in.str());
}

std::string input_script_json(const InputScript& s) {
    json doc = json::object();
    // An unset seed and an empty scene are left out, which the parser reads back as the same. The
    // events are written even when there are none, because the parser demands the list.
    if (s.seed) doc["seed"] = *s.seed;
    if (!s.scene.empty()) doc["scene"] = s.scene;
    json events = json::array();
    for (const InputEvent& e : s.events) events.push_back(event_json(e));
    doc["events"] = std::move(events);
    doc["frame_times"] = s.frame_times;
    return doc.dump(1);
}

}  // namespace sl
