/*
 * Compiles variants of the mesh shader on demand, one for each combination of texture, pattern and
 * shadows, and keeps them by integer key. key() packs the features into bits, and get() turns the
 * same bits into preprocessor defines the first time a key is asked for, then returns the stored
 * program. That first call needs a current GL context and leaves the new program in use.
 */
#include "platform/render/mesh_programs.hpp"

#include <string>

#include "platform/render/render_shaders.hpp"

namespace sl {
namespace {

// Bit 0 is the texture, bits 1 and 2 the pattern, bit 3 the shadows: a textured Noise surface with
// shadows is 1 | (1 << 1) | 8 = 11.
constexpr int textured_bit = 1, shadows_bit = 8;
constexpr int pattern_shift = 1;

// `source` with the feature defines after its #version line.
std::string with_defines(const char* source, int key) {
    std::string s = source;
    // GLSL allows no define ahead of #version, so the insertion point is just past the first
    // newline.
    const std::size_t line_end = s.find('\n') + 1;
    std::string defines = "#define PATTERN " + std::to_string((key >> pattern_shift) & 3) + "\n";
    if (key & textured_bit) defines += "#define TEXTURED\n";
    if (key & shadows_bit) defines += "#define SHADOWS\n";
    return s.insert(line_end, defines);
}

}  // namespace

int MeshPrograms::key(bool textured, Pattern pattern, bool shadows) {
    return (textured ? textured_bit : 0) | ((int(pattern) & 3) << pattern_shift) | (shadows ? shadows_bit : 0);
}

MeshProgram& MeshPrograms::get(int key) {
    std::unique_ptr<MeshProgram>& slot = programs_[std::size_t(key) % count];
    if (slot) return *slot;
    auto p = std::make_unique<MeshProgram>();
    const std::string vs = with_defines(shaders::mesh_vs, key), fs = with_defines(shaders::mesh_fs, key);
    GlProgram& g = p->program;
    g.build(("mesh " + std::to_string(key)).c_str(), vs.c_str(), fs.c_str());
    // Filled by position, so this order must match the declaration order of the members of `u`.
    p->u = {g.uniform("u_model"),       g.uniform("u_normal_matrix"), g.uniform("u_view_proj"),
            g.uniform("u_shadow_matrix"), g.uniform("u_shadow_offset"), g.uniform("u_uv_st"),
            g.uniform("u_color"),       g.uniform("u_mode"),          g.uniform("u_mat1"),
            g.uniform("u_mat2"),        g.uniform("u_shadow_params"), g.uniform("u_sun_dir"),
            g.uniform("u_sun_color"),   g.uniform("u_ambient"),       g.uniform("u_camera_pos"),
            g.uniform("u_camera_fwd"),  g.uniform("u_fog_color"),     g.uniform("u_fog")};
    // glUniform1i writes to the program in use, so this comes first. The texture units are stored
    // in the program and need setting only once.
    g.use();
    glUniform1i(g.uniform("u_tex"), 0);
    glUniform1i(g.uniform("u_shadow_map"), 1);
    glUniform1i(g.uniform("u_noise"), 2);
    slot = std::move(p);
    return *slot;
}

void MeshPrograms::release() {
    for (auto& p : programs_)
        if (p) p->program.release();
}

}  // namespace sl
