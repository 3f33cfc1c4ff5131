#pragma once
#include "opponents/bullet_s.hpp"

namespace sl {

// Kind 1, "FIRE GUN": a tracer whose ball tumbles.
class bullet1_s : public bullet_s {
public:
    ObjRef ball;

    bullet1_s();

protected:
    std::vector<model> models() const override;
    void animate() override;
};

}  // namespace sl
