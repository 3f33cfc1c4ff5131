#pragma once
#include <array>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/templates.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

// One countdown signal: a number over a spinning ring that builds up, holds,
// fades out and removes itself. The HUD makes one copy per signal.
class countdown_s : public Behaviour {
public:
    Texture round;
    Texture number1, number2, number3, number4;
    std::array<Template, 4> sounds{};
    Texture curr_image;
    float round_x = 0, round_y = 0, round_width = 0, round_height = 0;
    float round_scale = 3;
    float number_scale = 0.1f;
    float alpha = 0.5f;
    float alpha2 = 0;
    float angle = 0;
    float angle_step = 155;
    float last_scale = 0;
    int rel = 0;
    float sound_value = 0;
    ObjRef curr_sound;
    int number = 0;  // the signal shown, 1..4 (4 = the start)

    void set_number(int n);
    void fixed_update() override;
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;

private:
    bool is_start() const { return number == 4; }
};

}  // namespace sl
