/*
 * Watches the player's health once per fixed step and turns it into a frame index, a shake and
 * bursts of fragments; on_gui only draws the result. Each step layout computes the resting place,
 * apply_shake displaces it, and the health is then compared with pre_hp from the step before.
 */
#include "hud/hp_bar_s.hpp"

#include <algorithm>
#include <cmath>

#include "foundation/scene_helpers.hpp"
#include "foundation/screen_size.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"
#include "race/player_car_s.hpp"

namespace sl {
namespace {
constexpr int ef_rel_cap = 100;
constexpr int burst_gap = 31;
}  // namespace

int hp_bar_s::frame_for(float hp) {
    if (!(hp > 0)) return 0;  // NaN reads as destroyed too
    // Rounding up keeps a sliver of health visible: 0.01 gives frame 1, 0.5 gives 5 and 1 gives 9.
    return std::clamp(static_cast<int>(std::ceil(hp * 9)), 0, frame_count - 1);
}

void hp_bar_s::start() {
    player_s = find_script<player_car_s>(scene(), "player_car");
    if (player_s) pre_hp = player_s->hp;
}

void hp_bar_s::layout() {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    one_pix = h * 0.02f;
    height = h * 0.1f;
    width = 3 * height;
    x = w / 1.4f - 2.1f * width;
    y = h - height - one_pix;
}

void hp_bar_s::apply_shake() {
    if (shake <= 0.01f) return;
    shake *= 0.9f;
    // layout has just reset x and y, so the offsets do not add up from step to step.
    x = x - shake + Random::value() * 2 * shake;
    y = y - shake + Random::value() * 2 * shake;
}

void hp_bar_s::throw_fragments(float hp) {
    for (i = 1; i <= fragments; ++i) {
        Object* bit = create_copy(scene(), hp_ef, Vec3(0), Quat(1, 0, 0, 0));
        if (!bit) return;
        // Lost health moves the column right: at 0.5 with one_pix 20 it stands 135 pixels from x.
        bit->send("set_coord", Vec3(x + (1 - hp) * one_pix * 13.5f, y + static_cast<float>(i) * height / 15, 0));
    }
}

void hp_bar_s::fixed_update() {
    if (ef_rel < ef_rel_cap) ++ef_rel;
    layout();
    apply_shake();
    if (!player_s) return;
    const float hp = player_s->hp;
    curr_frame = static_cast<float>(frame_for(hp));
    if (hp != pre_hp) {
        shake = one_pix;
        if (ef_rel >= burst_gap) {
            ef_rel = 0;
            throw_fragments(hp);
        }
    }
    pre_hp = hp;
}

void hp_bar_s::on_gui(Gui& gui) {
    const int frame = std::clamp(static_cast<int>(curr_frame), 0, frame_count - 1);
    gui.draw_texture(Rect{x, y, width, height}, frames[static_cast<std::size_t>(frame)]);
}

}  // namespace sl
