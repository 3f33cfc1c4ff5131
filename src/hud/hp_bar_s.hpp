#pragma once
#include <array>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/templates.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

class player_car_s;

// The player's health bar at the bottom edge, left of the speed dial: one of
// ten frames by health; any change of health shakes it, and a change at
// least 31 steps after the last burst throws a column of fragments.
class hp_bar_s : public Behaviour {
public:
    static constexpr int frame_count = 10;
    static constexpr int fragments = 12;

    std::array<Texture, frame_count> frames{};  // 0 = empty, 9 = full
    Template hp_ef;
    Ref<player_car_s> player_s;
    float x = 0, y = 0, width = 0, height = 0, one_pix = 0;
    float curr_frame = 0;
    float pre_hp = 0;
    float shake = 0;
    int ef_rel = 0;
    int i = 0;

    void start() override;
    void fixed_update() override;
    void on_gui(Gui& gui) override;

    // The frame index for a health: ceil(hp × 9), 0 once destroyed.
    static int frame_for(float hp);

private:
    void layout();
    void apply_shake();
    void throw_fragments(float hp);
};

}  // namespace sl
