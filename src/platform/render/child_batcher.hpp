#pragma once
#include "platform/core/behaviour.hpp"

namespace sl {

// On its first frame, when the scripts that make them have all started,
// batches the renderers below its object (batch_below) and is done. A
// headless engine draws nothing and leaves them as they are.
class ChildBatcher : public Behaviour {
public:
    float cell_size = 50;  // world units of a batch's cell

    void update() override;
};

}  // namespace sl
