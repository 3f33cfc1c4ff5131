/*
 * Turns key and gamepad state into race controls. A constant table holds the default lines;
 * from_profile() lays the player's stored names over the first key and first pad line of each
 * action and settles duplicates. current() keeps one shared map, rereads it when the stored texts
 * change and has its lines worked out ahead, and the held and pressed queries walk those lines
 * through any_line(). Rebinding changes a copy and stores it in the profile, so the shared map
 * takes it up when current() next sees new texts.
 */
#include "race/control_bindings.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "platform/core/log.hpp"
#include "platform/input/sdl_names.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {
namespace {
using b = control_binding;
// A trigger counts as held above 0.3, a stick beyond 0.4 either way. Lines read back from the
// profile get these values too, since a stored name holds no threshold.
constexpr float trigger_on = 0.3f;
constexpr float stick_on = 0.4f;

// Order matters within an action: first_line() takes the first key and the first button or axis as
// the default. For accelerate those are Up and the right trigger, with W and A as alternates, so
// moving a line can change the shipped binding.
constexpr std::array table{
    b::on_key(control::accelerate, Key::Up),
    b::on_key(control::accelerate, Key::W),
    b::on_axis(control::accelerate, pad_axis::right_trigger, trigger_on),
    b::on_button(control::accelerate, PadButton::A),
    b::on_key(control::reverse, Key::Down),
    b::on_key(control::reverse, Key::S),
    b::on_axis(control::reverse, pad_axis::left_trigger, trigger_on),
    b::on_button(control::reverse, PadButton::B),
    b::on_key(control::left, Key::Left),
    b::on_key(control::left, Key::A),
    b::on_axis(control::left, pad_axis::left_x, -stick_on),
    b::on_button(control::left, PadButton::DpadLeft),
    b::on_key(control::right, Key::Right),
    b::on_key(control::right, Key::D),
    b::on_axis(control::right, pad_axis::left_x, stick_on),
    b::on_button(control::right, PadButton::DpadRight),
    b::on_key(control::attack, Key::Space),
    b::on_button(control::attack, PadButton::X),
    b::on_key(control::nitro, Key::LeftShift),
    b::on_key(control::nitro, Key::RightShift),
    b::on_button(control::nitro, PadButton::Y),
    b::on_button(control::nitro, PadButton::LeftShoulder),
    b::on_button(control::nitro, PadButton::RightShoulder),
    b::on_key(control::camera, Key::C),
    b::on_button(control::camera, PadButton::Back),
    b::on_key(control::pause, Key::Escape),
    b::on_button(control::pause, PadButton::Start),
};

// Indexed by the control's value, so the order has to follow the enum. The texts become part of
// the profile keys; renaming one would cut players off from the binding they stored.
constexpr std::array<const char*, bound_control_count> names{"accelerate", "reverse", "left",   "right",
                                                       "attack",     "nitro",   "camera", "pause"};

struct axis_name {
    pad_axis axis;
    const char* name;  // SDL's
};
constexpr std::array axis_names{axis_name{pad_axis::left_x, "leftx"}, axis_name{pad_axis::left_y, "lefty"},
                                axis_name{pad_axis::left_trigger, "lefttrigger"},
                                axis_name{pad_axis::right_trigger, "righttrigger"}};

float axis_value(const GamepadState& pad, pad_axis a) {
    switch (a) {
        case pad_axis::left_x: return pad.left_x;
        case pad_axis::left_y: return pad.left_y;
        case pad_axis::left_trigger: return pad.left_trigger;
        case pad_axis::right_trigger: return pad.right_trigger;
    }
    return 0;
}

bool is_trigger(pad_axis a) { return a == pad_axis::left_trigger || a == pad_axis::right_trigger; }

const control_binding& first_line(control c, bool key) {
    for (const control_binding& line : table)
        if (line.target == c && (line.source == control_binding::kind::key) == key) return line;
    return table.front();  // every action has both in the table
}

std::string key_setting(control c) { return std::string("bind_") + control_name(c) + "_key"; }
std::string pad_setting(control c) { return std::string("bind_") + control_name(c) + "_pad"; }

// A stored pad name as a line of action c; nothing when it is no name SDL knows.
std::optional<control_binding> pad_from_name(control c, const std::string& name) {
    if (auto button = sdl_pad_button_from_name(name)) return control_binding::on_button(c, *button);
    const bool sign = !name.empty() && (name[0] == '-' || name[0] == '+');
    const std::string bare = sign ? name.substr(1) : name;
    for (const axis_name& a : axis_names) {
        // Skips a stick without a sign and a trigger with one. "-leftx" loses its sign, matches
        // left_x and gives a threshold of -0.4; plain "leftx" gives nothing, as it names no
        // direction.
        if (bare != a.name || sign == is_trigger(a.axis)) continue;
        const float on = is_trigger(a.axis) ? trigger_on : stick_on;
        return control_binding::on_axis(c, a.axis, name[0] == '-' ? -on : on);
    }
    return std::nullopt;
}

// The stored texts the current map was read from.
std::array<std::string, 2 * bound_control_count> stored_texts() {
    std::array<std::string, 2 * bound_control_count> out;
    for (int k = 0; k < bound_control_count; ++k) {
        // Control k fills slots 2k and 2k + 1, key then pad, so attack, number 4, uses 8 and 9.
        // current() compares the whole array.
        out[static_cast<std::size_t>(2 * k)] = profile().get_text(key_setting(static_cast<control>(k)));
        out[static_cast<std::size_t>(2 * k + 1)] = profile().get_text(pad_setting(static_cast<control>(k)));
    }
    return out;
}
}  // namespace

const char* control_name(control c) { return names[static_cast<std::size_t>(c)]; }

bool control_binding::held(const InputState& in) const {
    switch (source) {
        case kind::key: return in.held(key);
        case kind::pad_button: return in.pad.connected && in.pad.pressed(button);
        case kind::pad_axis: {
            if (!in.pad.connected) return false;
            const float v = axis_value(in.pad, axis);
            // The sign of the threshold picks the direction, and the comparison is strict: a
            // left_x of -0.5 holds the -0.4 line, exactly -0.4 does not.
            return threshold < 0 ? v < threshold : v > threshold;
        }
    }
    return false;
}

bool control_binding::went_down(const InputState& in) const {
    if (source == kind::key) return in.down(key);
    return source == kind::pad_button && in.pad.connected && in.pad.down(button);
}

// The target is left out, so lines of different actions can be compared.
bool control_binding::same_input(const control_binding& o) const {
    if (source != o.source) return false;
    switch (source) {
        case kind::key: return key == o.key;
        case kind::pad_button: return button == o.button;
        // Of the threshold only the sign counts: -0.4 and -0.7 on one axis are the same input,
        // -0.4 and 0.4 are two.
        case kind::pad_axis: return axis == o.axis && (threshold < 0) == (o.threshold < 0);
    }
    return false;
}

std::string pad_line_name(const control_binding& pad) {
    if (pad.source == control_binding::kind::pad_button) return sdl_pad_button_name(pad.button);
    for (const axis_name& a : axis_names) {
        if (a.axis != pad.axis) continue;
        std::string name = a.name;
        // The counterpart of pad_from_name(): a stick needs its sign written, or the stored name
        // could not be read back.
        if (!is_trigger(a.axis)) name.insert(name.begin(), pad.threshold < 0 ? '-' : '+');
        return name;
    }
    return "";
}

std::span<const control_binding> control_bindings() { return table; }

control_map control_map::defaults() {
    control_map m;
    for (int k = 0; k < bound_control_count; ++k) {
        const auto c = static_cast<control>(k);
        m.keys_[index(c)] = first_line(c, true).key;
        m.pads_[index(c)] = first_line(c, false);
    }
    return m;
}

namespace {
// The shipped bindings, made once for every query that compares against them.
const control_map& shipped_map() {
    static const control_map map = control_map::defaults();
    return map;
}
}  // namespace

// Starts from the defaults and replaces a row only when its stored name can be read. An empty text
// keeps the default without a log entry; an unknown name keeps it and is listed in the error.
control_map control_map::from_profile() {
    const control_map& fallback = shipped_map();
    control_map m = fallback;
    std::vector<std::string> bad;
    for (int k = 0; k < bound_control_count; ++k) {
        const auto c = static_cast<control>(k);
        const std::string key_text = profile().get_text(key_setting(c));
        if (!key_text.empty()) {
            const Key key = sdl_key_from_name(key_text);
            if (key == Key::None)
                bad.push_back(key_setting(c) + " \"" + key_text + "\"");
            else
                m.keys_[index(c)] = key;
        }
        const std::string pad_text = profile().get_text(pad_setting(c));
        if (!pad_text.empty()) {
            if (auto pad = pad_from_name(c, pad_text))
                m.pads_[index(c)] = *pad;
            else
                bad.push_back(pad_setting(c) + " \"" + pad_text + "\"");
        }
    }
    // Rows that share a key or pad control go back to their defaults, until none do.
    for (bool again = true; again;) {
        // Putting a row back can create a new clash, so passes repeat. With attack stored as C and
        // nitro as Space, the first pass returns attack to Space because camera has C; the second
        // finds nitro on Space as well and returns it to its default. A row only ever moves to its
        // default and is left alone once there, so the loop ends.
        again = false;
        for (std::size_t i = 0; i < bound_control_count; ++i)
            for (std::size_t j = i + 1; j < bound_control_count; ++j) {
                const bool keys = m.keys_[i] == m.keys_[j];
                const bool pads = m.pads_[i].same_input(m.pads_[j]);
                if (!keys && !pads) continue;
                for (std::size_t row : {i, j}) {
                    const auto c = static_cast<control>(row);
                    if (keys && m.keys_[row] != fallback.keys_[row]) {
                        m.keys_[row] = fallback.keys_[row];
                        bad.push_back(key_setting(c) + " (twice)");
                        again = true;
                    }
                    if (pads && !m.pads_[row].same_input(fallback.pads_[row])) {
                        m.pads_[row] = fallback.pads_[row];
                        bad.push_back(pad_setting(c) + " (twice)");
                        again = true;
                    }
                }
            }
    }
    if (!bad.empty()) {
        std::string line = "controls: default bindings used for";
        for (const std::string& b : bad) line += " " + b;
        Log::error(line);
    }
    return m;
}

// Returns the one shared map, whose contents change in place on a reread, so a kept reference
// shows the new bindings. Until a profile has been read it holds the defaults.
const control_map& control_map::current() {
    static control_map map = [] {
        control_map m = defaults();
        m.keep_lines();
        return m;
    }();
    static std::array<std::string, 2 * bound_control_count> read_from{};
    static bool read = false;
    static std::uint64_t checked_at = 0;  // the profile's revision when last compared
    if (!has_profile()) return map;
    // Two checks keep queries cheap: an unchanged revision ends here, and a new revision caused by
    // some other setting costs only the text comparison. The read flag makes the first read happen
    // even if the revision is still 0.
    if (read && profile().revision() == checked_at) return map;
    checked_at = profile().revision();
    auto texts = stored_texts();
    if (!read || texts != read_from) {
        map = from_profile();
        map.keep_lines();
        read_from = std::move(texts);
        read = true;
    }
    return map;
}

bool control_map::key_bound(Key k) const { return std::find(keys_.begin(), keys_.end(), k) != keys_.end(); }

bool control_map::pad_bound(const control_binding& pad) const {
    return std::any_of(pads_.begin(), pads_.end(), [&](const control_binding& p) { return p.same_input(pad); });
}

// Goes through the bound key, the bound pad control, then the table's alternates. Keys and pad are
// judged apart: with accelerate on its default Up, W works too unless an action is bound to W;
// with accelerate on F, neither Up nor W does, while the pad alternates are unaffected. Controls
// past the bound ones have no rows and give false.
template <class Visit>
bool control_map::any_line(control c, Visit visit) const {
    if (index(c) >= bound_control_count) return false;
    // The kept lines are a snapshot and win over keys_ and pads_, so code that changes those has
    // to drop the snapshot as well.
    if (kept_lines_) return std::ranges::any_of((*kept_lines_)[index(c)], visit);
    if (visit(control_binding::on_key(c, key(c))) || visit(pad(c))) return true;
    const control_map& fallback = shipped_map();
    const bool default_key = key(c) == fallback.key(c);
    const bool default_pad = pad(c).same_input(fallback.pad(c));
    for (const control_binding& line : table) {
        if (line.target != c) continue;
        if (line.source == control_binding::kind::key) {
            if (default_key && line.key != key(c) && !key_bound(line.key) && visit(line)) return true;
        } else if (default_pad && !line.same_input(pad(c)) && !pad_bound(line) && visit(line)) {
            return true;
        }
    }
    return false;
}

std::vector<control_binding> control_map::lines(control c) const {
    std::vector<control_binding> out;
    any_line(c, [&](const control_binding& l) {
        out.push_back(l);
        return false;
    });
    return out;
}

void control_map::keep_lines() {
    kept_lines_.reset();  // the lines come from the table walk
    // Collected in a local first: kept_lines_ has to stay empty while lines() runs, or later
    // controls would be read from the unfinished snapshot.
    std::array<std::vector<control_binding>, bound_control_count> kept;
    for (int k = 0; k < bound_control_count; ++k) kept[static_cast<std::size_t>(k)] = lines(static_cast<control>(k));
    kept_lines_ = std::move(kept);
}

bool control_map::held(const InputState& in, control c) const {
    return any_line(c, [&](const control_binding& l) { return l.held(in); });
}

std::array<bool, control_count> control_map::held_all(const InputState& in) const {
    std::array<bool, control_count> out{};
    for (int k = 0; k < bound_control_count; ++k) out[static_cast<std::size_t>(k)] = held(in, static_cast<control>(k));
    return out;
}

bool control_map::went_down(const InputState& in, control c) const {
    return any_line(c, [&](const control_binding& l) { return l.went_down(in); });
}

std::string control_map::key_text(control c) const {
    std::string out;
    for (const control_binding& line : lines(c))
        if (line.source == control_binding::kind::key) out += (out.empty() ? "" : " / ") + sdl_key_name(line.key);
    return out;
}

std::vector<control_binding> control_map::pad_lines(control c) const {
    std::vector<control_binding> out;
    for (const control_binding& line : lines(c))
        if (line.source != control_binding::kind::key) out.push_back(line);
    return out;
}

// Writes every row, also those still on their default, as one batch. A pad line goes out by name
// alone, so a caller's own threshold is not kept and comes back as 0.3 or 0.4.
void control_map::store() const {
    ProfileStore& p = profile();
    p.begin_batch();
    for (int k = 0; k < bound_control_count; ++k) {
        const auto c = static_cast<control>(k);
        p.set_text(key_setting(c), sdl_key_name(key(c)));
        p.set_text(pad_setting(c), pad_line_name(pad(c)));
    }
    p.commit_batch();
}

void control_map::bind_key(control c, Key k) {
    if (index(c) >= bound_control_count || k == Key::None) return;
    control_map m = current();
    m.kept_lines_.reset();  // changed below
    // Has to run before c takes k, because it hands over c's old key. From the defaults, binding
    // attack to C gives camera Space; binding attack to W changes no other row, but W stops being
    // an alternate of accelerate.
    for (Key& other : m.keys_)
        if (other == k) other = m.keys_[index(c)];
    m.keys_[index(c)] = k;
    m.store();
}

void control_map::bind_pad(control c, const control_binding& pad) {
    if (index(c) >= bound_control_count || pad.source == control_binding::kind::key) return;
    control_map m = current();
    m.kept_lines_.reset();  // changed below
    control_binding line = pad;
    line.target = c;
    for (std::size_t row = 0; row < bound_control_count; ++row)
        if (m.pads_[row].same_input(line)) {
            m.pads_[row] = m.pads_[index(c)];
            // The line swapped in came from c's row and still names c.
            m.pads_[row].target = static_cast<control>(row);
        }
    m.pads_[index(c)] = line;
    m.store();
}

void control_map::reset() { defaults().store(); }

bool control_map::operator==(const control_map& o) const {
    for (std::size_t row = 0; row < bound_control_count; ++row)
        if (keys_[row] != o.keys_[row] || !pads_[row].same_input(o.pads_[row])) return false;
    return true;
}

bool control_went_down(const InputState& in, control c) { return control_map::current().went_down(in, c); }

std::array<bool, control_count> device_controls(const InputState& in) { return control_map::current().held_all(in); }

}  // namespace sl
