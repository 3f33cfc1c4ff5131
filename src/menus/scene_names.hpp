#pragma once

namespace sl::scene_names {

// The scenes the menus lead to.
inline constexpr const char* splash = "scene_splash";
inline constexpr const char* base = "scene_base";
inline constexpr const char* missions = "scene_missions";
inline constexpr const char* statistics = "scene_statistics";

}  // namespace sl::scene_names
