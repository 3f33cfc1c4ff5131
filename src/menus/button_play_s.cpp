/*
 * Drives the menu's start button: update() sees to the language, then the debug keys, then the
 * ordinary button logic. The debug keys write to the profile and open a notice, whose answer comes
 * back through message_result(); cleared_ tells that method which notice was open. The login and
 * load states arrive as messages and decide whether a press may leave the menu.
 */
#include "menus/button_play_s.hpp"

#include "menus/scene_names.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {

void button_play_s::update() {
    read_language_once();
    debug_keys();  // no start-up delay for these
    screen_button::update();
}

void button_play_s::debug_keys() {
    Scene& s = scene();
    // Also keeps a second notice from opening over the first while the keys are still held.
    if (s.any_with_tag("tag_message") || s.any_with_tag("tag_options")) return;
    const InputState& in = scene().engine().input;
    if (!in.held(Key::S) || !in.held(Key::D)) return;
    if (in.down(Key::F11)) {
        profile().begin_batch();
        profile().set_int("event_open", 25);
        profile().set_int("money", 1000000);
        profile().commit_batch();
        // Drops any earlier mark, so answering this notice does not lead to the splash scene.
        cleared_ = false;
        open_message(object(), cheat_text, message_mode::ok);
    } else if (in.down(Key::F12)) {
        profile().delete_all();
        cleared_ = true;
        // An OK notice: a box without a button would hold the game for good.
        open_message(object(), cleared_text(), message_mode::ok);
        if (Object* plugin = s.find("id_plugin")) plugin->send("delete_progress");
    }
}

void button_play_s::press() {
    // With login at 0 a press works at once; any other value has to wait until was_load() sets
    // load to 1.
    if (login == 0 || load == 1) scene().engine().load_scene(scene_names::missions);
}

void button_play_s::message_result(std::string value) {
    message_host::message_result(std::move(value));
    // The splash scene's variables_s writes the first-launch values again.
    if (cleared_) scene().engine().load_scene(scene_names::splash);
}

const MessageTable& button_play_s::messages() const {
    static const MessageTable table{
        update_lang_entry<button_play_s>(),
        message_result_entry<button_play_s>(),
        {"was_login", &button_play_s::was_login},
        {"was_load", &button_play_s::was_load},
    };
    return table;
}

}  // namespace sl
