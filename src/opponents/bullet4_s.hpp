#pragma once
#include "opponents/bullet_s.hpp"

namespace sl {

// Kind 4, "MESSILE LAUNCHER": a missile that starts slow and rolls.
class bullet4_s : public bullet_s {
public:
    ObjRef base_mesh;

    bullet4_s();
    void start() override;

protected:
    void animate() override;
};

}  // namespace sl
