#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace sl {

class JsonReader;
class Object;
class enemy_s;
struct RivalSpec;

// The driving and combat settings of one opponent as its track file gives
// them (the "settings" object of a rival): what makes the events differ in
// strength.
struct enemy_settings {
    float max_car_speed = 1;
    float acceleration = 0.005f;
    float speed_correction = 0;
    float skid_balance = 0.1f;
    float my_armor = 1;
    float shot_rel = 200;
    float player_is_target_random = 0.3f;
    bool attack_only_player = false;

    // Reads the settings object at `path`; a missing, unknown or out-of-range
    // setting throws ContentError naming the file and the field.
    static enemy_settings read(const nlohmann::json& settings, const JsonReader& r, const std::string& path);

    // The settings object of rival `index` in a track file.
    static std::string path_of(std::size_t index);

    // Puts the opponent script on a car the track builder made from rival
    // `index` of the track file `file`, with the car's body variants, turret
    // and the weapon, explosion and wreck templates.
    static enemy_s& attach(Object& car, const RivalSpec& rival, const std::string& file, std::size_t index);

    void apply(enemy_s& e) const;
};

}  // namespace sl
