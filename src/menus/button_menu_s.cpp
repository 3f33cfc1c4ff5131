/*
 * Ends the race at the player's request: start-up reads the language before picking the label from
 * it, and a press leaves for another scene.
 */
#include "menus/button_menu_s.hpp"

#include "menus/scene_names.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"

namespace sl {

void button_menu_s::start() {
    read_language();
    layout();
    size = 2000;
    if (scene().name() == scene_names::base) {
        scene().destroy(object());
        return;
    }
    text = pick<std::string>("END THE RACE", "结束比赛");
}

void button_menu_s::press() {
    Engine& e = scene().engine();
    e.load_scene(scene_names::missions);
    // The time scale belongs to the engine and not the scene, so it is set back here.
    e.time.time_scale = 1;
}

}  // namespace sl
