/*
 * Keeps the template names in one place, so the code that registers a template and the scripts
 * that ask for it use the same key. A mistyped constant fails to compile, where a mistyped string
 * would not.
 */
#pragma once

namespace sl::race_templates {

// The templates the race scripts create, by name.
inline constexpr const char* countdown = "race_countdown";
inline constexpr const char* black_border = "race_black_border";
inline constexpr const char* options_set = "race_options_set";
inline constexpr const char* skidmark_point = "race_skidmark_point";
inline constexpr const char* skid_trail = "race_skid_trail";
inline constexpr const char* wheel_smoke = "race_wheel_smoke";
inline constexpr const char* fallen_smoke = "race_fallen_smoke";
inline constexpr const char* flare = "race_flare";
inline constexpr const char* sound_fall = "race_sound_fall";
inline constexpr const char* sound_nitro = "race_sound_nitro";
inline constexpr const char* sound_back = "race_sound_back";
inline constexpr const char* sound_collision = "race_sound_collision";
// The countdown plays this for its first three signals and sound_start for the fourth.
inline constexpr const char* sound_countdown = "race_sound_countdown";
inline constexpr const char* sound_start = "race_sound_start";
inline constexpr const char* sound_barrel = "race_sound_barrel";

}  // namespace sl::race_templates
