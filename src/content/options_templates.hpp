#pragma once

namespace sl {

class TemplateRegistry;

namespace options_templates {
// The main menu's options window: the three sliders and APPLY. The race's
// window is race_templates::options_set: the music and sound toggles,
// CONTINUE and END THE RACE. Every object of both is tagged "tag_options".
inline constexpr const char* menu = "menu_options_set";
// The menu window's controls page.
inline constexpr const char* controls = "controls_page";
inline constexpr const char* sample_sound = "options_sample_sound";
}  // namespace options_templates

// Both options windows (the race's under race_templates::options_set).
void register_options_templates(TemplateRegistry& templates);

}  // namespace sl
