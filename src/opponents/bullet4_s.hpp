#pragma once
#include "opponents/bullet_s.hpp"

namespace sl {

// Kind 4, "MESSILE LAUNCHER": a missile that starts slow and rolls.
class bullet4_s : public bullet_s {
public:
    ObjRef base_mesh;

    bullet4_s();

protected:
    std::vector<model> models() const override;
    void animate() override;
};

}  // namespace sl
