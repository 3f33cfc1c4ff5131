#include "content/game_scenes.hpp"

#include "ads/AdmobManager.hpp"
#include "content/career_scenes.hpp"
#include "content/finish_gui_s_template.hpp"
#include "content/menu_templates.hpp"
#include "content/race_scenes.hpp"
#include "content/scene_sounds.hpp"
#include "foundation/anim_back_s.hpp"
#include "foundation/base_menu_back_s.hpp"
#include "foundation/fps_s.hpp"
#include "foundation/variables_s.hpp"
#include "platform/core/engine.hpp"

namespace sl {
namespace {
void build_scene_base(Scene& s) {
    s.create("variables").add<variables_s>();
    s.create("admob").add<AdmobManager>();  // kept across loads from here on
    s.create("fps").add<fps_s>();
    s.create("anim_back").add<anim_back_s>();
    s.create("menu_back").add<base_menu_back_s>().back = Texture("ui/menu_frame");
    add_music_controller(s, true);
}
}  // namespace

void register_game_scenes(Engine& engine) {
    engine.scenes().add("scene_base", build_scene_base);
    register_career_scenes(engine);
    register_race_scenes(engine);
    add_finish_gui_templates(engine.templates());
    register_menu_templates(engine.templates());
}

}  // namespace sl
