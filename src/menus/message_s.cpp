/*
 * Runs a modal question from opening to answer. awake() stops the clock; text, button mode and
 * host then arrive as messages, and the first update() builds the buttons for that mode. A
 * button's my_result only stores the value; an update() that finds it closes the dialog and passes
 * the value to the host. The mode has to be set before the first update(), since the buttons are
 * made only once.
 */
#include "menus/message_s.hpp"

#include "foundation/message_host.hpp"
#include "foundation/screen_size.hpp"
#include "foundation/text_size.hpp"
#include "menus/button_ok_s.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"

namespace sl {

void message_s::awake() {
    font_size = 1000;
    result.clear();
    // At once, so no fixed step runs between the host's call and the first frame.
    scene().engine().time.time_scale = 0;
}

void message_s::button_mode(int value) {
    if (value != message_mode::none && value != message_mode::ok && value != message_mode::yes_no) {
        // A box without a way out would keep the game stopped for good.
        Log::error("message dialog: button mode " + std::to_string(value) + " is not 0, 1 or 2; showing OK");
        value = message_mode::ok;
    }
    mode = value;
}

void message_s::update() {
    if (start_in_step == 0) {
        start_in_step = 1;
        make_buttons();
    }
    // Checked after the buttons are made, so a result stored by make_buttons() goes out on the
    // same frame.
    if (!result.empty()) answer();
}

void message_s::make_buttons() {
    if (mode == message_mode::ok) {
        // Its own frames start with the next one: Return on this frame counts too.
        if (Object* ok = make_button(message_ok))
            if (auto* b = ok->get<button_ok_s>()) b->check_return();
    } else if (mode == message_mode::yes_no) {
        make_button(message_no);
        make_button(message_yes);
    }
}

Object* message_s::make_button(const Template& t) {
    Object* b = t.empty() ? nullptr : scene().instantiate(t);
    if (!b) {
        Log::error("message dialog: no button template \"" + t.name() + "\"");
        return nullptr;
    }
    // The button must know its dialog before it can answer; make_buttons() may let Return press OK
    // right after this.
    b->send("set_base", object().ref());
    return b;
}

void message_s::answer() {
    Scene& s = scene();
    // The loop below can destroy this dialog itself, so the answer and the host are copied out
    // first.
    const std::string value = result;
    const ObjRef host = my_host;
    for (Object* o : s.find_all_with_tag("tag_message")) s.destroy(*o);
    // The host hears only after the removal, so a new box it opens in reply is not swept away with
    // the old one.
    if (host)
        host->send("message_result", value);
    else
        Log::error("message dialog: its host is gone; answer \"" + value + "\" dropped");
}

void message_s::on_gui(Gui& gui) {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    gui.depth = -1000;
    gui.color = Color{1, 1, 1, 0.9f};
    gui.draw_texture(Rect{0, 0, w, h}, back);
    scale_text(gui, h, font_size, w / 2, 0.45f * h);
    const Rect r{0, 0.3f * h, w, 0.3f * h};
    gui.label(r, text, font);
    gui.label(r, text, font);
}

const MessageTable& message_s::messages() const {
    static const MessageTable table{
        {"set_text", &message_s::set_text},
        {"button_mode", &message_s::button_mode},
        {"get_host", &message_s::get_host},
        {"my_result", &message_s::my_result},
    };
    return table;
}

}  // namespace sl
