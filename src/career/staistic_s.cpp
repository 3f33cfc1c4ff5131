/*
 * Shows the career totals as one block of text and returns to the scene "scene_base" on a key,
 * click or touch. The totals are read once in start(), so later profile changes do not appear
 * while the screen is open. update() sets the text scale and watches for input, and on_gui() draws
 * the text.
 */
#include "career/staistic_s.hpp"

#include <algorithm>

#include "foundation/money_text.hpp"
#include "foundation/screen_size.hpp"
#include "platform/core/engine.hpp"
#include "platform/gui/gui.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {
namespace {
constexpr int start_up_frames = 5;  // the click that opened the screen does not close it
}

void staistic_s::start() {
    ProfileStore& store = profile();
    gc_death = store.get_int("gc_death");
    gc_enemy_death = store.get_int("gc_enemy_death");
    gc_money = store.get_int("gc_money");
    gc_lose = store.get_int("gc_lose");
    gc_win = store.get_int("gc_win");
    read_language();
}

bool staistic_s::back_pressed() const {
    const InputState& in = scene().engine().input;
    // Only a touch that has just begun counts, so a finger still resting on the screen does not
    // trigger the return.
    const bool touched = std::any_of(in.touches.begin(), in.touches.end(),
                                     [](const Touch& t) { return t.phase == TouchPhase::Began; });
    return in.down(Key::Enter) || in.down(Key::Escape) || in.pointer_down || touched;
}

void staistic_s::update() {
    // The scale is 1 on a screen 1000 pixels high and 0.72 on one of 720.
    font_size = static_cast<float>(screen_height(*this)) * 0.001f;
    // The counter stops at the limit, so the check below stays true for every later frame.
    if (time_ < start_up_frames) ++time_;
    if (time_ == start_up_frames && back_pressed()) scene().engine().load_scene("scene_base");
}

std::string staistic_s::statistics_text() const {
    const bool eng = english();
    std::string t = eng ? "YOUR STATISTICS:\nYour car was destroyed: " : "你的统计数据:\n你的车被毁数：";
    t += std::to_string(gc_death);
    t += eng ? "\nEnemy car was destroyed: " : "\n敌人汽车被破坏数: ";
    t += std::to_string(gc_enemy_death);
    t += eng ? "\nMoney earned: " : "\n获得金币数: ";
    t += convert_to_money(gc_money);
    t += eng ? "\nLose in a race: " : "\n在比赛中失败: ";
    t += std::to_string(gc_lose);
    t += eng ? "\nWon in a race: " : "\n在比赛中获胜: ";
    t += std::to_string(gc_win);
    t += eng ? "\n\n Touch for back to menu" : "\n\n 触摸屏幕回到菜单";
    return t;
}

void staistic_s::on_gui(Gui& gui) {
    gui.depth = -100;
    const int w = screen_width(*this), h = screen_height(*this);
    // Scales about the left edge at mid-height, so the text stays attached to that side at every
    // size.
    gui.scale_about_pivot(font_size, font_size, 0, static_cast<float>(h / 2));
    const std::string text = statistics_text();
    gui.label(Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, text, font2);
    // The second copy lies three units up and to the left over the first, which shows behind it as
    // a shadow. The offset is scaled along with the text.
    gui.label(Rect{-3, -3, static_cast<float>(w), static_cast<float>(h)}, text, font);
}

}  // namespace sl
