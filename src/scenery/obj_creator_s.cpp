/*
 * Polls the key on each update and gives the copy this object's rotation too.
 */
#include "scenery/obj_creator_s.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"

namespace sl {

void obj_creator_s::update() {
    if (scene().engine().input.down(Key::C))
        scene().instantiate(obj, transform().position(), transform().rotation());
}

}  // namespace sl
