#pragma once
#include "career/slidebar_base_s.hpp"

namespace sl {

// The event list's scroll bar: the knob stands for the first visible line
// (0..19) and tells the list when it stands for another one.
class slidebar_s : public slidebar_base_s {
public:
    static constexpr float lines_factor = 19;

    int transform_value = 0, pre_transform_value = 0;
    float a = 0;
    float alpha = 0;

    slidebar_s() { vertical = 1; }

    void start() override;
    void fixed_update() override;
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;

    void change_value(float v) { value = v / lines_factor; }
    // The first visible line for a knob value: the nearest, halves to even.
    static int line_of(float value);
};

}  // namespace sl
