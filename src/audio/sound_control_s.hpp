#pragma once
#include "platform/core/behaviour.hpp"

namespace sl {

// Keeps an ambient sound object (tagged "tag_sound") at the profile's sound
// volume: the scene sets its first volume, "refresh_volume" re-reads it.
class sound_control_s : public Behaviour {
public:
    float sound_value = 0;

    const MessageTable& messages() const override;
    void refresh_volume();
};

}  // namespace sl
