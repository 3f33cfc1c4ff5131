#pragma once
#include <array>
#include <memory>

#include "platform/render/gl_program.hpp"
#include "platform/render/material.hpp"

namespace sl {

// Uniform locations of a mesh program.
struct MeshUniforms {
    GLint model, normal_matrix, view_proj, shadow_matrix, shadow_offset, uv_st, color, mode, mat1, mat2, shadow_params,
        sun_dir, sun_color, ambient, camera_pos, camera_fwd, fog_color, fog;
};

struct MeshProgram {
    GlProgram program;
    MeshUniforms u{};
    unsigned frame = 0;  // the frame whose shared values it holds
};

// The mesh shader built for each mix of the features a material uses (a
// texture, a ground pattern, shadows received), on first use: a software
// rasteriser runs every branch of a shader for every pixel, so a program
// without the features a surface lacks draws it cheaper.
class MeshPrograms {
public:
    static constexpr int count = 16;
    static int key(bool textured, Pattern pattern, bool shadows);

    // Built the first time it is asked for (throws std::runtime_error if it does not build).
    MeshProgram& get(int key);
    void release();

private:
    std::array<std::unique_ptr<MeshProgram>, count> programs_;
};

}  // namespace sl
