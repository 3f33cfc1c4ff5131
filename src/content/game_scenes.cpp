/*
 * Passes one engine through each group's registration, scenes first and then the templates of the
 * results screen, menu and race. A new group of scenes or templates needs its own call here to
 * become known to the engine.
 */
#include "content/game_scenes.hpp"

#include "content/career_scenes.hpp"
#include "content/finish_gui_s_template.hpp"
#include "content/menu_scenes.hpp"
#include "content/menu_templates.hpp"
#include "content/race_scenes.hpp"
#include "content/race_scripts.hpp"
#include "content/shop_scenes.hpp"
#include "platform/core/engine.hpp"

namespace sl {

void register_game_scenes(Engine& engine) {
    register_menu_scenes(engine);
    register_career_scenes(engine);
    register_race_scenes(engine);
    register_shop_scenes(engine);
    add_finish_gui_templates(engine.templates());
    register_menu_templates(engine.templates());
    register_race_templates(engine.templates());  // the menu opens the options window too
}

}  // namespace sl
