/*
 * Checks the selected event against the player's progress and car, then loads its scene or
 * explains the refusal. start() caches the open event, the car number and each event's entry
 * requirement from the profile and catalogue, so a later profile change is not seen here. update()
 * dims the button for a blocked or absent selection, while press() repeats the checks itself. A
 * separate ring effect is started by the "show_ef" message and drawn behind the button.
 */
#include "career/button_start_s.hpp"

#include "career/event_catalogue.hpp"
#include "career/event_line_controller_s.hpp"
#include "foundation/gear_face.hpp"
#include "career/old_car_sale.hpp"
#include "foundation/money_text.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"
#include "platform/store/profile_store.hpp"
#include "foundation/scene_helpers.hpp"

namespace sl {
namespace {
constexpr float ring_from = 0.7f, ring_grow = 0.15f, ring_fade = 0.05f;
constexpr float disabled_alpha = 0.75f;
}  // namespace

const MessageTable& button_start_s::messages() const {
    static const MessageTable table{
        {"show_ef", &button_start_s::show_ef},
        message_result_entry<button_start_s>(),
    };
    return table;
}

void button_start_s::start() {
    read_language();
    event_open = profile().get_int("event_open");
    line_controller_s = find_script<event_line_controller_s>(scene(), "event_lines");
    car_mesh_number = profile().get_int("car_number");
    // Fills only the first event_count places; the rest of the 100 keep 0.
    for (int e = 0; e < event_catalogue::event_count; ++e)
        need_car_class[static_cast<std::size_t>(e)] = event_catalogue::event(e).entry;
    sell_old_car();
}

void button_start_s::sell_old_car() {
    pre_car_number = profile().get_int("pre_car_number");
    const std::optional<int> paid = old_car_sale::settle();
    if (!paid) return;
    // Read after settle(), so money and the panel told to refresh next both show the balance it
    // left.
    money = static_cast<float>(profile().get_int("money"));
    send_to(scene(), "back_drawer", "update_money");
    tell(pick<std::string>("Good news!\nYour old car was sold at the auction!\nYou got: ",
                                   "好消息!\n你的旧车已在拍卖会上售出!\n你获得了: ") +
                 convert_to_money(*paid));
}

void button_start_s::tell(const std::string& text) { open_message(object(), text, message_mode::ok); }

int button_start_s::selected_line() const { return line_controller_s ? line_controller_s->selected_line : -1; }

void button_start_s::update() {
    layout();
    // alpha still holds the previous frame's result here, as it is set further down; a newly
    // selected open event takes input from the next frame.
    if (!scene().any_with_tag("tag_message") && alpha == 1) {
        handle_input();
        if (pointer_over()) hint("START THE RACE", "开始比赛");
    }
    const int e = selected_line();
    if (e == -1 || e > event_open) {
        scale = 1;
        alpha = disabled_alpha;
    } else {
        alpha = 1;
    }
}

void button_start_s::press() {
    const int e = selected_line();
    if (e == -1) return;
    if (e > event_open) {
        tell("The event is blocked!");
        return;
    }
    // Guards the index into need_car_class below.
    if (e < 0 || e >= static_cast<int>(need_car_class.size())) return;
    if (car_mesh_number < need_car_class[static_cast<std::size_t>(e)]) {
        if (e == 1)
            tell(pick<std::string>("You must buy a car.\nPlease follow to shop.", "你必须买一辆车!\n请进入商店选择!"));
        else
            tell(pick<std::string>("Class of your car too low!\nYou must buy a new car!",
                                           "你的汽车的型号太低了!\n你必须买一辆新的车!"));
        return;
    }
    scene().engine().load_scene("scene" + std::to_string(e));
}

void button_start_s::show_ef() {
    if (event_open < selected_line()) return;
    ef_scale = ring_from;
    ef_alpha = 1;
}

void button_start_s::fixed_update() {
    gear_button::fixed_update();
    // Fades out in about 20 steps while the scale grows from 0.7 to about 3.7.
    if (ef_alpha > 0) {
        ef_scale += ring_grow;
        ef_alpha -= ring_fade;
    }
}

void button_start_s::on_gui(Gui& gui) {
    const Rect r = rect();
    if (ef_scale != 0) {
        gui.color = Color{1, 1, 1, ef_alpha};
        scale_about_centre(gui, ef_scale, r);
        gui.draw_texture(r, ef);
    }
    // Clears the ring's scaling, which would otherwise carry over to the button.
    gui.reset_matrix();
    gui.color = Color{1, 1, 1, alpha};
    draw_on_gear(gui, scale * 1.3f);
}

}  // namespace sl
