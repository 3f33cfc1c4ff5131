#pragma once
#include <string>

namespace sl::weapon_templates {

// Per weapon kind 1..5: the projectile, the muzzle flash, the firing sound
// and the impact a hit leaves.
inline std::string bullet(int kind) { return std::string("bullet") + std::to_string(kind); }
inline std::string bullet_flash(int kind) { return std::string("bullet_flash") + std::to_string(kind); }
inline std::string sound_weapon(int kind) { return std::string("sound_weapon") + std::to_string(kind); }
inline std::string bullet_exp(int kind) { return std::string("bullet_exp") + std::to_string(kind); }

// A car's explosion, its burning and lying pieces, and their sounds.
inline constexpr const char* big_exp = "big_exp";
inline constexpr const char* burned_piece = "burned_piece";
inline constexpr const char* burned_piece2 = "burned_piece2";
inline constexpr const char* sound_car_exp = "sound_car_exp";
inline constexpr const char* sound_shocker_ef = "sound_shocker_ef";
// A barrel going off.
inline constexpr const char* barrel_exp = "barrel_exp";

inline constexpr int kinds = 5;

}  // namespace sl::weapon_templates
