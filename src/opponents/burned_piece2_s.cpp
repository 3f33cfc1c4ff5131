/*
 * Counts fixed steps and destroys its own object on exactly the 300th.
 */
#include "opponents/burned_piece2_s.hpp"

#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"

namespace sl {

void burned_piece2_s::fixed_update() {
    if (++step == lifetime) scene().destroy(object());
}

}  // namespace sl
