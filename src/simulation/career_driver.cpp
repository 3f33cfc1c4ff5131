/*
 * Drives the game by feeding it input events and running frames. Events wait in a queue until
 * frame() hands them to the engine's input, and waits for a condition go through frames_until(),
 * which calls frame() in turn. Clicks and dialog answers are built on these two, so a caller
 * learns their effect by looking at the scene or the profile afterwards.
 */
#include "simulation/career_driver.hpp"

#include "foundation/screen_button.hpp"
#include "menus/button_no_s.hpp"
#include "menus/button_ok_s.hpp"
#include "menus/button_yes_s.hpp"
#include "platform/core/scene.hpp"

namespace sl {
namespace {
constexpr std::int64_t start_up_limit = 120;  // frames a button may take to take input
constexpr std::int64_t scene_settle = 8;      // frames a new screen gets to lay itself out
}  // namespace

void career_driver::frame() {
    applier_.begin_frame(engine_.input);
    // The queue is emptied before the engine runs, so an event is applied in one frame and not
    // repeated in the next.
    for (const InputEvent& e : queued_) applier_.apply(e, engine_.input, engine_.screen);
    queued_.clear();
    engine_.frame(GameTime::fixed_delta);
    ++frames_;
}

bool career_driver::frames_until(const std::function<bool()>& done, std::int64_t limit) {
    for (std::int64_t k = 0; k < limit; ++k) {
        if (done()) return true;
        if (engine_.quit_requested()) return false;
        frame();
    }
    // One more look after the last frame, so a condition met by frame `limit` still counts.
    return done();
}

bool career_driver::reach_scene(const std::string& name, std::int64_t limit) {
    if (!frames_until([&] { return scene().name() == name; }, limit)) return false;
    for (std::int64_t k = 0; k < scene_settle; ++k) frame();
    return scene().name() == name;
}

bool career_driver::click(const screen_button& button) {
    const std::string at = scene().name();
    // The scene name is compared first: once the scene has changed, the button may be gone and
    // must not be read.
    if (!frames_until([&] { return scene().name() != at || button.past_start_up(); }, start_up_limit) ||
        scene().name() != at)
        return false;
    const Rect r = button.rect();
    InputEvent move;
    move.kind = InputEvent::Kind::PointerMove;
    move.x = r.x + r.width / 2;
    move.y = r.y + r.height / 2;
    queue(move);
    // The move gets a frame of its own, so the pointer already rests on the button when the tap
    // comes.
    frame();
    InputEvent press = move;
    press.kind = InputEvent::Kind::PointerTap;
    queue(press);
    frame();
    return true;
}

void career_driver::tap(Key key) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyTap;
    e.key = key;
    queue(e);
    frame();
}

bool career_driver::dialog_open() const { return engine_.scene().any_with_tag("tag_message"); }

bool career_driver::answer_dialogs(bool yes) {
    // One dialog may follow another; the 20 rounds bound the loop when one does not close.
    for (int tries = 0; tries < 20 && dialog_open(); ++tries) {
        frame();  // the dialog makes its buttons on its first frame
        if (!dialog_open()) break;
        if (const button_ok_s* ok = find<button_ok_s>()) {
            frames_until([&] { return !dialog_open() || ok->past_start_up(); }, start_up_limit);
            if (dialog_open()) tap(Key::Enter);
        } else if (yes) {
            if (const button_yes_s* b = find<button_yes_s>()) click(*b);
        } else if (const button_no_s* b = find<button_no_s>()) {
            click(*b);
        }
        frame();
    }
    return !dialog_open();
}

}  // namespace sl
