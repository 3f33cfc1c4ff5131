#include "content/game_scenes.hpp"

#include "foundation/debug_info_s.hpp"
#include "foundation/variables_s.hpp"
#include "platform/core/engine.hpp"

namespace sl {
namespace {
void build_scene_base(Scene& s) {
    s.create("variables").add<variables_s>();
    auto& debug = s.create("debug_info").add<debug_info_s>();
    debug.font.size = 14;
    debug.font.color = Color{1, 1, 1, 0.6f};
}
}  // namespace

void register_game_scenes(Engine& engine) { engine.scenes().add("scene_base", build_scene_base); }

}  // namespace sl
