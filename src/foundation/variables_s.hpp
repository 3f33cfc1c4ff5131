#pragma once
#include <array>

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"

namespace sl {

class ProfileStore;
struct Screen;

// Writes the first-launch profile, picks the text language and applies the
// screen resolution; S+D+F9 clears the profile.
class variables_s : public Behaviour {
public:
    int i = 0;
    std::array<Vec2, 10> scr_text{};
    float curr_res = 0;

    void awake() override;
    void update() override;

    // "chi" for a Chinese (Simplified or plain) system language, else "eng".
    static const char* language_for_system(const std::string& system_language);
    // The first-launch values, in their order, then "VARS IS DEFAULT".
    static void write_first_launch_values(ProfileStore& store);
    // The upgrade levels of a fresh car: 0, and 3 for weapon and nitro.
    static void write_first_launch_levels(ProfileStore& store);
    // Runs the first-launch step when the profile has never had it.
    static void ensure_first_launch(ProfileStore& store);
    // What creation does, for a run that starts past the menu: language,
    // first launch, resolution.
    static void apply_at_start(Screen& screen);
    // The stored screen mode and resolution, applied to the screen now
    // (after Alt+Enter switched and stored the mode).
    static void apply_screen_setting(Screen& screen);
};

}  // namespace sl
