#pragma once
#include <string>

#include "foundation/centred_line_button.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/templates.hpp"

namespace sl {

// A volume toggle of the race's options window: each press raises the
// volume by 10 %, past 100 % it turns the sound off, and the sample sound
// plays at the new volume. The label reads "MUSIC: 90%" or "MUSIC: OFF".
class volume_step_button : public centred_line_button {
public:
    float alpha = 0.85f;
    float value = 0;  // percent
    Template sound_change;
    ObjRef my_sound_change;

    void start() override;
    void press() override;
    std::string label() const override;

protected:
    // The profile key this button steps ("music_value", "sound_value").
    virtual const char* key() const = 0;
    virtual const char* name() const = 0;  // "MUSIC", "SOUND"
    virtual void changed() {}
};

}  // namespace sl
