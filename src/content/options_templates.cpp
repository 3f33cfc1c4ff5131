/*
 * Builds the options screens from templates. A builder gets an empty root object, puts the panel
 * on it and, for the two windows, adds one child object per control through slider and line; the
 * controls page is a single component instead. Screens and sounds refer to each other by template
 * name, so the menu window and the controls page can each name the other without either being
 * built first.
 */
#include "content/options_templates.hpp"

#include "audio/button_close_s.hpp"
#include "audio/button_controls_s.hpp"
#include "audio/controls_page_s.hpp"
#include "audio/button_music_s.hpp"
#include "audio/button_sound_s.hpp"
#include "audio/options_set_s.hpp"
#include "audio/resoluton_slider_s.hpp"
#include "audio/slider_music_s.hpp"
#include "audio/sound_slider_s.hpp"
#include "content/race_template_names.hpp"
#include "content/scene_sounds.hpp"
#include "menus/button_menu_s.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/templates.hpp"

namespace sl {
namespace {
const Color cream{1, 0.95f, 0.82f, 1};
const Color shadow{0, 0, 0, 0.75f};

// Every slider and button object is made here, which is what gives them all the tag.
Object& part(Object& root, const char* name) {
    Object& o = root.scene().create(name, &root);
    o.set_tag("tag_options");
    return o;
}

void backdrop(Object& root, const char* picture) {
    // The root does not pass through part, so it is tagged here.
    root.set_tag("tag_options");
    auto& back = root.add<options_set_s>();
    back.black = Texture(picture);
    back.font = TextStyle{"sans", 15, Color{1, 0.86f, 0.55f, 1}, Align::UpperCenter, false, 0, 54};
}

// A horizontal slider in row `row` of the menu's window (tracks 0.13 H apart).
template <class S>
S& slider(Object& root, const char* name, int row) {
    // Returned by reference so that the caller can set what only one slider has, such as
    // sound_change.
    auto& s = part(root, name).add<S>();
    s.vertical = false;
    s.slide_back_vertical = Texture("ui/options_slider_track");
    s.slide_button = Texture("ui/options_slider_knob");
    s.x_koeff = 0.3f;
    s.width_koeff = 0.4f;
    // The track as high as the knob on a 16:9 screen, so the whole knob grabs.
    s.height_koeff = 0.0926f;
    // A fraction, not pixels: row 2 sits at 0.2 + 0.26 = 0.46.
    s.y_koeff = 0.2f + 0.13f * static_cast<float>(row);
    s.font = TextStyle{"sans-bold", 44, cream, Align::MiddleCenter};
    return s;
}

template <class B>
B& line(Object& root, const char* name, int row, const char* plate = "ui/options_line") {
    auto& b = part(root, name).add<B>();
    b.button_image = Texture(plate);
    // Unlike a slider's row, this is handed on as it is; no position is worked out here.
    b.line_number = row;
    b.font = TextStyle{"sans-bold", 48, cream, Align::MiddleCenter};
    // The same style as `font` but for the colour; keep size and alignment equal, or text and
    // shadow no longer match.
    b.font2 = TextStyle{"sans-bold", 48, shadow, Align::MiddleCenter};
    return b;
}

void menu_window(Object& root) {
    backdrop(root, "ui/options_black");
    slider<slider_music_s>(root, "slider_music", 0);
    slider<sound_slider_s>(root, "sound_slider", 1).sound_change = Template(options_templates::sample_sound);
    slider<resoluton_slider_s>(root, "resoluton_slider", 2);
    line<button_close_s>(root, "button_close", 4);
    // The page names the menu window in turn, through its options_set.
    line<button_controls_s>(root, "button_controls", 5).controls_page = Template(options_templates::controls);
}

void controls_page(Object& root) {
    // No backdrop call, since the page brings its own picture and component, so the tag is set
    // directly.
    root.set_tag("tag_options");
    auto& page = root.add<controls_page_s>();
    page.black = Texture("ui/controls_back");
    page.row_image = Texture("ui/controls_row");
    page.key_image = Texture("ui/controls_key");
    page.key_wait_image = Texture("ui/controls_key_wait");
    page.button_image = Texture("ui/options_line");
    page.font = TextStyle{"sans-bold", 20, cream, Align::MiddleCenter};
    page.font_shadow = TextStyle{"sans-bold", 20, shadow, Align::MiddleCenter};
    page.key_font = TextStyle{"sans-bold", 16, Color{1, 1, 1, 1}, Align::MiddleCenter};
    page.options_set = Template(options_templates::menu);
}

// A smaller panel: the race stays in sight around the four buttons.
void race_window(Object& root) {
    backdrop(root, "ui/options_race_black");
    // Both toggles use the same sample sound as the menu's sound slider.
    line<button_music_s>(root, "button_music", 0).sound_change = Template(options_templates::sample_sound);
    line<button_sound_s>(root, "button_sound", 1).sound_change = Template(options_templates::sample_sound);
    line<button_close_s>(root, "button_close", 2);
    line<button_menu_s>(root, "button_menu", 3, "ui/options_line_end");
}
}  // namespace

// Names given to Template above must be among those added here or elsewhere in the registry. The
// race window goes under a name from race_templates, and the sample sound is registered like a
// window, so controls can refer to it by name.
void register_options_templates(TemplateRegistry& templates) {
    templates.add(options_templates::menu, menu_window);
    templates.add(options_templates::controls, controls_page);
    templates.add(race_templates::options_set, race_window);
    register_one_shot(templates, options_templates::sample_sound, "countdown_tick");
}

}  // namespace sl
