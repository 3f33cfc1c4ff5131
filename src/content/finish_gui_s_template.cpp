/*
 * Builds the results screen from a template: the registry gets a builder that puts finish_gui_s on
 * an object and fills in its text styles, picture names and sounds. The three sounds are templates
 * of their own, registered beside it as one-shots. The constants in the anonymous namespace tie
 * the two halves together, since the screen refers to its sounds only by those names.
 */
#include "content/finish_gui_s_template.hpp"

#include "content/scene_sounds.hpp"
#include "hud/finish_gui_s.hpp"
#include "platform/core/object.hpp"
#include "platform/core/templates.hpp"

namespace sl {
namespace {
constexpr const char* sound_slide = "results_sound_slide";
constexpr const char* sound_pop = "results_sound_medal";
constexpr const char* sound_tick = "results_sound_money";

// Styles are made for the results screen's text scale (H x 0.00065): a size
// of 64 is 30 pixels on a 720-pixel-high screen.
TextStyle style(const char* font, float size, Color colour) {
    // Every text is centred on its point; a size of 118 gives 118 x 720 x 0.00065 = about 55
    // pixels on that screen.
    TextStyle s;
    s.font = font;
    s.size = size;
    s.color = colour;
    s.align = Align::MiddleCenter;
    return s;
}

void build_results(Object& root) {
    auto& r = root.add<finish_gui_s>();
    const Color shadow{0.05f, 0.02f, 0, 0.85f};
    r.font = style("sans-bold", 64, Color{1, 1, 1, 1});
    r.font_shadow = style("sans-bold", 64, shadow);
    r.font2 = style("sans-bold", 118, Color{1, 0.9f, 0.35f, 1});
    r.font2_shadow = style("sans-bold", 118, shadow);
    r.upper_line = "ui/results_upper_line";
    r.base_line = "ui/results_base_line";
    r.eff_line = "ui/results_eff_line";
    r.finish_flag = "ui/results_finish_flag";
    r.finish_text = "ui/results_title_eng";
    r.finish_text_rus = "ui/results_title_chi";
    r.black = "ui/results_black";
    r.medals = {"ui/results_medal_gold", "ui/results_medal_silver", "ui/results_medal_bronze"};
    // Picture names count from 1, array places from 0: numbers[0] shows results_place_1.
    for (std::size_t p = 0; p < r.numbers.size(); ++p)
        r.numbers[p] = Texture(std::string("ui/results_place_") + std::to_string(p + 1));
    r.sound_finish_gui = Template(sound_slide);
    r.sound_medal = Template(sound_pop);
    r.sound_money = Template(sound_tick);
}
}  // namespace

void add_finish_gui_templates(TemplateRegistry& templates) {
    templates.add(finish_gui_template, build_results);
    register_one_shot(templates, sound_slide, "results_fanfare");
    register_one_shot(templates, sound_pop, "medal");
    register_one_shot(templates, sound_tick, "money_tick");
}

}  // namespace sl
