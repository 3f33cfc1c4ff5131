#pragma once
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

class Scene;

// The sun: a directional light shining along its object's forward axis.
// The scene uses the first active Light (creation order).
class Light : public Component {
public:
    ~Light() override;

    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    bool shadows = true;
    bool enabled = true;
    float shadow_strength = 0.75f;  // 0: shadows invisible, 1: only ambient in shadow
    float shadow_distance = 80.0f;  // shadows are drawn this far in front of the camera, fading out

    Vec3 direction() const;  // world direction the light travels (unit)

    static Light* main(const Scene& scene);
    void on_attach() override;

private:
    bool registered_ = false;
};

// The look of a scene: ambient light, fog, sky and the full-screen motion blur.
// Content puts one on any object of the scene; the first active one is used,
// and a scene without one draws with these defaults.
class RenderSettings : public Component {
public:
    ~RenderSettings() override;

    Color ambient{0.42f, 0.45f, 0.52f, 1.0f};

    bool fog = true;
    Color fog_color{0.70f, 0.76f, 0.84f, 1.0f};
    float fog_start = 60.0f;   // world units in front of the camera (view depth): no fog before
    float fog_end = 450.0f;    // full fog colour from here on

    Color sky_top{0.22f, 0.42f, 0.78f, 1.0f};
    Color sky_horizon{0.72f, 0.79f, 0.88f, 1.0f};
    Color sky_bottom{0.38f, 0.36f, 0.34f, 1.0f};

    // Full-screen motion blur: each frame keeps `motion_blur_amount` (0..0.95)
    // of the previous picture.
    bool motion_blur = false;
    float motion_blur_amount = 0.6f;

    static RenderSettings* find(const Scene& scene);
    // The scene's settings, made on a new object "render_settings" when it has none.
    static RenderSettings& ensure(Scene& scene);
    // The "blur_on" / "blur_off" switch.
    static void set_motion_blur(Scene& scene, bool on) { ensure(scene).motion_blur = on; }

    void on_attach() override;

private:
    bool registered_ = false;
};

}  // namespace sl
