#pragma once
#include "platform/core/behaviour.hpp"

namespace sl {

// Asks the platform for 60 frames per second.
class fps_s : public Behaviour {
public:
    void awake() override;
};

}  // namespace sl
