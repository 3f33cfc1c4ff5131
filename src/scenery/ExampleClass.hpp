#pragma once
#include "platform/core/behaviour.hpp"

namespace sl {

// The second mesh merger: at creation the meshes of its object and of every
// descendant are drawn as one on its own renderer; the descendants stay,
// switched off, and the renderer keeps its material and shadow settings.
class ExampleClass : public Behaviour {
public:
    void start() override;
};

}  // namespace sl
