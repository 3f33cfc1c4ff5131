#pragma once
#include <array>

#include "audio/option_slider.hpp"
#include "platform/core/math.hpp"

namespace sl {

// The screen size slider, in the main menu only (it removes itself
// elsewhere): "resolution" = value, its label names the chosen list entry.
class resoluton_slider_s : public option_slider {
public:
    int rel = 0;
    std::array<Vec2, 10> scr_text{};

    void start() override;
    std::string label() const override;

protected:
    float stored_value() const override;
    void store_after_value() override;
    void while_dragging() override;
};

}  // namespace sl
