#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/input/input_state.hpp"
#include "race/held_flags.hpp"

namespace sl {

// A gamepad axis read as a button: held while the axis is past the threshold
// in the given direction.
enum class pad_axis : int { left_x, left_y, left_trigger, right_trigger };

// One line of the desktop mapping: a key, a pad button or a pad axis that
// holds a race control.
struct control_binding {
    enum class kind { key, pad_button, pad_axis };
    control target;
    kind source;
    Key key = Key::None;
    PadButton button = PadButton::A;
    pad_axis axis = pad_axis::left_x;
    float threshold = 0;  // signed: -0.4 holds while the axis is below -0.4

    static constexpr control_binding on_key(control c, Key k) { return {c, kind::key, k}; }
    static constexpr control_binding on_button(control c, PadButton b) { return {c, kind::pad_button, Key::None, b}; }
    static constexpr control_binding on_axis(control c, pad_axis a, float t) {
        return {c, kind::pad_axis, Key::None, PadButton::A, a, t};
    }

    bool held(const InputState& in) const;
    bool went_down(const InputState& in) const;  // keys and pad buttons; an axis never "goes down"
    // The same key, pad button, or pad axis in the same direction.
    bool same_input(const control_binding& o) const;
};

// The controls table: the default lines of keyboard and gamepad. Each
// action's first key and first pad line are the ones a player can rebind;
// its other lines work alongside while the action keeps its default key (or
// pad control) and no action is bound to them.
std::span<const control_binding> control_bindings();

// The race controls keys and pad controls drive (the shop's buttons are touch only).
inline constexpr int bound_control_count = static_cast<int>(control::pause) + 1;

// The name of an action in the profile keys ("attack" in "bind_attack_key").
const char* control_name(control c);

// The bound key and pad control of every action. current() is the one place
// every reader of keys and pad buttons goes through: the profile's
// "bind_<action>_key" and "bind_<action>_pad" (SDL's key and button names),
// with the table's defaults for rows that are missing, name a key SDL does
// not know, or bind one key or pad control twice (one log line).
class control_map {
public:
    static control_map defaults();
    static control_map from_profile();
    static const control_map& current();

    // c is one of the bound controls.
    Key key(control c) const { return keys_[index(c)]; }
    const control_binding& pad(control c) const { return pads_[index(c)]; }

    bool held(const InputState& in, control c) const;
    std::array<bool, control_count> held_all(const InputState& in) const;
    bool went_down(const InputState& in, control c) const;

    // The row's keys as shown to the player: "Up / W", "F".
    std::string key_text(control c) const;
    // The bound pad line (button or axis direction) and its default alternates.
    std::vector<control_binding> pad_lines(control c) const;

    // Rebinding: an input bound to another action swaps places with this
    // action's old one, so no action is left unbound and no input drives two.
    // Each stores the whole map in the profile.
    static void bind_key(control c, Key k);
    static void bind_pad(control c, const control_binding& pad);
    static void reset();  // the table's defaults, stored

    void store() const;
    bool operator==(const control_map& o) const;

private:
    static std::size_t index(control c) { return static_cast<std::size_t>(c); }
    // The lines that hold c now: the bound ones and the free default alternates.
    std::vector<control_binding> lines(control c) const;
    // Visits those lines in order until visit returns true; whether one did.
    template <class Visit>
    bool any_line(control c, Visit visit) const;
    bool key_bound(Key k) const;
    bool pad_bound(const control_binding& pad) const;
    // Makes the lines of every control once, for current()'s many queries.
    void keep_lines();

    std::array<Key, bound_control_count> keys_{};
    std::array<control_binding, bound_control_count> pads_{};
    std::optional<std::array<std::vector<control_binding>, bound_control_count>> kept_lines_;
};

// Whether a key or pad button bound to this control went down in this frame.
bool control_went_down(const InputState& in, control c);

// The controls the keys and the gamepad hold in this input state.
std::array<bool, control_count> device_controls(const InputState& in);

// SDL's names of a pad line: "a", "dpleft", "righttrigger", "-leftx".
std::string pad_line_name(const control_binding& pad);

}  // namespace sl
