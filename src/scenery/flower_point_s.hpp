#pragma once
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/templates.hpp"

namespace sl {

// A flower spot: at creation it becomes one plant, a cactus about one time
// in twenty, otherwise one of its flowers, stretched sideways at random, and
// then removes itself.
class flower_point_s : public Behaviour {
public:
    static constexpr float cactus_above = 0.95f;  // a draw above this gives a cactus

    std::vector<Template> all_flowers;
    Template cactus;
    ObjRef help_quad;  // the editor's marker of the spot
    ObjRef my_obj;
    float rand = 0;

    void start() override;
};

}  // namespace sl
