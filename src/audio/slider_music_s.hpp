#pragma once
#include "audio/option_slider.hpp"

namespace sl {

// The music volume slider: "music_value" = value x 100.
class slider_music_s : public option_slider {
public:
    std::string label() const override { return pick<std::string>("MUSIC VOLUME:", "音乐音量:"); }

protected:
    float stored_value() const override;
    void store_before_layout() override;
};

}  // namespace sl
