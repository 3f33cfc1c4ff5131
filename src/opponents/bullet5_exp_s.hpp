#pragma once
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"

namespace sl {

class MeshRenderer;

// The shocker's impact: two counter-turning balls and two flares that swell
// and fade, with a glow kept toward the camera while it shows. The inner
// ball goes after 30 steps, the impact after 89.
class bullet5_exp_s : public Behaviour {
public:
    ObjRef ball1, ball2, plane1, plane2;
    MeshRenderer* ball1_rend = nullptr;
    MeshRenderer* ball2_rend = nullptr;
    MeshRenderer* plane1_rend = nullptr;
    MeshRenderer* plane2_rend = nullptr;
    float alpha = 0.5f;
    ObjRef particle;
    ObjRef my_camera;

    void start() override;
    void fixed_update() override;
};

}  // namespace sl
