#pragma once
#include "opponents/bullet_s.hpp"

namespace sl {

class MeshRenderer;

// Kind 3, "LASER": a beam and its glow with scrolling textures. Its impact
// on a car is shrunk to a fifth.
class bullet3_s : public bullet_s {
public:
    ObjRef base_mesh, ef_mesh;
    MeshRenderer* base_mesh_rend = nullptr;
    MeshRenderer* ef_mesh_rend = nullptr;
    float offset = 0;
    ObjRef my_exp;

    bullet3_s();
    void start() override;

protected:
    void animate() override;
    void on_car_impact(Object& impact) override;
};

}  // namespace sl
