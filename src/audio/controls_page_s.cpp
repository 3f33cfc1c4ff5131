/*
 * Draws a table of actions with a keyboard and a gamepad cell in each row, and rebinds the cell
 * that is clicked. Drawing and click tests use the same rectangles, computed from the current
 * screen size, so they cannot drift apart. waiting_row and waiting_pad link the steps: click()
 * sets them, capture() turns the next input into a binding in control_map, and draw_row() marks
 * the waiting cell. Row numbers are cast straight to control values.
 */
#include "audio/controls_page_s.hpp"

#include <array>
#include <cmath>
#include <optional>

#include "foundation/scene_helpers.hpp"
#include "foundation/screen_size.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"
#include "platform/input/input_state.hpp"
#include "race/control_bindings.hpp"

namespace sl {
namespace {
// For this many updates the page takes no input, so the click that opened it cannot also land on a
// cell.
constexpr int start_up_frames = 5;
constexpr float axis_capture = 0.5f;
constexpr float row_top = 0.23f, row_step = 0.075f, row_height = 0.062f;
constexpr float column_width = 0.44f;

struct action_text {
    const char* eng;
    const char* chi;
};
// Must stay in the order of the control values, because action_label() uses the value as the
// index.
constexpr std::array<action_text, bound_control_count> action_texts{{
    {"ACCELERATE", "加速"},
    {"REVERSE / BRAKE", "倒车 / 刹车"},
    {"STEER LEFT", "左转"},
    {"STEER RIGHT", "右转"},
    {"ATTACK", "攻击"},
    {"NITRO", "氮气加速"},
    {"CAMERA VIEW", "切换视角"},
    {"PAUSE", "暂停"},
}};

// Keys the page never binds: Escape cancels, the screenshot keys stay theirs.
bool bindable(Key k) { return k != Key::None && k != Key::Escape && k != Key::PrintScreen && k != Key::F2; }

std::string pad_line_text(const control_binding& line, bool english) {
    if (line.source == control_binding::kind::pad_button) {
        switch (line.button) {
            case PadButton::A: return "A";
            case PadButton::B: return "B";
            case PadButton::X: return "X";
            case PadButton::Y: return "Y";
            case PadButton::Back: return "Back";
            case PadButton::Start: return "Start";
            case PadButton::LeftShoulder: return "LB";
            case PadButton::RightShoulder: return "RB";
            case PadButton::DpadUp: return english ? "D-pad ↑" : "十字键 ↑";
            case PadButton::DpadDown: return english ? "D-pad ↓" : "十字键 ↓";
            case PadButton::DpadLeft: return english ? "D-pad ←" : "十字键 ←";
            case PadButton::DpadRight: return english ? "D-pad →" : "十字键 →";
            case PadButton::Count: break;
        }
        return "";
    }
    // Only the sign of the threshold matters for a stick's text: -0.4 on left_x gives the left
    // arrow, and a positive left_y means up.
    const std::string stick = english ? "Stick " : "摇杆 ";
    switch (line.axis) {
        case pad_axis::left_trigger: return "LT";
        case pad_axis::right_trigger: return "RT";
        case pad_axis::left_x: return stick + (line.threshold < 0 ? "←" : "→");
        case pad_axis::left_y: return stick + (line.threshold < 0 ? "↓" : "↑");
    }
    return "";
}

// The pad control that went down in this frame, if any (Start cancels instead).
std::optional<control_binding> pad_pressed(const GamepadState& pad, control c) {
    if (!pad.connected) return std::nullopt;
    // Buttons come before axes, so a button wins when both are active in one frame; among several
    // buttons the lowest enum value wins.
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) {
        const auto button = static_cast<PadButton>(b);
        if (button != PadButton::Start && pad.down(button)) return control_binding::on_button(c, button);
    }
    const std::array<std::pair<pad_axis, float>, 4> axes{{{pad_axis::left_trigger, pad.left_trigger},
                                                          {pad_axis::right_trigger, pad.right_trigger},
                                                          {pad_axis::left_x, pad.left_x},
                                                          {pad_axis::left_y, pad.left_y}}};
    for (const auto& [axis, v] : axes) {
        // Exactly 0.5 does not count yet. Of several axes past the limit the first in the list is
        // taken, triggers before the stick.
        if (std::fabs(v) <= axis_capture) continue;
        const bool trigger = axis == pad_axis::left_trigger || axis == pad_axis::right_trigger;
        // The stored threshold is lower than the travel needed to capture, and keeps the
        // direction: a stick at -0.7 is bound with -0.4, a trigger at 0.6 with 0.3.
        const float on = trigger ? 0.3f : 0.4f;
        return control_binding::on_axis(c, axis, v < 0 ? -on : on);
    }
    return std::nullopt;
}
}  // namespace

void controls_page_s::start() { read_language(); }

// Works on a copy, so the page's own style is never scaled twice; a share of 0.03 on a screen 1000
// high gives size 30.
TextStyle controls_page_s::sized(const TextStyle& style, float share_of_h) const {
    TextStyle s = style;
    s.size = share_of_h * static_cast<float>(screen_height(*this));
    return s;
}

// Widths also derive from the height, so the table keeps its proportions on any screen shape. At
// 1600 x 1000, row 2 gives x = 800 - 220 = 580, y = (0.23 + 0.15) * 1000 = 380, width 440 and
// height 62.
Rect controls_page_s::key_cell(int row) const {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    return Rect{w / 2 - 0.22f * h, (row_top + row_step * static_cast<float>(row)) * h, column_width * h, row_height * h};
}

Rect controls_page_s::pad_cell(int row) const {
    Rect r = key_cell(row);
    // With a column width of 0.44 of the height, a shift of 0.48 leaves a gap of 0.04 between the
    // cells.
    r.x += 0.48f * static_cast<float>(screen_height(*this));
    return r;
}

Rect controls_page_s::reset_rect() const {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    return Rect{w / 2 - 0.46f * h, 0.88f * h, 0.42f * h, 0.076f * h};
}

Rect controls_page_s::back_rect() const {
    Rect r = reset_rect();
    // RESET ends 0.04 of the height left of the centre and BACK starts 0.04 right of it, so the
    // pair is centred.
    r.x += 0.5f * static_cast<float>(screen_height(*this));
    return r;
}

std::string controls_page_s::action_label(control c) const {
    const action_text& t = action_texts[static_cast<std::size_t>(c)];
    return pick<std::string>(t.eng, t.chi);
}

// Joins all pad controls of the action, as in "RT / A"; an action with none gives an empty text.
std::string controls_page_s::pad_text(control c) const {
    std::string out;
    for (const control_binding& line : control_map::current().pad_lines(c))
        out += (out.empty() ? "" : " / ") + pad_line_text(line, english());
    return out;
}

void controls_page_s::update() {
    if (frames_ < start_up_frames) {
        ++frames_;
        return;
    }
    // While a message dialog is up, neither keys nor clicks reach the page, and a waiting cell
    // goes on waiting.
    if (scene().any_with_tag("tag_message")) return;
    const InputState& in = scene().engine().input;
    // Escape leaves the page only when no cell waits; the else keeps an Escape that cancels a wait
    // from closing the page as well.
    if (waiting_row >= 0) {
        capture(in);
    } else if (in.down(Key::Escape)) {
        back();
        return;
    }
    // Pointer y counts from the bottom and GUI y from the top: on a screen 720 high, a pointer at
    // 700 becomes 20.
    if (in.pointer_down) click(in.pointer_x, static_cast<float>(screen_height(*this)) - in.pointer_y);
}

void controls_page_s::capture(const InputState& in) {
    const auto c = static_cast<control>(waiting_row);
    // Tested before either kind of capture, so Escape and the pad's Start cancel a key cell and a
    // pad cell alike.
    if (in.down(Key::Escape) || (in.pad.connected && in.pad.down(PadButton::Start))) {
        waiting_row = -1;
        return;
    }
    if (waiting_pad) {
        if (auto line = pad_pressed(in.pad, c)) {
            control_map::bind_pad(c, *line);
            waiting_row = -1;
        }
        // A waiting pad cell never falls through to the key scan, so other keys are ignored and
        // the wait goes on.
        return;
    }
    // At most one key is bound per wait; if several go down in the same frame, the lowest enum
    // value that is bindable wins.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        const auto key = static_cast<Key>(k);
        if (!bindable(key) || !in.down(key)) continue;
        control_map::bind_key(c, key);
        waiting_row = -1;
        return;
    }
}

void controls_page_s::click(float gx, float gy) {
    const int was_waiting = waiting_row;
    waiting_row = -1;  // a click anywhere ends a wait
    for (int row = 0; row < bound_control_count; ++row) {
        const bool on_key = key_cell(row).contains_strict(gx, gy);
        if (!on_key && !pad_cell(row).contains_strict(gx, gy)) continue;
        waiting_row = row;
        waiting_pad = !on_key;
        return;
    }
    // A click that ended a wait does nothing more outside the cells, so RESET and BACK then need a
    // second click. A click on another cell has already moved the wait there.
    if (was_waiting >= 0) return;
    if (reset_rect().contains_strict(gx, gy)) control_map::reset();
    if (back_rect().contains_strict(gx, gy)) back();
}

// The page carries the tag too and goes with the sweep. The options window is created afterwards,
// so the sweep cannot catch it.
void controls_page_s::back() {
    Scene& s = scene();
    for (Object* o : s.find_all_with_tag("tag_options")) s.destroy(*o);
    create_copy(s, options_set, Vec3(0), Quat(1, 0, 0, 0));
}

void controls_page_s::draw_plate_button(Gui& gui, const Rect& r, const std::string& text) const {
    gui.draw_texture(r, button_image);
    gui.shadowed_label(r, text, sized(font, 0.036f), sized(font_shadow, 0.036f));
}

void controls_page_s::draw_row(Gui& gui, int row) const {
    const auto c = static_cast<control>(row);
    const float h = static_cast<float>(screen_height(*this));
    const Rect key = key_cell(row), pad = pad_cell(row);
    const Rect label{key.x - 0.5f * h, key.y, 0.46f * h, key.height};
    // The plate reaches 0.02 of the height past both ends of the row: the label starts 0.5 left of
    // key.x and the pad cell ends 0.48 + 0.44 = 0.92 right of it, which makes 1.46 with the
    // margins.
    gui.draw_texture(Rect{label.x - 0.02f * h, key.y - 0.004f * h, 1.46f * h, key.height + 0.008f * h}, row_image);
    TextStyle left = sized(font, 0.03f);
    left.align = Align::MiddleLeft;
    gui.label(Rect{label.x + 0.01f * h, label.y, label.width, label.height}, action_label(c), left);
    const bool waits = waiting_row == row;
    const std::string waiting_key = pick<std::string>("PRESS A KEY", "请按下按键");
    const std::string waiting_pad_text = pick<std::string>("PRESS A BUTTON", "请按下手柄按键");
    gui.draw_texture(key, waits && !waiting_pad ? key_wait_image : key_image);
    gui.label(key, waits && !waiting_pad ? waiting_key : control_map::current().key_text(c), sized(key_font, 0.028f));
    gui.draw_texture(pad, waits && waiting_pad ? key_wait_image : key_image);
    gui.label(pad, waits && waiting_pad ? waiting_pad_text : pad_text(c), sized(key_font, 0.028f));
}

void controls_page_s::on_gui(Gui& gui) {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    gui.depth = -1000;
    gui.draw_texture(Rect{0, 0, w, h}, black);
    gui.shadowed_label(Rect{0, 0.06f * h, w, 0.07f * h}, pick<std::string>("CONTROLS", "按键设置"), sized(font, 0.055f),
                       sized(font_shadow, 0.055f));
    const Rect first = key_cell(0);
    // The heading offsets repeat those of draw_row() and the cell rectangles, so a column moved
    // there must be moved here too.
    const Rect heads[] = {Rect{first.x - 0.5f * h, 0.165f * h, 0.46f * h, 0.05f * h},
                          Rect{first.x, 0.165f * h, first.width, 0.05f * h},
                          Rect{pad_cell(0).x, 0.165f * h, first.width, 0.05f * h}};
    const std::string head_texts[] = {pick<std::string>("ACTION", "动作"), pick<std::string>("KEYBOARD", "键盘"),
                                      pick<std::string>("GAMEPAD", "手柄")};
    TextStyle head = sized(font, 0.026f);
    head.color = Color{1, 0.72f, 0.2f, 1};
    for (int k = 0; k < 3; ++k) gui.label(heads[k], head_texts[k], head);
    for (int row = 0; row < bound_control_count; ++row) draw_row(gui, row);
    TextStyle hint = sized(key_font, 0.024f);
    hint.color = Color{1, 0.86f, 0.55f, 1};
    gui.label(Rect{0, 0.83f * h, w, 0.04f * h},
              pick<std::string>("Click a cell, then press the new key or button (Escape cancels); a key in use swaps places",
                                "点击格子后按下新的按键（Esc 取消）；已被占用的按键会互换"),
              hint);
    draw_plate_button(gui, reset_rect(), pick<std::string>("RESET", "恢复默认"));
    draw_plate_button(gui, back_rect(), pick<std::string>("BACK", "返回"));
}

}  // namespace sl
