#pragma once
#include "audio/volume_step_button.hpp"

namespace sl {

// The sound volume toggle ("sound_value"); the race sounds follow when the window closes.
class button_sound_s : public volume_step_button {
protected:
    const char* key() const override { return "sound_value"; }
    const char* name() const override { return "SOUND"; }
};

}  // namespace sl
