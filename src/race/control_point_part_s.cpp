/*
 * Takes the index, turn and base of a lane part from messages, and switches off its mesh renderers
 * at the start, so the part exists without being drawn.
 */
#include "race/control_point_part_s.hpp"

#include "platform/core/object.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace sl {

const MessageTable& control_point_part_s::messages() const {
    static const MessageTable table{{"set_index", &control_point_part_s::set_index},
                                    {"set_turn", &control_point_part_s::set_turn},
                                    {"set_base", &control_point_part_s::set_base}};
    return table;
}

void control_point_part_s::start() {
    for (MeshRenderer* r : object().get_all<MeshRenderer>()) r->enabled = false;
}

}  // namespace sl
