#pragma once
#include "opponents/bullet_s.hpp"

namespace sl {

// Kind 5, "PROTONIC SHOCKER": an orb that swells from 0.3 to 2.5 in flight,
// with a glow kept toward the camera; a car hit also shocks the car.
class bullet5_s : public bullet_s {
public:
    static constexpr float start_scale = 0.3f;
    static constexpr float full_scale = 2.5f;

    ObjRef ball1, ball2;
    ObjRef part;
    ObjRef my_camera;

    bullet5_s();
    void start() override;

protected:
    std::vector<model> models() const override;
    void animate() override;
};

}  // namespace sl
