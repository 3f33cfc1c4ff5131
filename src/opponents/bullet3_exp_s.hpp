#pragma once
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"

namespace sl {

class MeshRenderer;

// The laser's impact: a spinning flare and a core that swell as the flare
// fades over 15 steps. Then both are hidden and the impact removes itself
// once its sound has played.
class bullet3_exp_s : public Behaviour {
public:
    static constexpr double sound_linger = 1.0;  // seconds after it is hidden

    ObjRef ball, ball2;
    float alpha = 1;
    MeshRenderer* ball_render = nullptr;
    MeshRenderer* ball2_render = nullptr;

    void start() override;
    void fixed_update() override;

private:
    bool hidden_ = false;
};

}  // namespace sl
