#include "platform/render/render_shaders.hpp"

namespace sl::shaders {

// Meshes. Lighting per vertex (wrapped Lambert sun, hemisphere ambient,
// Blinn-Phong highlight: exact for flat faces, smooth enough on curved
// ones); per pixel only the shadow, pattern, texture and fog, so the shader
// stays cheap on a software rasteriser. Fog and the shadow fade use the
// view depth, which interpolates exactly. Colours are written premultiplied
// by alpha (textures come premultiplied). Built per feature mix
// (MeshPrograms): TEXTURED, PATTERN 0 (none) to 3, SHADOWS (received).
const char* const mesh_vs = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_proj;
uniform vec4 u_uv_st;
uniform vec4 u_color;
uniform float u_mode;  // 0 lit, 1 unlit, 2 additive
uniform vec4 u_mat1;   // pattern scale, pattern strength, pattern on uv, specular
uniform vec2 u_mat2;   // shininess, opaque
uniform vec3 u_sun_dir;   // towards the sun
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
uniform vec3 u_camera_pos;
uniform vec3 u_camera_fwd;
out vec4 v_color;    // premultiplied base colour
out vec4 v_uv;       // texture uv, pattern coordinates
out vec3 v_ambient;
out vec3 v_sun;      // sun light reaching the surface when unshadowed
out vec3 v_spec;
out float v_depth;
#ifdef SHADOWS
uniform mat4 u_shadow_matrix;
uniform float u_shadow_offset;
out vec3 v_shadow;
#endif
void main() {
    vec4 w = u_model * vec4(a_pos, 1.0);
    vec3 n = normalize(u_normal_matrix * a_normal);
    vec4 base = u_color * a_color;
    if (u_mat2.y > 0.5) base.a = 1.0;
    v_color = vec4(base.rgb * base.a, base.a);
    v_uv = vec4(a_uv * u_uv_st.xy + u_uv_st.zw, (u_mat1.z > 0.5 ? a_uv : w.xz) * u_mat1.x);
    v_depth = dot(w.xyz - u_camera_pos, u_camera_fwd);
    if (u_mode < 0.5) {
        vec3 to_eye = normalize(u_camera_pos - w.xyz);
        if (dot(n, to_eye) < 0.0) n = -n;  // the back of a double-sided face
        float ndl = dot(n, u_sun_dir);
        v_ambient = u_ambient * (0.7 + 0.3 * n.y);
        v_sun = u_sun_color * clamp((ndl + 0.25) / 1.25, 0.0, 1.0);
        vec3 h = normalize(to_eye + u_sun_dir);
        v_spec = u_sun_color * (u_mat1.w * pow(max(dot(n, h), 0.0), u_mat2.x) * step(0.0, ndl) * base.a);
    } else {
        v_ambient = vec3(1.0);
        v_sun = vec3(0.0);
        v_spec = vec3(0.0);
    }
#ifdef SHADOWS
    // Normal offset keeps lit faces out of their own shadow.
    v_shadow = (u_shadow_matrix * vec4(w.xyz + n * u_shadow_offset, 1.0)).xyz;
#endif
    gl_Position = u_view_proj * w;
}
)";

const char* const mesh_fs = R"(#version 330 core
in vec4 v_color;
in vec4 v_uv;
in vec3 v_ambient;
in vec3 v_sun;
in vec3 v_spec;
in float v_depth;
uniform float u_mode;  // 0 lit, 1 unlit, 2 additive
uniform vec4 u_mat1;   // pattern scale, pattern strength, pattern on uv, specular
uniform vec3 u_fog_color;
uniform vec3 u_fog;            // start, 1 / (end - start), on
out vec4 frag;
#ifdef TEXTURED
uniform sampler2D u_tex;
#endif
#ifdef SHADOWS
in vec3 v_shadow;
uniform sampler2DShadow u_shadow_map;
uniform vec4 u_shadow_params;  // texel size, strength, fade start, 1 / fade length
#endif
#if PATTERN == 1
uniform sampler2D u_noise;     // tiling value noise, two octaves
float pattern(vec2 p) { return texture(u_noise, p * (1.0 / 32.0)).r; }  // 32 noise cells per tile
#elif PATTERN == 2
float pattern(vec2 p) {
    float w = fwidth(p.x) + 1e-4;
    float s = abs(fract(p.x) - 0.5) * 2.0;               // 0 at band centres, 1 at edges
    return smoothstep(0.5 - w, 0.5 + w, s);
}
#elif PATTERN == 3
float pattern(vec2 p) {
    vec2 w = fwidth(p) + 1e-4;
    vec2 q = smoothstep(-w, w, fract(p) - 0.5) * 2.0 - 1.0;  // -1 / +1 per axis, soft at edges
    return 0.5 - 0.5 * q.x * q.y;
}
#endif
void main() {
    vec4 base = v_color;
#ifdef TEXTURED
    base *= texture(u_tex, v_uv.xy);
#endif
#if PATTERN > 0
    base.rgb *= 1.0 - u_mat1.y * pattern(v_uv.zw);
#endif
    float lit = 1.0;
#ifdef SHADOWS
    // One bilinear comparison: a 2 x 2 filtered edge. The map's square holds
    // the sphere round the view out to the shadow distance, so every pixel
    // nearer than the end of the fade lies inside it.
    float s = texture(u_shadow_map, v_shadow - vec3(0.0, 0.0, 0.0004));
    float fade = clamp((v_depth - u_shadow_params.z) * u_shadow_params.w, 0.0, 1.0);
    lit = 1.0 - u_shadow_params.y * (1.0 - s) * (1.0 - fade);
#endif
    vec3 rgb = base.rgb * (v_ambient + v_sun * lit) + v_spec * lit;
    float fog = u_fog.z > 0.5 ? clamp((v_depth - u_fog.x) * u_fog.y, 0.0, 1.0) : 0.0;
    if (u_mode > 1.5) frag = vec4(rgb * (1.0 - fog), 0.0);          // additive: fades into the fog
    else frag = vec4(mix(rgb, u_fog_color * base.a, fog), base.a);
}
)";

const char* const shadow_vs = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
uniform mat4 u_mvp;
void main() { gl_Position = u_mvp * vec4(a_pos, 1.0); }
)";

const char* const shadow_fs = R"(#version 330 core
void main() {}
)";

// Sky: one triangle over the screen at the far plane; the view ray is linear
// in screen space, so it interpolates exactly.
const char* const sky_vs = R"(#version 330 core
uniform mat3 u_camera_rot;
uniform vec2 u_tan;  // tan(fov / 2) * aspect, tan(fov / 2)
out vec3 v_dir;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_dir = u_camera_rot * vec3(p * u_tan, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const sky_fs = R"(#version 330 core
in vec3 v_dir;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform vec4 u_fog_color;  // rgb, on
out vec4 frag;
void main() {
    vec3 d = normalize(v_dir);
    // Square roots and squarings only: cheap on a software rasteriser.
    vec3 c = mix(u_horizon, d.y >= 0.0 ? u_top : u_bottom, sqrt(abs(d.y)));
    float s = max(dot(d, u_sun_dir), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8, s32 = s16 * s16;
    float s64 = s32 * s32, s128 = s64 * s64, s256 = s128 * s128, s512 = s256 * s256;
    c += u_sun_color * (0.35 * s16 * s8 + 0.9 * s512 * s64);  // halo s^24, disc s^576
    // The sky is infinitely far: towards the horizon and below it, it is all fog.
    if (u_fog_color.w > 0.5) c = mix(c, u_fog_color.rgb, exp2(-max(d.y, 0.0) * 20.0));
    frag = vec4(c, 1.0);
}
)";

// Particles: quads built on the CPU, already facing the camera.
const char* const particle_vs = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_proj;
uniform vec3 u_camera_pos;
uniform vec3 u_camera_fwd;
uniform vec3 u_fog;
out vec2 v_uv;
out vec4 v_color;
out float v_fog;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    float depth = dot(a_pos - u_camera_pos, u_camera_fwd);
    v_fog = u_fog.z > 0.5 ? clamp((depth - u_fog.x) * u_fog.y, 0.0, 1.0) : 0.0;
    gl_Position = u_view_proj * vec4(a_pos, 1.0);
}
)";

const char* const particle_fs = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in float v_fog;
uniform vec4 u_tint;
uniform float u_additive;
uniform float u_use_tex;
uniform vec3 u_fog_color;
uniform sampler2D u_tex;
out vec4 frag;
void main() {
    vec4 c = v_color * u_tint;
    float a;
    vec3 rgb;
    if (u_use_tex > 0.5) {
        vec4 t = texture(u_tex, v_uv);  // premultiplied
        rgb = c.rgb * t.rgb * c.a;
        a = c.a * t.a;
    } else {
        vec2 d = v_uv * 2.0 - 1.0;
        float r = 1.0 - dot(d, d);
        if (r <= 0.0) discard;  // the corners outside the spot
        a = c.a * r * r;
        rgb = c.rgb * a;
    }
    if (u_additive > 0.5) frag = vec4(rgb * (1.0 - v_fog), 0.0);
    else frag = vec4(mix(rgb, u_fog_color * a, v_fog), a);
}
)";

const char* const fullscreen_vs = R"(#version 330 core
out vec2 v_uv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_uv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// A picture with a constant alpha, for the motion-blur accumulation.
const char* const blend_fs = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_tex;
uniform float u_alpha;
out vec4 frag;
void main() { frag = vec4(texture(u_tex, v_uv).rgb, u_alpha); }
)";

// Edge smoothing in place of multisampling, in two passes. The first copies
// the view and marks, in the depth buffer, the pixels where the luma of the
// pixel and its four side neighbours spans at least the smoothing's least contrast (depth 0;
// the others get 1). The second is drawn at depth 0.5 against it, so a
// rasteriser runs it only where the first found an edge: there, where the
// luma of the four diagonal neighbours spans enough contrast, the picture is
// blended along the edge (across the luma gradient) with two and four taps,
// the wider blend kept unless it overshoots the neighbourhood.
const char* const edge_mark_fs = R"(#version 330 core
#extension GL_ARB_derivative_control : enable
#ifdef GL_ARB_derivative_control
#define ddx dFdxFine
#define ddy dFdyFine
#else
#define ddx dFdx
#define ddy dFdy
#endif
uniform sampler2D u_tex;
out vec4 frag;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy), last = textureSize(u_tex, 0) - 1;
    vec3 m = texelFetch(u_tex, min(p, last), 0).rgb;
    float lm = luma(m);
    // Pixels are shaded in 2 x 2 quads: the side neighbour inside the quad is
    // read from the derivative, the one outside it (away from the partner) is
    // fetched. `away` is -1 on a quad's left or bottom pixel, +1 on the other.
    vec2 odd = vec2(p & 1);
    vec2 away = (odd * 2.0 - 1.0) * vec2(ddx(odd.x), ddy(odd.y));
    float dx = ddx(lm), dy = ddy(lm);
    float partner_x = lm - away.x * dx, partner_y = lm - away.y * dy;
    float outer_x = luma(texelFetch(u_tex, clamp(p + ivec2(int(away.x), 0), ivec2(0), last), 0).rgb);
    float outer_y = luma(texelFetch(u_tex, clamp(p + ivec2(0, int(away.y)), ivec2(0), last), 0).rgb);
    float lo = min(lm, min(min(partner_x, partner_y), min(outer_x, outer_y)));
    float hi = max(lm, max(max(partner_x, partner_y), max(outer_x, outer_y)));
    frag = vec4(m, 1.0);
    gl_FragDepth = hi - lo < 0.05 ? 1.0 : 0.0;
}
)";

const char* const smooth_fs = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_tex;
uniform vec2 u_texel;  // one pixel of the view
out vec4 frag;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 m = texture(u_tex, v_uv).rgb;
    float lm = luma(m);
    float nw = luma(texture(u_tex, v_uv + vec2(-0.5, -0.5) * u_texel).rgb);
    float ne = luma(texture(u_tex, v_uv + vec2(0.5, -0.5) * u_texel).rgb);
    float sw = luma(texture(u_tex, v_uv + vec2(-0.5, 0.5) * u_texel).rgb);
    float se = luma(texture(u_tex, v_uv + vec2(0.5, 0.5) * u_texel).rgb);
    float lo = min(lm, min(min(nw, ne), min(sw, se)));
    float hi = max(lm, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.05, hi * 0.125)) {
        frag = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * u_texel;
    vec3 a = 0.5 * (texture(u_tex, v_uv - dir * (1.0 / 6.0)).rgb + texture(u_tex, v_uv + dir * (1.0 / 6.0)).rgb);
    vec3 b = 0.5 * a + 0.25 * (texture(u_tex, v_uv - dir * 0.5).rgb + texture(u_tex, v_uv + dir * 0.5).rgb);
    float lb = luma(b);
    frag = vec4(lb < lo || lb > hi ? a : b, 1.0);
}
)";

}  // namespace sl::shaders
