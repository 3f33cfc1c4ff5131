/*
 * Keeps one row of flags per input source and reports a control as held when at least one row has
 * it on. A snapshot copies these answers, so later writes do not reach it.
 */
#include "race/held_flags.hpp"

namespace sl {

bool held_flags::held(control c) {
    for (const auto& source : flags_)
        if (source[static_cast<int>(c)]) return true;
    return false;
}

held_controls held_flags::snapshot() {
    held_controls out;
    for (int c = 0; c < control_count; ++c) out.on[static_cast<std::size_t>(c)] = held(static_cast<control>(c));
    return out;
}

bool& held_flags::flag(input_source s, control c) { return flags_[static_cast<int>(s)][static_cast<int>(c)]; }

void held_flags::clear(input_source s) { flags_[static_cast<int>(s)].fill(false); }

void held_flags::clear_all() {
    for (auto& source : flags_) source.fill(false);
}

}  // namespace sl
