#pragma once
#include "platform/core/behaviour.hpp"

namespace sl {

// A turning beacon's light: 5 degrees about its own z axis every fixed step.
class light_rotate_s : public Behaviour {
public:
    static constexpr float turn = 5.0f;

    void fixed_update() override;
};

}  // namespace sl
