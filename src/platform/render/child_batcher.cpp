#include "platform/render/child_batcher.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/combine.hpp"

namespace sl {

void ChildBatcher::update() {
    if (!scene().engine().headless) batch_below(object(), cell_size);
    Behaviour::update();  // once: the loop calls it no more
}

}  // namespace sl
