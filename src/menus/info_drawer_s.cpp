/*
 * Shows a short text that appears on request and fades by itself. set_info() picks the text and
 * refills a frame counter, update() places the panel and moves alpha by that counter, and on_gui()
 * draws the result. The language is read once in start(), so set_info() has to come later to pick
 * from the right column.
 */
#include "menus/info_drawer_s.hpp"

#include <algorithm>
#include <array>

#include "foundation/screen_size.hpp"
#include "foundation/text_size.hpp"
#include "platform/gui/gui.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {
namespace {
constexpr int shown_frames = 10;

struct info_entry {
    const char* eng;
    const char* chi;
};

constexpr std::array<info_entry, 6> infos{{
    {"ARMOR\nProtection from enemy shots.", "护甲\n保护车身防止敌人射击."},
    {"ENGINE\nIncreases the rate of\nacceleration and maximum speed.", "引擎\n增加的行驶速度加速度和最大速度."},
    {"ABSORBER\nYou can fall from a great height\n without loss of speed. Reduces\nthe slowdown from collisions.",
     "避震\n你可以从高空中坠落，没有速度的降低。减少碰撞后的减速."},
    {"N2O\nTransient increase in\nmaximum velocity and acceleration.\nUse the Shift key for activation.",
     "氮气加速\n瞬间最大速度和加速度的增加。使用氮气加速按钮来激活"},
    {"TIRES\nReduces skidding, and makes\nit easy to turn at high speed.", "轮胎\n减少打滑,使它容易在高速转弯."},
    {"WEAPON\nArsenal of shots from your car.\nUse the Spacebar key for attack.",
     "武器\n增加你武器的命中次数.使用武器按钮来激活."},
}};
}  // namespace

std::string info_drawer_s::info_text(int value, bool english) {
    // Values count from 1, so 1 reads the first entry and 6 the last; zero and negatives must be
    // turned away before the unsigned cast.
    if (value < 1 || value > static_cast<int>(infos.size())) return {};
    const info_entry& e = infos[static_cast<std::size_t>(value - 1)];
    return english ? e.eng : e.chi;
}

void info_drawer_s::start() {
    size = 1000;
    language = profile().get_text("language");
}

void info_drawer_s::set_info(int value) {
    // The counter is refilled for an unknown value too: the old text then simply stays up longer.
    no_message = shown_frames;
    if (std::string t = info_text(value, language == "eng"); !t.empty()) text = std::move(t);
}

void info_drawer_s::update() {
    const float h = static_cast<float>(screen_height(*this));
    width = 0.5f * h;
    height = 0.25f * h;
    // At 1280 x 720 the panel is 360 x 180, with its corner at x 460, y 45.
    x = static_cast<float>(screen_width(*this) / 2) - width / 2;
    y = 0.25f * height;
    // The placing above comes first, so the panel still follows a change of screen size while time
    // is stopped.
    if (scene().engine().time.time_scale != 1) return;  // a dialog holds the panel as it is
    if (no_message > 0) {
        --no_message;
        // From 0 this takes two frames to reach 1. A refill in mid-fade can overshoot, as 0.6 goes
        // to 1.1, which on_gui() clamps.
        if (alpha < 1) alpha += 0.5f;
    } else if (alpha > 0) {
        alpha -= 0.1f;
    }
}

void info_drawer_s::on_gui(Gui& gui) {
    const Rect r{x, y, width, height};
    // Steps of 0.1 can leave a hair below zero.
    const float shown = std::clamp(alpha, 0.0f, 1.0f);
    gui.depth = -3000;
    gui.color = Color{1, 1, 1, shown / 5};
    gui.draw_texture(r, back);
    gui.color = Color{1, 1, 1, shown};
    scale_text(gui, static_cast<float>(screen_height(*this)), size, x + width / 2, y + height / 2);
    gui.label(r, text, font);
}

const MessageTable& info_drawer_s::messages() const {
    static const MessageTable table{{"set_info", &info_drawer_s::set_info}};
    return table;
}

}  // namespace sl
