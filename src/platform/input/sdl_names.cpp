/*
 * Translates keys and pad buttons to and from SDL's text names. Keys pass through key_for_scancode
 * in both directions, so a name and its key rest on the same mapping; buttons pass through one
 * table indexed by PadButton. What has no match comes back as an empty string, Key::None or
 * nullopt.
 */
#include "platform/input/sdl_names.hpp"

#include <SDL.h>

#include "platform/input/sdl_input_system.hpp"

namespace sl {
namespace {
// Entry i belongs to the PadButton with value i, since the lookups cast between the two. The
// assert below checks the count but not the order.
constexpr SDL_GameControllerButton pad_buttons[] = {
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,         SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,  SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};
static_assert(std::size(pad_buttons) == static_cast<std::size_t>(PadButton::Count), "one SDL button per PadButton");
}  // namespace

std::string sdl_key_name(Key k) {
    if (k == Key::None) return "";
    // If several scancodes map to one key, the lowest gives the name.
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const auto sc = static_cast<SDL_Scancode>(code);
        if (key_for_scancode(sc) == k) return SDL_GetScancodeName(sc);
    }
    return "";
}

Key sdl_key_from_name(std::string_view name) {
    if (name.empty()) return Key::None;
    // The copy adds the terminating zero that a string_view need not have.
    const SDL_Scancode sc = SDL_GetScancodeFromName(std::string(name).c_str());
    return sc == SDL_SCANCODE_UNKNOWN ? Key::None : key_for_scancode(sc);
}

std::string sdl_pad_button_name(PadButton b) {
    const auto index = static_cast<std::size_t>(b);
    if (index >= std::size(pad_buttons)) return "";
    const char* name = SDL_GameControllerGetStringForButton(pad_buttons[index]);
    return name ? name : "";
}

std::optional<PadButton> sdl_pad_button_from_name(std::string_view name) {
    if (name.empty()) return std::nullopt;
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
    // A button SDL knows but the table lacks ends as nullopt, just like an unknown name.
    for (std::size_t i = 0; i < std::size(pad_buttons); ++i)
        if (pad_buttons[i] == b) return static_cast<PadButton>(i);
    return std::nullopt;
}

}  // namespace sl
