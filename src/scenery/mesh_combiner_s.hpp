#pragma once
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace sl {

// Static scenery drawn as one: at creation the meshes of its object and of
// every descendant become one mesh on its own renderer, with the material of
// the first descendant; the descendants are destroyed. It sits at the world
// origin, unturned and unscaled.
class mesh_combiner_s : public Behaviour {
public:
    bool cast_shadows = true;
    bool receive_shadows = true;
    Material curr_mat;
    std::vector<Mat4> all_transform;  // of the meshes combined, own first

    void start() override;
};

}  // namespace sl
