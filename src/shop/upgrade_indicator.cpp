/*
 * Computes and draws one stat bar, with the formula and offset taken from its row. A shop bar
 * recomputes on every update from the car number the shop camera writes into it. A garage bar
 * reads car and level once in start() and afterwards changes through its level message, which ends
 * in set_level().
 */
#include "shop/upgrade_indicator.hpp"

#include <array>

#include "foundation/owned_car.hpp"
#include "foundation/screen_size.hpp"
#include "platform/core/message_table.hpp"
#include "platform/gui/gui.hpp"

namespace sl {

void upgrade_indicator::start() {
    read_language();
    if (from_ == source::garage) {
        // Without a car this is -1, which makes the engine value -0.1 at level 0; on_gui() then
        // draws no fill.
        car_mesh_number = static_cast<float>(owned_car_number());
        level = static_cast<float>(upgrade_level(row_.level_key));
        recompute();
    }
}

void upgrade_indicator::set_level(float value) {
    level = value;
    recompute();
}

void upgrade_indicator::recompute() {
    // For the engine, car 2 at level 4 gives 1 + 0.2 + 0.06 = 1.26, so curr_value is 0.26.
    stat = row_.stat(car_mesh_number, level);
    curr_value = stat - row_.offset;
}

void upgrade_indicator::update() {
    if (from_ == source::shop) recompute();
    // Everything is laid out in units of a: on a screen 1000 high a is 46, and row 2 starts at y =
    // 184. The fill sits 0.25a inside the bar at both ends.
    const float w = static_cast<float>(screen_width(*this)), a = 0.046f * static_cast<float>(screen_height(*this));
    const float k = static_cast<float>(row_.k);
    height = a;
    width = 8 * a;
    one_pix = 0.5f * a;
    x = w - 8.5f * a;
    y = (2 + k) * a;
    width2 = 7.5f * a;
    height2 = 0.59f * a;
    x2 = w - 8.25f * a;
    y2 = (2.2f + k) * a;
    // Car 0 without upgrades gives exactly 0, which would hide the fill; the substitute keeps a
    // sliver visible.
    if (curr_value == 0) curr_value = row_.substitute;
    scale = max_value != 0 ? curr_value / max_value : 0;
}

void upgrade_indicator::on_gui(Gui& gui) {
    gui.draw_texture(Rect{x, y, width, height}, image_back);
    if (scale > 0) {
        // The pivot is the fill's left edge, so it stretches to the right only. The reset below
        // keeps the label unscaled.
        gui.scale_about_pivot(scale, 1, x2, y2);
        gui.draw_texture(Rect{x2, y2, width2, height2}, image_up);
    }
    gui.reset_matrix();
    gui.draw_texture(Rect{x, y, width, height}, pick(text, text_rus));
}

const MessageTable& upgrade_indicator::messages() const {
    // One table per row: each answers its own level message.
    auto table_for = [](const indicator_row& r) {
        // Accepts the level as float or int; other argument types are reported as not handled.
        return MessageTable{MessageEntry::custom(r.handler, "float", [](Behaviour& b, const Arg& a) {
            float v = 0;
            if (const auto* f = std::get_if<float>(&a))
                v = *f;
            else if (const auto* i = std::get_if<int>(&a))
                v = static_cast<float>(*i);
            else
                return false;
            static_cast<upgrade_indicator&>(b).set_level(v);
            return true;
        })};
    };
    // Shared by all bars and indexed by row_.k, so the order must be that of the rows.
    static const std::array<MessageTable, 4> tables{table_for(indicator_rows::speed), table_for(indicator_rows::friction),
                                                    table_for(indicator_rows::defense),
                                                    table_for(indicator_rows::hydraulics)};
    static const MessageTable none;
    if (from_ == source::shop) return none;
    return tables[static_cast<std::size_t>(row_.k)];
}

}  // namespace sl
