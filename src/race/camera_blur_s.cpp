/*
 * Maps two messages to one scene-wide motion blur switch; nothing is counted here, so a single
 * "blur_off" follows any number of "blur_on" messages.
 */
#include "race/camera_blur_s.hpp"

#include "platform/render/light.hpp"

namespace sl {

const MessageTable& camera_blur_s::messages() const {
    static const MessageTable table{
        {"blur_on", &camera_blur_s::blur_on},
        {"blur_off", &camera_blur_s::blur_off},
    };
    return table;
}

void camera_blur_s::blur_on() { RenderSettings::set_motion_blur(scene(), true); }
void camera_blur_s::blur_off() { RenderSettings::set_motion_blur(scene(), false); }

}  // namespace sl
