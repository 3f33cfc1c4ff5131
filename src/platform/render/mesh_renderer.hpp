#pragma once
#include "platform/core/component.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/pose.hpp"

namespace sl {

// Draws a mesh at its object's pose with a material.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshPtr m, Material mat = {}) : mesh(std::move(m)), material(std::move(mat)) {}
    ~MeshRenderer() override;

    MeshPtr mesh;
    Material material;
    bool enabled = true;  // renderer on/off
    bool cast_shadows = true;
    bool receive_shadows = true;
    // Not drawn (nor cast) when farther than this from the camera; 0: at any distance.
    float cull_distance = 0;
    // A coarser model drawn instead of `mesh` when the bounds are farther
    // than far_from from the camera (none: `mesh` at any distance).
    MeshPtr far_mesh;
    float far_from = 0;
    // What goes into the shadow map in place of the drawn mesh, at any
    // distance (none: the drawn mesh): a merged mesh's casting parts alone.
    MeshPtr shadow_mesh;

    // The mesh's bounds in local space (cached per mesh).
    void local_bounds(Vec3& min, Vec3& max) const;

    void on_attach() override;

    // Engine use: the last fixed-step poses, for interpolated drawing.
    PoseHistory pose;

private:
    mutable const Mesh* bounds_of_ = nullptr;
    mutable std::size_t bounds_vertices_ = 0;
    mutable Vec3 bounds_min_{0}, bounds_max_{0};
    bool registered_ = false;
};

}  // namespace sl
