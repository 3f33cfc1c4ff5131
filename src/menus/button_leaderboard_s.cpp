/*
 * A square button at the bottom centre of the menu that opens the statistics scene. While the
 * pointer is over it, pointer_path keeps sending its hint to the tooltip object before the base
 * class handles the pointer.
 */
#include "menus/button_leaderboard_s.hpp"

#include "foundation/screen_size.hpp"
#include "menus/scene_names.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {

void button_leaderboard_s::start() { language = profile().get_text("language"); }

void button_leaderboard_s::layout() {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    const float side = 0.142f * h;
    set_rect(w / 2 - side / 2, h - side, side, side);
}

void button_leaderboard_s::pointer_path() {
    if (pointer_over()) {
        // Sent again on each call, which holds the tooltip at full strength until the pointer
        // leaves.
        if (Object* info = scene().find("button_info"))
            info->send("set_text", hint());
        else
            Log::error("rating button: the menu has no \"button_info\"");
    }
    screen_button::pointer_path();
}

void button_leaderboard_s::press() {
    // Leaving the scene under a dialog would leave the game time stopped.
    Scene& s = scene();
    if (s.any_with_tag("tag_message") || s.any_with_tag("tag_options")) return;
    scene().engine().load_scene(scene_names::statistics);
}

}  // namespace sl
