#pragma once
#include "audio/option_slider.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/templates.hpp"

namespace sl {

// The sound volume slider: "sound_value" = value x 100; while dragged, the
// sample sound plays at the slider's volume every 10th frame.
class sound_slider_s : public option_slider {
public:
    Template sound_change;
    ObjRef my_sound_change;
    int rel = 0;

    std::string label() const override { return pick<std::string>("SOUND VOLUME:", "音效音量:"); }

protected:
    float stored_value() const override;
    void store_before_layout() override;
    void while_dragging() override;
};

}  // namespace sl
