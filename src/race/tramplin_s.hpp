#pragma once
#include "platform/core/behaviour.hpp"

namespace sl {

// A ramp: it boosts the player's car once per lap while `allow_jump` is 1;
// every crossing of the finish line arms it again with "set_allow_jump".
class tramplin_s : public Behaviour {
public:
    int allow_jump = 0;

    const MessageTable& messages() const override;
    void set_allow_jump() { allow_jump = 1; }
};

}  // namespace sl
