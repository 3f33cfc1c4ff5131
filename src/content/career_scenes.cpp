/*
 * Assembles three career scenes from components. Each builder creates named objects in the scene
 * it is given, adds one component to each and fills that component's fields with texture names,
 * text styles and sound or message templates. The mission builder also registers a click sound,
 * which list rows and arrows then refer to by name. Two of the scenes share the same statistics
 * block, and the final function hands the builders to the engine under their scene names.
 */
#include "content/career_scenes.hpp"

#include <string>

#include "content/scene_sounds.hpp"
#include "career/arrow_down_s.hpp"
#include "career/arrow_up_s.hpp"
#include "career/back_missions_s.hpp"
#include "career/button_start_s.hpp"
#include "career/button_to_menu_s.hpp"
#include "career/event_line_controller_s.hpp"
#include "career/event_line_s.hpp"
#include "career/final_back_s.hpp"
#include "career/round_back_s.hpp"
#include "career/slidebar_s.hpp"
#include "career/staistic_s.hpp"
#include "content/letters_file.hpp"
#include "content/menu_templates.hpp"
#include "foundation/anim_back_s.hpp"
#include "foundation/base_menu_back_s.hpp"
#include "foundation/fps_s.hpp"
#include "menus/button_info_s.hpp"
#include "shop/button_garage_s.hpp"
#include "shop/button_shop_s.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"

namespace sl {
namespace {
// Both the registration in build_scene_missions and the Template fields of rows and arrows go
// through this constant. They must keep using the same name, or the clicks would refer to a
// template that was not registered here.
constexpr const char* click_sound = "career_click";

const Color ink{1, 0.96f, 0.86f, 1};
const Color amber{1, 0.78f, 0.25f, 1};
// Nearly black and 85% opaque. It goes into font2 of the rows, the button hints and the
// statistics; in the event list and the value panels font2 is a highlight colour instead.
const Color shadow{0.04f, 0.02f, 0, 0.85f};

// Sets four fields and leaves the rest of TextStyle at its defaults. The sizes passed in are
// relative to the text scale of the component that draws them, so equal numbers need not look
// equally large on screen.
TextStyle style(const char* font, float size, Color colour, Align align) {
    TextStyle s;
    s.font = font;
    s.size = size;
    s.color = colour;
    s.align = align;
    return s;
}

void add_background(Scene& s) {
    auto& back = s.create("base_menu_back").add<base_menu_back_s>();
    back.back = "ui/missions_back";
    back.title_eng = "ui/missions_title_eng";
    // The title_rus field receives the picture ending in _chi. The other two scenes pair their
    // _rus fields in the same way, so go by the texture name and not by the field.
    back.title_rus = "ui/missions_title_chi";
    s.create("round_back").add<round_back_s>().round = "ui/missions_round";
}

void add_event_list(Scene& s) {
    Object& lines = s.create("event_lines");
    // This reference stays in use while the loop below creates more objects, so it relies on the
    // scene not moving existing components when it grows.
    auto& list = lines.add<event_line_controller_s>();
    const event_letters& letters = shipped_letters();
    // A range assign copies the letters one by one, so the list holds its own set and the shipped
    // one stays untouched.
    list.letters_eng.assign(letters.eng.begin(), letters.eng.end());
    list.letters_chi.assign(letters.chi.begin(), letters.chi.end());
    // Counts the entries of the whole list, not the row objects: the loop below makes just `rows`
    // of those, and they have to serve all 25.
    list.total_lines = 25;
    list.black_texture = "ui/missions_panel";
    // Sizes for the panel's text scale (H / 1400): the letter fills the upper
    // half, labels and values the lower one.
    list.font = style("sans", 30, ink, Align::UpperCenter);
    list.font2 = style("sans-bold", 30, amber, Align::UpperLeft);
    list.font3 = style("sans-bold", 30, ink, Align::UpperLeft);
    for (int k = 0; k < event_line_controller_s::rows; ++k) {
        Object& o = s.create("event_line" + std::to_string(k));
        auto& row = o.add<event_line_s>();
        // Rows are numbered from 0 in the order they are created.
        row.line_number = static_cast<float>(k);
        row.button_image = "ui/missions_row";
        row.ef_image = "ui/missions_row_glow";
        row.lock_image = "ui/missions_lock";
        // For the rows' text scale (W / 2000); small enough that "比赛轨道: 25"
        // ends before the padlock at 960 x 540.
        row.font = style("sans-bold", 32, ink, Align::MiddleLeft);
        row.font2 = style("sans-bold", 32, shadow, Align::MiddleLeft);
        row.sound_click = Template(click_sound);
        // Pushed in creation order, so all_lines[k] is the row whose line_number is k. Creating
        // rows in another order would break that match.
        list.all_lines.push_back(o.ref());
    }
}

void add_scrolling(Scene& s) {
    auto& bar = s.create("slidebar").add<slidebar_s>();
    bar.slide_back_horizontal = "ui/missions_track";
    bar.slide_back_vertical = "ui/missions_track";
    bar.slide_button = "ui/missions_knob";
    // Right of the rows, as long as the six of them.
    bar.x_koeff = 0.425f;
    // The position and size here are set by hand to match the rows. If the row layout or the
    // number of rows changes, these factors must be adjusted too.
    bar.y_koeff = 0.265f;
    bar.width_koeff = 0.456f;
    // Derived from the width through the knob's share, so width_koeff has to be assigned before
    // this line. Changing the width then keeps the knob's proportions.
    bar.height_koeff = slidebar_base_s::knob_share * bar.width_koeff;
    auto& up = s.create("arrow_up").add<arrow_up_s>();
    auto& down = s.create("arrow_down").add<arrow_down_s>();
    // The casts give both pointers the common base type, since a braced list of two different
    // pointer types would not compile. Both arrows thereby get the same picture and click.
    for (list_arrow* a : {static_cast<list_arrow*>(&up), static_cast<list_arrow*>(&down)}) {
        a->button_image = "ui/missions_arrow";
        a->sound_click = Template(click_sound);
    }
}

void add_panels(Scene& s) {
    auto& panels = s.create("back_drawer").add<back_missions_s>();
    panels.text_back = "ui/missions_value_back";
    panels.text_back_upper = "ui/missions_value_tab";
    // For the values' scale (H / 1000) and the titles' (H / 1300).
    panels.font = style("sans-bold", 50, ink, Align::MiddleCenter);
    // The second style differs from the first in colour alone, a light green.
    panels.font2 = style("sans-bold", 50, Color{0.55f, 1, 0.45f, 1}, Align::MiddleCenter);
}

// The cross in the middle: start above, menu below; the shop and garage
// buttons stand right and left of the centre.
void add_centre_buttons(Scene& s) {
    auto& start = s.create("button_start").add<button_start_s>();
    start.button_image = "ui/missions_start";
    start.gear = "ui/missions_gear";
    start.ef = "ui/missions_ring";
    // The start and garage buttons are given the message template; the menu and shop buttons are
    // set up without one.
    start.message = Template(menu_templates::message);
    auto& menu = s.create("button_to_menu").add<button_to_menu_s>();
    menu.button_image = "ui/missions_menu";
    menu.gear = "ui/missions_gear";
    auto& garage = s.create("button_garage").add<button_garage_s>();
    garage.button_image = "ui/missions_garage";
    garage.gear = "ui/missions_gear";
    garage.message = Template(menu_templates::message);
    auto& shop = s.create("button_shop").add<button_shop_s>();
    shop.button_image = "ui/missions_shop";
    shop.gear = "ui/missions_gear";
    // The hints of the two buttons, in the gap between their gears.
    auto& info = s.create("button_info").add<button_info_s>();
    info.font = style("sans-bold", 20, amber, Align::MiddleCenter);
    info.font2 = style("sans-bold", 20, shadow, Align::MiddleCenter);
}

// The click sound is registered first, so its template is in place before any row or arrow that
// names it is created.
void build_scene_missions(Scene& s) {
    register_one_shot(s.engine().templates(), click_sound, "ui_click");
    s.create("fps").add<fps_s>();
    add_background(s);
    add_event_list(s);
    add_scrolling(s);
    add_panels(s);
    add_centre_buttons(s);
    add_music_controller(s, true);
}

// For the statistics' scale (H x 0.001).
void add_statistics(Scene& s) {
    // Used by both the statistics and the final scene, so a change of style here shows in both.
    auto& stats = s.create("statistics").add<staistic_s>();
    stats.font = style("sans-bold", 46, ink, Align::MiddleCenter);
    stats.font2 = style("sans-bold", 46, shadow, Align::MiddleCenter);
}

// No click sound is registered here, because none of the components set up below is handed one.
void build_scene_statistics(Scene& s) {
    s.create("fps").add<fps_s>();
    s.create("anim_back").add<anim_back_s>();
    auto& frame = s.create("base_menu_back").add<base_menu_back_s>();
    frame.back = "ui/menu_frame";
    frame.title_eng = "ui/statistics_title_eng";
    frame.title_rus = "ui/statistics_title_chi";
    add_statistics(s);
    add_music_controller(s, true);
}

void build_scene_final(Scene& s) {
    s.create("fps").add<fps_s>();
    auto& back = s.create("final_back").add<final_back_s>();
    // One full picture per language; the title is not set separately as it is in the other two
    // scenes.
    back.back = "ui/final_eng";
    back.back_rus = "ui/final_chi";
    add_statistics(s);
    add_music_controller(s, true);
}
}  // namespace

// The builders are passed as functions and not called here. The strings are the keys of the
// scenes, so renaming one means changing every place that asks for it.
void register_career_scenes(Engine& engine) {
    engine.scenes().add("scene_missions", build_scene_missions);
    engine.scenes().add("scene_statistics", build_scene_statistics);
    engine.scenes().add("scene_final", build_scene_final);
}

}  // namespace sl
