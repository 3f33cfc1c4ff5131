/*
 * Scrolls the texture of the object's MeshRenderer by a steadily falling offset; 200 fixed steps
 * of 0.005 move it by one whole texture.
 */
#include "race/lava_build_s.hpp"

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace sl {

void lava_build_s::start() {
    my_rend = object().get<MeshRenderer>();
    if (!my_rend) Log::error("lava_build: \"" + object().name() + "\" has no renderer; its lava cannot flow");
}

void lava_build_s::fixed_update() {
    offset -= flow;
    if (my_rend) my_rend->material.main_texture_offset = Vec2(1, offset);
}

}  // namespace sl
