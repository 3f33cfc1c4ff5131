/*
 * Shares the GLSL texts as constant pointers, defined once elsewhere.
 */
#pragma once

namespace sl::shaders {

// GLSL 3.30 core sources of the renderer's programs.
extern const char* const mesh_vs;
// Feature defines, PATTERN included, must go in after the text's #version line.
extern const char* const mesh_fs;
extern const char* const shadow_vs;
extern const char* const shadow_fs;
extern const char* const sky_vs;
extern const char* const sky_fs;
extern const char* const particle_vs;
extern const char* const particle_fs;
// Draw three vertices, no attributes; z 0 gives depth 0.5 under the default depth range, between
// edge_mark_fs's 0 and 1.
extern const char* const fullscreen_vs;
extern const char* const blend_fs;
extern const char* const edge_mark_fs;
extern const char* const smooth_fs;

}  // namespace sl::shaders
