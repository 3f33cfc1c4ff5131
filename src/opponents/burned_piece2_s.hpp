#pragma once
#include "platform/core/behaviour.hpp"

namespace sl {

// A burnt piece lying on the ground; it goes after 300 steps.
class burned_piece2_s : public Behaviour {
public:
    static constexpr int lifetime = 300;
    int step = 0;

    void fixed_update() override;
};

}  // namespace sl
