#pragma once
#include "audio/volume_step_button.hpp"

namespace sl {

// The music volume toggle ("music_value"); the music follows at once.
class button_music_s : public volume_step_button {
protected:
    const char* key() const override { return "music_value"; }
    const char* name() const override { return "MUSIC"; }
    void changed() override;
};

}  // namespace sl
