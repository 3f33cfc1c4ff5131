#pragma once
#include "platform/core/behaviour.hpp"

namespace sl {

// A tree or a decoration: at creation it takes a random size (all axes) and
// a random turn about the up axis.
class tree_s : public Behaviour {
public:
    float scale = 0;

    void start() override;
    // The size a tree of x scale `x_scale` takes for a random draw `r` in [0, 1].
    static float grown(float x_scale, float r) { return x_scale * 0.6f + r * 3.0f; }
};

}  // namespace sl
