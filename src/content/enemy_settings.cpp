/*
 * Reads a rival's driving and fighting values from JSON and sets up the enemy_s script on its car.
 * Two tables tie each JSON key to a member, and reading, key checking and the error text all walk
 * them. attach() is the whole path: it reads the settings, adds the component, fills in the
 * rival's identity, meshes and templates, and finally applies the values.
 */
#include "content/enemy_settings.hpp"

#include "content/car_body_style.hpp"
#include "content/car_builder.hpp"
#include "content/json_reader.hpp"
#include "content/track_data.hpp"
#include "content/weapon_template_names.hpp"
#include "opponents/enemy_s.hpp"
#include "platform/core/object.hpp"

namespace sl {
namespace {
struct setting {
    const char* key;
    // A pointer to member, so one loop can fill every float. A new setting needs a row in the
    // table and a line in apply(), which copies the members by hand.
    float enemy_settings::*field;
    JsonRange range;
    bool required;
};

// Booleans have no range and are always optional, hence a table of their own.
struct flag {
    const char* key;
    bool enemy_settings::*field;
};

// Before the set-up's scaling: top speed per fixed step x 0.6175, acceleration x 0.7.
// The armour divides every hit, so it can never be 0.
const setting settings_table[] = {
    {"max_car_speed", &enemy_settings::max_car_speed, {0.3, 2.5}, true},
    {"acceleration", &enemy_settings::acceleration, {0.0005, 0.05}, true},
    {"speed_correction", &enemy_settings::speed_correction, {0, 0.5}, true},
    {"skid_balance", &enemy_settings::skid_balance, {0.01, 1}, false},
    {"my_armor", &enemy_settings::my_armor, {0.1, 10}, false},
    {"shot_rel", &enemy_settings::shot_rel, {0, 2000}, false},
    {"player_is_target_random", &enemy_settings::player_is_target_random, {0, 1}, false},
};

const flag flags_table[] = {
    {"attack_only_player", &enemy_settings::attack_only_player},
};

std::string known_keys() {
    std::string out;
    for (const setting& s : settings_table) out += (out.empty() ? "" : ", ") + std::string(s.key);
    // Each flag is preceded by a comma without a test, which relies on settings_table having at
    // least one row.
    for (const flag& f : flags_table) out += ", " + std::string(f.key);
    return out;
}

bool is_known(const std::string& key) {
    for (const setting& s : settings_table)
        if (key == s.key) return true;
    for (const flag& f : flags_table)
        if (key == f.key) return true;
    return false;
}
}  // namespace

enemy_settings enemy_settings::read(const nlohmann::json& settings, const JsonReader& r, const std::string& path) {
    r.expect_object(settings, path);
    // Unknown keys are rejected before anything is read. Otherwise a misspelt optional key would
    // go unnoticed and its default would be used.
    for (auto it = settings.begin(); it != settings.end(); ++it)
        if (!is_known(it.key())) r.reject(JsonReader::join(path, it.key()), "one of the settings " + known_keys());
    enemy_settings out;
    // For an optional key the member's own initial value is passed as the fallback, so defaults
    // live in the struct and not in the table.
    for (const setting& s : settings_table)
        out.*s.field = s.required ? r.number(settings, path, s.key, s.range)
                                  : r.number_or(settings, path, s.key, out.*s.field, s.range);
    for (const flag& f : flags_table) {
        const auto it = settings.find(f.key);
        // An absent flag keeps the struct's default; one that is present must be a real boolean,
        // so 0 or 1 is refused.
        if (it == settings.end()) continue;
        if (!it->is_boolean()) r.fail(JsonReader::join(path, f.key), "true or false", &*it);
        out.*f.field = it->get<bool>();
    }
    return out;
}

void enemy_settings::apply(enemy_s& e) const {
    e.max_car_speed = max_car_speed;
    e.acceleration = acceleration;
    e.speed_correction = speed_correction;
    e.skid_balance = skid_balance;
    e.my_armor = my_armor;
    e.shot_rel = shot_rel;
    e.player_is_target_random = player_is_target_random;
    e.attack_only_player = attack_only_player;
}

// Names the place in the file for error messages, so a bad value can be traced to the rival it
// belongs to.
std::string enemy_settings::path_of(std::size_t index) {
    return JsonReader::join(JsonReader::index("rivals", index), "settings");
}

enemy_s& enemy_settings::attach(Object& car, const RivalSpec& rival, const std::string& file, std::size_t index) {
    // Read before the component is added, so an exception over bad settings leaves the car without
    // a half-filled enemy_s.
    const enemy_settings values = read(rival.settings, JsonReader(file), path_of(index));
    auto& e = car.add<enemy_s>();
    e.driver_name = rival.driver;
    e.car_mesh_number = rival.body;
    e.my_cannon = rival.weapon;
    // Looks the body variants up by name among the car's children, so they must exist before this
    // runs. They are added in order, which puts variant k at meshes[k].
    for (int k = 0; k < CarBodyCatalog::rival_bodies; ++k) e.meshes.emplace_back(car.child(CarBuilder::variant_name(k)));
    e.rot_obj = Template("rot_obj");
    // Gathers the five separate fields so the loop can index them. weapon_templates::kinds must
    // therefore not exceed 5. Template names count from 1: k = 0 fills bullet1 with bullet(1).
    Template* projectiles[] = {&e.bullet1, &e.bullet2, &e.bullet3, &e.bullet4, &e.bullet5};
    for (int k = 0; k < weapon_templates::kinds; ++k) {
        *projectiles[k] = Template(weapon_templates::bullet(k + 1));
        e.bullets_flash[static_cast<std::size_t>(k)] = Template(weapon_templates::bullet_flash(k + 1));
        e.sound_weapon[static_cast<std::size_t>(k)] = Template(weapon_templates::sound_weapon(k + 1));
    }
    e.sound_car_exp = Template(weapon_templates::sound_car_exp);
    e.end = Template("enemy_car_end");
    e.big_exp = Template(weapon_templates::big_exp);
    values.apply(e);
    return e;
}

}  // namespace sl
