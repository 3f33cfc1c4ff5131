#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/input_state.hpp"

namespace sl {

// SDL's own names of keys ("Space", "Left Shift", "F") and game controller
// buttons ("a", "leftshoulder", "dpleft"), so stored settings read plainly.
// Need no SDL start-up.
std::string sdl_key_name(Key k);
Key sdl_key_from_name(std::string_view name);  // Key::None for a name SDL or the game does not know
std::string sdl_pad_button_name(PadButton b);
std::optional<PadButton> sdl_pad_button_from_name(std::string_view name);

}  // namespace sl
