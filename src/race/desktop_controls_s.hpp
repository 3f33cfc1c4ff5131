#pragma once
#include "platform/core/behaviour.hpp"

namespace sl {

// Every frame, the keys and the gamepad hold the race controls of the
// mapping table (their own layer of the held flags), and tell the on-screen
// controls whether keys or touches drive.
class desktop_controls_s : public Behaviour {
public:
    void start() override;
    void update() override;
    void on_destroy() override;
};

}  // namespace sl
