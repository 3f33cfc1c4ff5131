/*
 * Reads a rival's driving settings from its JSON, checks them, and puts them on the enemy_s script
 * added to the car. One table holds the key, target field, range and need of each setting, and
 * both the unknown-key check and the reading loop run over it. A new setting needs a row there and
 * a line in apply, which copies the values by hand.
 */
#include "opponents/enemy_settings.hpp"

#include "content/car_body_style.hpp"
#include "content/car_builder.hpp"
#include "content/json_reader.hpp"
#include "content/track_data.hpp"
#include "opponents/enemy_s.hpp"
#include "platform/core/object.hpp"

namespace sl {
namespace {
struct setting {
    const char* key;
    float enemy_settings::*field;
    JsonRange range;
    bool required;
};

// Before the set-up's scaling: top speed per fixed step x 0.6175, acceleration x 0.7.
const setting settings_table[] = {
    {"max_car_speed", &enemy_settings::max_car_speed, {0.3, 2.5}, true},
    {"acceleration", &enemy_settings::acceleration, {0.0005, 0.05}, true},
    {"speed_correction", &enemy_settings::speed_correction, {0, 0.5}, true},
    {"skid_balance", &enemy_settings::skid_balance, {0.01, 1}, false},
};

std::string known_keys() {
    std::string out;
    for (const setting& s : settings_table) out += (out.empty() ? "" : ", ") + std::string(s.key);
    return out;
}
}  // namespace

// Keys are checked against the table before values are read, so a misspelt optional key is
// reported instead of quietly leaving its default in place.
enemy_settings enemy_settings::read(const nlohmann::json& settings, const JsonReader& r, const std::string& path) {
    r.expect_object(settings, path);
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        bool known = false;
        for (const setting& s : settings_table) known = known || it.key() == s.key;
        if (!known) r.reject(JsonReader::join(path, it.key()), "one of the settings " + known_keys());
    }
    enemy_settings out;
    // For an optional key the field's present value in the fresh enemy_settings is passed as the
    // fallback, so the default lives in that struct and not in the table.
    for (const setting& s : settings_table)
        out.*s.field = s.required ? r.number(settings, path, s.key, s.range)
                                  : r.number_or(settings, path, s.key, out.*s.field, s.range);
    return out;
}

void enemy_settings::apply(enemy_s& e) const {
    e.max_car_speed = max_car_speed;
    e.acceleration = acceleration;
    e.speed_correction = speed_correction;
    e.skid_balance = skid_balance;
}

std::string enemy_settings::path_of(std::size_t index) {
    return JsonReader::join(JsonReader::index("rivals", index), "settings");
}

enemy_s& enemy_settings::attach(Object& car, const RivalSpec& rival, const std::string& file, std::size_t index) {
    // Read before the script is added, so settings that make read throw leave the car without a
    // half-filled enemy_s.
    const enemy_settings values = read(rival.settings, JsonReader(file), path_of(index));
    auto& e = car.add<enemy_s>();
    e.driver_name = rival.driver;
    e.car_mesh_number = rival.body;
    e.my_cannon = rival.weapon;
    // Added in body-number order, the same numbering that car_mesh_number takes from rival.body.
    for (int k = 0; k < CarBodyCatalog::rival_bodies; ++k) e.meshes.emplace_back(car.child(CarBuilder::variant_name(k)));
    e.rot_obj = Template("rot_obj");
    values.apply(e);
    return e;
}

}  // namespace sl
