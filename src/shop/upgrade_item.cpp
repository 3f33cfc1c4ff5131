/*
 * Sells one kind of car upgrade in the garage. A press only opens a yes/no message; update() finds
 * the answer in m_result and calls purchase(), which checks, pays, stores and informs the stat
 * bar. value is the current level and drives the bar picture, while car_number selects both the
 * price and its picture. kind_ supplies what differs between upgrades: place, texts, level key and
 * indicator message.
 */
#include "shop/upgrade_item.hpp"

#include <algorithm>

#include "foundation/money_back_s.hpp"
#include "foundation/owned_car.hpp"
#include "foundation/scene_helpers.hpp"
#include "foundation/screen_size.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {
namespace {
constexpr double sound_seconds = 1.5;
// Turns a level into a picture index: level 5 gives 8, and level 10 gives 16.
constexpr float bar_per_level = 1.6f;
}  // namespace

const MessageTable& upgrade_item::messages() const {
    static const MessageTable t{message_result_entry<upgrade_item>()};
    return t;
}

void upgrade_item::start() {
    sound_value = profile().get_float("sound_value") / 100;
    layout();
    // Level and car are read only here; afterwards purchase() keeps value in step with the profile
    // itself.
    value = static_cast<float>(upgrade_level(kind_.level_key));
    car_number = owned_car_number();
    money_s = find_script<money_back_s>(scene(), "money_back");
    read_language();
}

// Called on each update too, so the item follows a change of screen size. A height of 1000 gives a
// side of 200 and a one_pix of 20.
void upgrade_item::layout() {
    const int w = screen_width(*this), h = screen_height(*this);
    const float s = 0.2f * static_cast<float>(h);
    one_pix = 0.1f * s;
    set_rect(kind_.place_x(static_cast<float>(w / 2), s, one_pix),
             kind_.place_y(static_cast<float>(h), static_cast<float>(h / 2), s, one_pix), s, s);
}

void upgrade_item::update() {
    layout();
    // At any other time scale the item takes no input and its bar stands still, but the answer
    // below is still handled.
    if (scene().engine().time.time_scale == 1) {
        curr_scale = std::min(value * bar_per_level, static_cast<float>(last_bar_picture));
        handle_input();
    }
    if (m_result == "yes") {
        // Cleared first, so one "yes" buys one level and is not acted on again in the next frame.
        m_result.clear();
        purchase();
    }
}

void upgrade_item::pointer_path() {
    screen_button::pointer_path();
    if (pointer_over()) send_to(scene(), "info_drawer", "set_info", kind_.info);
}

void upgrade_item::press() {
    // Keeps a press from opening a second question over a message already shown.
    if (scene().any_with_tag("tag_message")) return;
    open_message(object(), pick<std::string>(kind_.confirm_eng, kind_.confirm_chi), message_mode::yes_no);
}

// All refusals return before anything is changed. The level limit is tested first, so a full
// upgrade is reported even when the cash is short.
void upgrade_item::purchase() {
    if (value >= max_upgrade_level) {
        tell("YOU HAVE MAXIMUM UPGRADE!", "这已经是最大的升级!");
        return;
    }
    // Guards the price index and tells two cases apart: a negative number means no car, while one
    // past the end means the price is missing.
    if (car_number < 0 || car_number >= static_cast<int>(prices_int.size())) {
        if (car_number < 0)
            tell("You must buy a car.\nPlease follow to shop.", "你必须买一辆车!\n请进入商店选择!");
        else
            tell("The price list could not be read.\nNothing was bought.", "无法读取价格表。\n没有购买任何东西。");
        return;
    }
    const int price = prices_int[static_cast<std::size_t>(car_number)];
    const float cash = money_s ? money_s->money : static_cast<float>(profile().get_int("money"));
    if (cash < static_cast<float>(price)) {
        play(sound_no_money);
        tell("NOT ENOUGH MONEY!", "没有足够的金币!");
        return;
    }
    value += 1;
    // Cannot go negative after the cash test. At level 3, cash 500 and price 200 leave level 4 and
    // cash 300, and car_cost grows by 200.
    const float left = cash - static_cast<float>(price);
    if (money_s) money_s->money = left;
    ProfileStore& store = profile();
    // The cash, the level and what the car has cost go together.
    store.begin_batch();
    store.set_int("money", static_cast<int>(left));
    store.set_int(kind_.level_key, static_cast<int>(value));
    store.set_int("car_cost", store.get_int("car_cost") + price);
    store.commit_batch();
    // Sends the new level, not the increase; a kind with a null message informs no bar.
    if (kind_.indicator_message) send_to(scene(), kind_.indicator_object, kind_.indicator_message, value);
    if (Object* s = play(sound_upgrade)) my_sound_upgrade = s->ref();
}

void upgrade_item::tell(const std::string& eng, const std::string& chi) {
    open_message(object(), pick(eng, chi), message_mode::ok);
}

Object* upgrade_item::play(const Template& sound) {
    return create_sound(scene(), sound, Vec3(0), Quat(1, 0, 0, 0), nullptr, sound_value, sound_seconds);
}

// The pictures are layered, so their order matters: background, bar, cover, item, label, price.
void upgrade_item::on_gui(Gui& gui) {
    const Rect r = rect();
    const float p = one_pix;
    gui.color = Color{1, 1, 0.8f, 1};
    apply_pressed_look(gui);
    gui.draw_texture(r, image_on_back);
    // The empty test comes first because size() - 1 would wrap round to a huge index; otherwise
    // the index is capped at the last picture.
    if (!scales.empty())
        gui.draw_texture(r, scales[std::min(static_cast<std::size_t>(bar_index(curr_scale)), scales.size() - 1)]);
    gui.draw_texture(r, image_on_up);
    gui.draw_texture(r, image_item);
    const float dy = english() ? kind_.label_dy_eng : kind_.label_dy_chi;
    gui.draw_texture(Rect{x + kind_.label_dx * p, y + dy * p, width, height}, pick(text, text_rus));
    // Without a car, or for a car with no price picture, nothing is drawn here.
    if (car_number >= 0 && car_number < static_cast<int>(prices.size()))
        gui.draw_texture(Rect{x - p, y, width, height}, prices[static_cast<std::size_t>(car_number)]);
}

}  // namespace sl
