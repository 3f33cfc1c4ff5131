/*
 * Moves and fades one small picture: start picks its look and a random velocity, set_coord places
 * it, and fixed_update drifts it from its first step on until alpha runs out and the object is
 * destroyed.
 */
#include "hud/hp_ef_s.hpp"

#include "foundation/screen_size.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"

namespace sl {

const MessageTable& hp_ef_s::messages() const {
    static const MessageTable table{{"set_coord", &hp_ef_s::set_coord}};
    return table;
}

void hp_ef_s::start() {
    curr_image = Random::value() > 0.7f ? image2 : image1;
    width = height = static_cast<float>(screen_height(*this)) * 0.01f;
    up = Random::value() * 4 - 2;
    side = Random::value() * 4;
}

// start leaves x and y alone, so a position sent before it runs is kept.
void hp_ef_s::set_coord(Vec3 point) {
    x = point.x;
    y = point.y;
}

void hp_ef_s::fixed_update() {
    ++rel;
    if (rel >= 11) alpha -= 0.05f;
    if (alpha <= 0) scene().destroy(object());
    x -= side;
    y += up;
}

void hp_ef_s::on_gui(Gui& gui) {
    gui.color = Color{1, 1, 1, alpha};
    gui.depth = -1000;
    gui.draw_texture(Rect{x, y, width, height}, curr_image);
}

}  // namespace sl
