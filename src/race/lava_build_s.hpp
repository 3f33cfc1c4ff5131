#pragma once
#include "platform/core/behaviour.hpp"

namespace sl {

class MeshRenderer;

// A lava surface: its picture flows steadily along the texture's second axis.
class lava_build_s : public Behaviour {
public:
    static constexpr float flow = 0.005f;  // texture units per fixed step

    MeshRenderer* my_rend = nullptr;
    float offset = 0;

    void start() override;
    void fixed_update() override;
};

}  // namespace sl
