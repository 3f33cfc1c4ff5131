#include "content/menu_scenes.hpp"

#include "ads/AdmobManager.hpp"
#include "content/menu_templates.hpp"
#include "content/options_templates.hpp"
#include "content/scene_sounds.hpp"
#include "foundation/anim_back_s.hpp"
#include "foundation/base_menu_back_s.hpp"
#include "foundation/fps_s.hpp"
#include "foundation/profile_notice_s.hpp"
#include "foundation/variables_s.hpp"
#include "menus/button_eng_s.hpp"
#include "menus/button_exit_s.hpp"
#include "menus/button_info_s.hpp"
#include "menus/button_leaderboard_s.hpp"
#include "menus/button_options_s.hpp"
#include "menus/button_play_s.hpp"
#include "menus/button_rus_s.hpp"
#include "menus/language_text_s.hpp"
#include "menus/scene_names.hpp"
#include "platform/core/asset_path.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "splash/tovel_splash_script.hpp"

namespace sl {
namespace {
const Color cream{1, 0.95f, 0.82f, 1};
const Color shadow{0, 0, 0, 0.75f};

template <class B>
B& line(Scene& s, const char* name, int row) {
    auto& b = s.create(name).add<B>();
    b.button_image = Texture("ui/menu_line");
    b.line_number = row;
    b.font = TextStyle{"sans-bold", 34, cream, Align::MiddleLeft};
    b.font2 = TextStyle{"sans-bold", 34, shadow, Align::MiddleLeft};
    return b;
}

template <class B>
void badge(Scene& s, const char* name, const char* picture) {
    s.create(name).add<B>().button_image = Texture(picture);
}

void build_scene_base(Scene& s) {
    s.create("admob").add<AdmobManager>();  // kept across loads from here on
    s.create("fps").add<fps_s>();
    s.create("anim_back").add<anim_back_s>();
    s.create("base_menu_back").add<base_menu_back_s>().back = Texture("ui/menu_frame");
    auto& play = line<button_play_s>(s, "button_play", 0);
    play.message = Template(menu_templates::message);
    line<button_options_s>(s, "button_options", 1).options_set = Template(options_templates::menu);
    line<button_exit_s>(s, "button_exit", 2);
    badge<button_rus_s>(s, "button_rus", "ui/menu_lang_chi");
    badge<button_eng_s>(s, "button_eng", "ui/menu_lang_eng");
    // Bottom left, just above the badges (the scale pivot is the corner).
    auto& lang = s.create("language_text").add<language_text_s>();
    lang.font = TextStyle{"sans-bold", 30, cream, Align::LowerLeft, false, 10, -110};
    badge<button_leaderboard_s>(s, "button_leaderboard", "ui/menu_rating");
    // Centred on the screen's middle, then moved down over the rating badge.
    auto& info = s.create("button_info").add<button_info_s>();
    info.font = TextStyle{"sans-bold", 20, Color{1, 0.72f, 0.2f, 1}, Align::MiddleCenter, false, 0, 158};
    info.font2 = TextStyle{"sans-bold", 20, shadow, Align::MiddleCenter, false, 0, 158};
    add_music_controller(s, true);
    profile_notice_s::show_once(s, profile());  // on the first menu of a run that cannot save
}

// The first scene of a run: the profile's first-launch values and the
// language are set here, once, then the pictures lead to the menu.
void build_scene_splash(Scene& s) {
    s.create("variables").add<variables_s>();
    auto& splash = s.create("splash").add<tovel_splash_script>();
    splash.black = Texture("ui/splash_black");
    splash.path = asset_root();
}
}  // namespace

void register_menu_scenes(Engine& engine) {
    engine.scenes().add(scene_names::base, build_scene_base);
    engine.scenes().add(scene_names::splash, build_scene_splash);
}

}  // namespace sl
