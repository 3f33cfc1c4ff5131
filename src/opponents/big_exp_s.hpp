#pragma once
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/templates.hpp"

namespace sl {

class MeshRenderer;

// A car's explosion: it throws out ten burning pieces, shakes the camera
// when it is near, swells its fireball faster and faster and fades it and
// its glow out from the sixth step. Once the fireball is gone its smoke
// trails off and the explosion removes itself.
class big_exp_s : public Behaviour {
public:
    static constexpr int pieces = 10;
    static constexpr float shake_range = 300;
    static constexpr double smoke_linger = 2.5;  // seconds the smoke takes to clear

    Template burned_piece;
    int i = 0;
    ObjRef ball1, ball2;
    MeshRenderer* ball1_rend = nullptr;
    MeshRenderer* ball2_rend = nullptr;
    float scale = 0;
    float alpha = 1;
    ObjRef my_camera;

    void start() override;
    void fixed_update() override;

private:
    void fireball_gone();
};

}  // namespace sl
