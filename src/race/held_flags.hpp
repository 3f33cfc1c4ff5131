#pragma once
#include <array>

namespace sl {

// The controls of the hold buttons: the race's, which the car and the race
// scripts read, then the car shop's (previous car, next car, buy).
enum class control : int { accelerate, reverse, left, right, attack, nitro, camera, pause, shop_left, shop_right, shop_buy };
inline constexpr int control_count = 11;

// Who holds a control. Each source keeps its own flags, so keys going up
// never clear what a finger holds, and the other way round.
enum class input_source : int { touch, device, autopilot };
inline constexpr int input_source_count = 3;

// The controls held at one moment: what a script reads during one step,
// however the flags change while the step runs.
struct held_controls {
    std::array<bool, control_count> on{};
    bool operator[](control c) const { return on[static_cast<std::size_t>(c)]; }
    bool steering() const { return (*this)[control::left] || (*this)[control::right]; }
};

// The class-wide held flags: one plain set per source, alive for the whole
// run. A control is held while any source holds it; the car never asks which.
class held_flags {
public:
    static bool held(control c);
    static held_controls snapshot();
    static bool& flag(input_source s, control c);
    static void set(input_source s, control c, bool on) { flag(s, c) = on; }
    static void clear(input_source s);
    static void clear_all();

private:
    static inline std::array<std::array<bool, control_count>, input_source_count> flags_{};
};

}  // namespace sl
