#pragma once
#include "platform/core/behaviour.hpp"

namespace sl {

// Remembers whether its car touched another car, a wreck or a barrel since it was
// last asked: the race watch tells a knocked-over car from one that tipped
// on its own.
class touch_memory : public Behaviour {
public:
    void on_collision_stay(const Collision& c) override;
    // True once after each step with such a contact.
    bool take();

private:
    bool touched_ = false;
};

}  // namespace sl
