/*
 * Closes the options window and then puts the settings into effect: the screen size in the scene
 * "scene_base", the sound volumes in other scenes. update() leads P and the pause control to
 * press(), which destroys the tagged objects, sets the time scale to 1 and picks one of the two
 * follow-ups. start() must have filled scr_text before apply_resolution() reads a size from it.
 */
#include "audio/button_close_s.hpp"

#include "foundation/resolution_list.hpp"
#include "foundation/scene_helpers.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "race/control_bindings.hpp"
#include "race/pause_s.hpp"

namespace sl {
namespace {
constexpr int menu_line = 4;

std::vector<ObjRef> refs_with_tag(Scene& s, std::string_view tag) {
    std::vector<ObjRef> out;
    for (Object* o : s.find_all_with_tag(tag)) out.emplace_back(o);
    return out;
}

// Each handle is resolved just before its send, so an object destroyed by an earlier receiver is
// skipped.
void send_all(const std::vector<ObjRef>& objects, std::string_view message) {
    for (const ObjRef& o : objects)
        if (Object* target = o.get()) target->send(message);
}
}  // namespace

bool button_close_s::in_menu() const { return scene().name() == "scene_base"; }

void button_close_s::start() {
    read_language();
    if (in_menu()) line_number = menu_line;
    layout();
    size = 2000;
    text = in_menu() ? pick<std::string>("APPLY", "应用") : pick<std::string>("CONTINUE", "继续");
    scr_text = screen_size_list();
}

void button_close_s::update() {
    centred_line_button::update();
    const InputState& in = scene().engine().input;
    // The pause key opened the window in its first frame; from the next one on it closes it.
    const bool pause_again = frames_open_ > 0 && (in.down(Key::Escape) || control_went_down(in, control::pause));
    // Counted after the test above: the first update sees 0 and ignores the pause press, the
    // second sees 1 and accepts it.
    ++frames_open_;
    if (in.down(Key::P) || pause_again) press();
}

void button_close_s::press() {
    if (object().destroyed()) return;  // closed already in this frame
    Scene& s = scene();
    for (Object* o : s.find_all_with_tag("tag_options")) s.destroy(*o);
    s.engine().time.time_scale = 1;
    Log::info("options window closed");
    if (in_menu())
        apply_resolution();
    else
        refresh_race_sounds();
}

void button_close_s::refresh_race_sounds() {
    Scene& s = scene();
    for (pause_s* p : s.find_all<pause_s>()) p->restore_volumes();
    send_to(s, "player_car", "refresh_volume");
    send_to(s, "gui", "refresh_volume");
    send_to(s, "music_controller", "change_volume");
    all_barrels = refs_with_tag(s, "tag_barrel");
    all_audio = refs_with_tag(s, "tag_sound");
    all_enemy = refs_with_tag(s, "tag_enemy");
    // Barrels listen for "change_volume", the other two groups for "refresh_volume"; the names
    // must match what the receivers handle.
    send_all(all_barrels, "change_volume");
    send_all(all_audio, "refresh_volume");
    send_all(all_enemy, "refresh_volume");
}

void button_close_s::apply_resolution() {
    Screen& screen = scene().engine().screen;
    // In a window this returns before curr_res is touched, so the stored choice is left for later.
    if (!screen.fullscreen) return;
    curr_res = stored_resolution();
    const Vec2 size_wh = scr_text[static_cast<std::size_t>(resolution_index(curr_res))];
    screen.set_resolution(static_cast<int>(size_wh.x), static_cast<int>(size_wh.y), true);
}

}  // namespace sl
