/*
 * Prepares the profile and the screen before the game uses them. creation_step() stores the
 * language, fills in first-launch values when they are missing and then applies the stored
 * resolution; it runs from both apply_at_start() and awake(). A key combination in update() resets
 * the profile to the same first-launch values.
 */
#include "foundation/variables_s.hpp"

#include <string>

#include "foundation/resolution_list.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {

const char* variables_s::language_for_system(const std::string& system_language) {
    // Every other name, "ChineseTraditional" included, gives "eng".
    return system_language == "ChineseSimplified" || system_language == "Chinese" ? "chi" : "eng";
}

void variables_s::write_first_launch_levels(ProfileStore& p) {
    for (const char* key : {"lvl_armor", "lvl_hydra", "lvl_tire", "lvl_engine"}) p.set_int(key, 0);
    p.set_int("lvl_weapon", 3);
    p.set_int("lvl_nitro", 3);
}

void variables_s::write_first_launch_values(ProfileStore& p) {
    p.begin_batch();
    p.set_int("gc_death", 0);
    p.set_int("gc_enemy_death", 0);
    p.set_int("gc_money", 0);
    p.set_int("gc_lose", 0);
    p.set_int("gc_win", 0);
    p.set_float("resolution", 0.4f);
    p.set_float("music_value", 100);
    p.set_float("sound_value", 80);
    p.set_float("screen_mode", 1);
    p.set_int("car_number", -1);
    // The mark ensure_first_launch() tests: while it holds text, the player's progress is not
    // overwritten.
    p.set_text("second_launch", "1");
    p.set_int("money", 5000);
    p.set_int("camera_view", 0);
    p.set_int("car_cost", 0);
    p.set_int("pre_car_number", -1);
    // Keys run from time_for_event0 to time_for_event29, and likewise for the scores.
    for (int n = 0; n < 30; ++n) {
        p.set_text("time_for_event" + std::to_string(n), "NOTHING");
        p.set_text("score_for_event" + std::to_string(n), "NOTHING");
    }
    write_first_launch_levels(p);
    for (const char* key : {"first_blood", "invisibility", "invisibility2", "invisibility3", "king_of_the_beach",
                            "game_completed", "destruction_master", "weapon_maniac", "money_bag", "upgrades_maniac"})
        p.set_int(key, 0);
    p.commit_batch();
    Log::info("VARS IS DEFAULT");
}

void variables_s::ensure_first_launch(ProfileStore& p) {
    // An absent mark has to read as empty text here for a new profile to be filled.
    if (p.get_text("second_launch").empty()) write_first_launch_values(p);
}

namespace {
// The stored resolution's list entry in full screen, or a window (which
// opens at 960 x 540 and keeps the size the player gives it).
float apply_resolution(ProfileStore& p, Screen& screen) {
    // Worked out before the branch because the index is returned in window mode too, where it does
    // not set the size.
    const int index = resolution_index(stored_resolution());
    // Exactly 1 means full screen; any other stored number opens the window.
    if (p.get_float("screen_mode") == 1.0f) {
        const Vec2 size = screen_size_list()[static_cast<std::size_t>(index)];
        screen.set_resolution(static_cast<int>(size.x), static_cast<int>(size.y), true);
    } else {
        screen.set_resolution(960, 540, false);
    }
    return static_cast<float>(index);
}

float creation_step(ProfileStore& p, Screen& screen) {
    p.set_text("language", variables_s::language_for_system(screen.system_language));
    // Must come before apply_resolution(), which reads the "resolution" and "screen_mode" written
    // here on a first launch. The language above is stored again on each run of this step, so it
    // follows the system's.
    variables_s::ensure_first_launch(p);
    return apply_resolution(p, screen);
}
}  // namespace

void variables_s::apply_at_start(Screen& screen) { creation_step(profile(), screen); }

// Applies just the resolution and screen mode, leaving the language and first-launch values alone.
void variables_s::apply_screen_setting(Screen& screen) { apply_resolution(profile(), screen); }

void variables_s::awake() {
    scr_text = screen_size_list();
    // Keeps the list index as a float: a stored 0.4 gives 4.
    curr_res = creation_step(profile(), scene().engine().screen);
}

void variables_s::update() {
    const InputState& in = scene().engine().input;
    // F9 has to go down while S and D are already held, so a single key cannot wipe the profile.
    if (in.down(Key::F9) && in.held(Key::S) && in.held(Key::D)) {
        profile().delete_all();
        Log::info("Memory is clear");
        // The menu reads the profile right away: start again from the first-launch values.
        write_first_launch_values(profile());
    }
}

}  // namespace sl
