#pragma once
#include "platform/core/behaviour.hpp"

namespace sl {

// On "real_camera": "blur_on" and "blur_off" switch the scene's full-screen
// motion blur (the car boosting on nitro).
class camera_blur_s : public Behaviour {
public:
    void blur_on();
    void blur_off();
    const MessageTable& messages() const override;
};

}  // namespace sl
