#pragma once
#include "opponents/bullet_s.hpp"

namespace sl {

// Kind 2, "PLASME THROWER": a plasma ball inside two spinning planes.
class bullet2_s : public bullet_s {
public:
    ObjRef base_mesh, plane, plane2;

    bullet2_s();

protected:
    std::vector<model> models() const override;
    void animate() override;
};

}  // namespace sl
