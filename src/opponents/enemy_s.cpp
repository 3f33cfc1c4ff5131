/*
 * Sets up an opponent and schedules its fixed steps. start prepares settings, look and targets,
 * and the second fixed step finds the wheels and weapon parts. Once the start_race_now message has
 * come, racing_step calls the driving and combat operations in a fixed order, and they pass
 * results on through shared members. Health lost through messages leads to destruction only when
 * destruction_check runs near the end of a racing step.
 */
#include "opponents/enemy_s.hpp"

#include <utility>

#include "foundation/scene_helpers.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "race/controller_s.hpp"
#include "race/player_car_s.hpp"

namespace sl {
namespace {
constexpr float start_fraction_range = 0.1f;
// The product is 0.6175, so a scene setting of 1 gives a top speed of 0.6175.
constexpr float speed_scale = 0.65f * 0.95f;
constexpr float acceleration_scale = 0.7f;

// Scene names of the drivers and how they read in Russian, in table order.
const std::pair<const char*, const char*> russian_names[] = {
    {"Samuel", "Самуэль"},      {"Freddy", "Фредди"},        {"BlackJack", "Чёрный-Джек"}, {"JoJo", "Жо-Жо"},
    {"Ali", "Али"},             {"Thomas", "Томми"},         {"Garry", "Гарри"},           {"Todd", "Тодд"},
    {"Jason", "Джейсон"},       {"DarkHank", "Тёмный-Хэнк"}, {"Bob", "Бобби"},             {"DarkJoe", "Тёмный-Джо"},
    {"Grog", "Грог"},           {"DarkKing", "Тёмный-Царь"}, {"Frank", "Фрэнк"},           {"DarkKen", "Тёмный-Кен"},
    {"Graver", "Гравер"},       {"DarkMax", "Тёмный-Макс"},  {"Mr.Fego", "Мр.Фего"},       {"Ken", "Тёмный-Кен"},
    {"Frad", "Фредди"},         {"C.Warrior", "К.Воин"},
};

const char* const car_names[] = {"enemy_car", "enemy_car 1", "enemy_car 2", "enemy_car 3", "enemy_car 4"};
}  // namespace

const MessageTable& enemy_s::messages() const {
    static const MessageTable table{
        {"start_race_now", &enemy_s::start_race_now},
        {"hp_down", &enemy_s::hp_down},
        {"hp_down_by_player", &enemy_s::hp_down_by_player},
        {"bullet5_shock", &enemy_s::bullet5_shock},
        {"refresh_volume", &enemy_s::refresh_volume},
    };
    return table;
}

// Compares whole names, so "enemy_car" is lane 1, "enemy_car 4" is lane 5, and "enemy_car 5" gives
// 0.
int enemy_s::number_from_name(const std::string& name) {
    for (int k = 0; k < lanes; ++k)
        if (name == car_names[k]) return k + 1;
    return 0;
}

std::string enemy_s::shown_name(const std::string& scene_name, const std::string& language) {
    if (language != "rus") return scene_name;
    std::string shown = scene_name;
    // A name without a row stays as it is; a replaced one matches no later row, since the keys are
    // in Latin letters.
    for (const auto& [scene, russian] : russian_names)
        if (shown == scene) shown = russian;
    return shown;
}

void enemy_s::start() {
    Scene& s = scene();
    combat_init();
    read_language();
    // Overwrites the scene name, so the language must have been read by now.
    driver_name = shown_name(driver_name, language);
    car_number = number_from_name(object().name());
    if (car_number == 0)
        Log::error("enemy_s: \"" + object().name() + "\" is no opponent name (\"enemy_car\" .. \"enemy_car 4\"); it has no lane");
    controller_s = find_script<sl::controller_s>(s, "controller");
    set_start_fraction(Random::value() * start_fraction_range);

    my_rot_obj = create_copy(s, rot_obj, transform().position(), transform().rotation());
    if (my_rot_obj)
        my_rot_obj->set_name("rot_obj_for_car" + std::to_string(car_number));
    else
        report_missing("rotation object template for \"" + object().name() + "\": it moves along its heading");

    if (car_mesh_number >= 0 && car_mesh_number < static_cast<int>(meshes.size()) &&
        meshes[static_cast<std::size_t>(car_mesh_number)])
        meshes[static_cast<std::size_t>(car_mesh_number)]->set_active(true);
    // Drops the meshes not chosen; with a number outside the list that is every one of them.
    for (std::size_t k = 0; k < meshes.size(); ++k)
        if (static_cast<int>(k) != car_mesh_number && meshes[k]) s.destroy(*meshes[k]);

    player_car_s = find_script<sl::player_car_s>(s, "player_car");
    collect_targets();
    gui = s.find("gui");
    scale_settings();
    refresh_volume();
    // Needs scale_settings to have run, which is where max_speed gets its value.
    speed = Random::value() * max_speed;
}

// Scales the settings in place, so a second call would shrink them again. base_acceleration keeps
// a copy of the scaled value, 0.0035 for a setting of 0.005.
void enemy_s::scale_settings() {
    max_car_speed = max_car_speed * speed_scale;
    max_speed = max_car_speed;
    acceleration = acceleration * acceleration_scale;
    base_acceleration = acceleration;
}

void enemy_s::fixed_update() {
    // step3 is 1 only in the second fixed step, so the lookup runs once.
    if (step3 == 1) part_lookup();
    if (step3 < 2) ++step3;
    if (start_race == 1) racing_step();
    hold_above_floor();
}

void enemy_s::racing_step() {
    catch_up();
    if (was_finish == 1) {
        coast_after_finish();
    } else {
        // The first racing step fetches the body and reads the track; steering and shooting wait
        // for the next one.
        const bool first = start_in_step == 0;
        if (first) {
            start_in_step = 1;
            my_rigidbody = object().get<RigidBody>();
            if (!my_rigidbody) report_missing("rigid body on \"" + object().name() + "\": it cannot drive");
            track_init();
        }
        if (step < 10) ++step;
        if (!first) {
            wheels_and_steering();
            shot_system();
            if (damage_rel < 10) ++damage_rel;
        }
        measure_displacement();
        gain_speed();
        ground_and_air();
        head_and_move();
        reach_target();
        stuck_check();
        follow_rotation_object();
    }
    // These run after the finish too, so a coasting car can still be shocked and destroyed.
    shock_effect();
    destruction_check();
    if (one_tramplin < 1000) ++one_tramplin;
}

void enemy_s::part_lookup() {
    std::vector<Object*> tree{&object()};
    // Indexing keeps the walk valid while push_back grows the list, which ends up holding the
    // object and its living descendants.
    for (std::size_t k = 0; k < tree.size(); ++k)
        for (Object* child : tree[k]->children())
            if (!child->destroyed()) tree.push_back(child);
    // With my_cannon at 3, "cannon3" stays and the other numbered cannons from 1 to 5 are
    // destroyed.
    const std::string own_cannon = "cannon" + std::to_string(my_cannon);
    for (Object* o : tree) {
        const std::string& n = o->name();
        // Maps "wheel1" to "wheel4" onto slots 0 to 3; the length test leaves "wheel1_" to the
        // next branch.
        if (n.size() == 6 && n.rfind("wheel", 0) == 0 && n[5] >= '1' && n[5] <= '4')
            wheels[static_cast<std::size_t>(n[5] - '1')] = o;
        else if (n == "wheel1_")
            wheel1 = o;
        else if (n == "wheel2_")
            wheel2 = o;
        else if (n == "cannons")
            cannon = o;
        else if (n == "bullet_point")
            bullet_point = o;
        else if (n == "mesh_for_b5")
            mesh_for_b5 = o;
        else if (n.size() == 7 && n.rfind("cannon", 0) == 0 && n[6] >= '1' && n[6] <= '5' && n != own_cannon)
            scene().destroy(*o);
    }
    // Hidden until bullet5_shock enables it.
    if (mesh_for_b5) {
        mesh_for_b5_rend = mesh_for_b5->get<MeshRenderer>();
        if (mesh_for_b5_rend) mesh_for_b5_rend->enabled = false;
    }
}

}  // namespace sl
