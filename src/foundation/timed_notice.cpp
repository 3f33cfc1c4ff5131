/*
 * Runs a notice from creation to removal: update() adds up its age and destroys the object when
 * the time is over, while on_gui() sizes the panel around the text and fades it by the time left.
 */
#include "foundation/timed_notice.hpp"

#include <algorithm>

#include "foundation/screen_size.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"

namespace sl {

Object& timed_notice::notice_object(Scene& scene, const char* name) {
    Object* o = scene.find(name);
    return o ? *o : scene.create(name);
}

void timed_notice::update() {
    age += scene().engine().time.frame_delta;
    if (age >= seconds) scene().destroy(object());
}

void timed_notice::on_gui(Gui& gui) {
    const auto w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    // Set before measure_text(), because the panel's width depends on the text at this size.
    font.size = std::max(12.0f, h * 0.028f);
    font.align = Align::MiddleCenter;
    const TextExtent extent = gui.measure_text(text, font);
    const float height = font.size * 2.2f;
    // At least 30% of the screen's width and at most 96%; the upper limit wins for a long text.
    const float width = std::min(w * 0.96f, std::max(extent.width + font.size * 2.0f, w * 0.3f));
    const Rect box{(w - width) / 2, h * top, width, height};
    gui.depth = -3000;  // above every screen of the game
    // With `seconds` 2.5 the alpha stays 1 until age 2.1, then falls: 0.5 at 2.3.
    gui.color.a = static_cast<float>(std::clamp((seconds - age) / fade_seconds, 0.0, 1.0));
    gui.draw_texture(box, panel);
    gui.label(box, text, font);
}

}  // namespace sl
