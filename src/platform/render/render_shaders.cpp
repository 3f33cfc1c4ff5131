#include "platform/render/render_shaders.hpp"

namespace sl::shaders {

// Meshes. Lighting: wrapped Lambert sun with a soft shadow, hemisphere
// ambient, Blinn-Phong highlight, linear distance fog. Colours are written
// premultiplied by alpha (textures come premultiplied).
const char* const mesh_vs = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat3 u_normal_matrix;
uniform mat4 u_view_proj;
uniform mat4 u_shadow_matrix;
uniform float u_shadow_offset;
uniform vec4 u_uv_st;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_uv;
out vec4 v_color;
out vec3 v_shadow;
void main() {
    vec4 w = u_model * vec4(a_pos, 1.0);
    vec3 n = normalize(u_normal_matrix * a_normal);
    v_world = w.xyz;
    v_normal = n;
    v_uv = vec4(a_uv * u_uv_st.xy + u_uv_st.zw, a_uv);
    v_color = a_color;
    // Normal offset keeps lit faces out of their own shadow.
    v_shadow = (u_shadow_matrix * vec4(w.xyz + n * u_shadow_offset, 1.0)).xyz;
    gl_Position = u_view_proj * w;
}
)";

const char* const mesh_fs = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec4 v_uv;
in vec4 v_color;
in vec3 v_shadow;
uniform vec4 u_color;
uniform vec4 u_mat0;   // mode (0 lit, 1 unlit, 2 additive), use texture, pattern, receive shadows
uniform vec4 u_mat1;   // pattern scale, pattern strength, pattern on uv, specular
uniform vec2 u_mat2;   // shininess, opaque
uniform sampler2D u_tex;
uniform sampler2DShadow u_shadow_map;
uniform vec4 u_shadow_params;  // texel size, strength, fade start, 1 / fade length
uniform vec3 u_sun_dir;        // towards the sun
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
uniform vec3 u_camera_pos;
uniform vec3 u_fog_color;
uniform vec3 u_fog;            // start, 1 / (end - start), on
out vec4 frag;

float hash(vec2 p) {
    p = fract(p * vec2(0.1031, 0.1030));
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}
float value_noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = hash(i), b = hash(i + vec2(1.0, 0.0));
    float c = hash(i + vec2(0.0, 1.0)), d = hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}
float pattern(float kind, vec2 p) {
    if (kind < 1.5) return 0.62 * value_noise(p) + 0.38 * value_noise(p * 4.7 + 17.0);
    vec2 w = fwidth(p) + 1e-4;
    if (kind < 2.5) {
        float s = abs(fract(p.x) - 0.5) * 2.0;               // 0 at band centres, 1 at edges
        return smoothstep(0.5 - w.x, 0.5 + w.x, s);
    }
    vec2 q = smoothstep(-w, w, fract(p) - 0.5) * 2.0 - 1.0;  // -1 / +1 per axis, soft at edges
    return 0.5 - 0.5 * q.x * q.y;
}
float shadow_at(vec3 s) {
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    float t = u_shadow_params.x;
    float z = s.z - 0.0015;
    float sum = texture(u_shadow_map, vec3(s.xy + vec2(-0.6, -0.6) * t, z))
              + texture(u_shadow_map, vec3(s.xy + vec2( 0.6, -0.6) * t, z))
              + texture(u_shadow_map, vec3(s.xy + vec2(-0.6,  0.6) * t, z))
              + texture(u_shadow_map, vec3(s.xy + vec2( 0.6,  0.6) * t, z));
    return sum * 0.25;
}
void main() {
    vec4 base = u_color * v_color;
    if (u_mat2.y > 0.5) base.a = 1.0;
    base.rgb *= base.a;  // premultiplied, as textures are
    if (u_mat0.y > 0.5) base *= texture(u_tex, v_uv.xy);
    if (u_mat0.z > 0.5) {
        vec2 p = (u_mat1.z > 0.5 ? v_uv.zw : v_world.xz) * u_mat1.x;
        base.rgb *= 1.0 - u_mat1.y * pattern(u_mat0.z, p);
    }
    float dist = distance(v_world, u_camera_pos);
    float fog = u_fog.z > 0.5 ? clamp((dist - u_fog.x) * u_fog.y, 0.0, 1.0) : 0.0;
    vec3 rgb = base.rgb;
    if (u_mat0.x < 0.5) {
        vec3 n = normalize(v_normal);
        if (!gl_FrontFacing) n = -n;
        float ndl = dot(n, u_sun_dir);
        float diffuse = clamp((ndl + 0.25) / 1.25, 0.0, 1.0);
        float lit = 1.0;
        if (u_mat0.w > 0.5 && ndl > -0.25) {
            float fade = clamp((dist - u_shadow_params.z) * u_shadow_params.w, 0.0, 1.0);
            lit = mix(shadow_at(v_shadow), 1.0, fade);
            lit = 1.0 - u_shadow_params.y * (1.0 - lit);
        }
        vec3 ambient = u_ambient * (0.7 + 0.3 * n.y);
        vec3 v = normalize(u_camera_pos - v_world);
        vec3 h = normalize(v + u_sun_dir);
        float spec = u_mat1.w * pow(max(dot(n, h), 0.0), u_mat2.x) * step(0.0, ndl);
        rgb = base.rgb * (ambient + u_sun_color * diffuse * lit) + u_sun_color * spec * lit * base.a;
    }
    if (u_mat0.x > 1.5) frag = vec4(rgb * (1.0 - fog), 0.0);          // additive: fades into the fog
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
out vec4 frag;
void main() {
    vec3 d = normalize(v_dir);
    vec3 c = d.y >= 0.0 ? mix(u_horizon, u_top, pow(d.y, 0.55)) : mix(u_horizon, u_bottom, pow(-d.y, 0.45));
    float s = max(dot(d, u_sun_dir), 0.0);
    c += u_sun_color * (0.35 * pow(s, 24.0) + 0.9 * pow(s, 600.0));
    frag = vec4(c, 1.0);
}
)";

// Particles: one instance per particle, a camera-facing quad.
const char* const particle_vs = R"(#version 330 core
layout(location = 0) in vec4 i_pos_size;
layout(location = 1) in vec4 i_color;
uniform mat4 u_model;
uniform mat4 u_view_proj;
uniform vec3 u_cam_right;
uniform vec3 u_cam_up;
uniform vec3 u_camera_pos;
uniform vec3 u_fog;
out vec2 v_uv;
out vec4 v_color;
out float v_fog;
void main() {
    vec2 c = vec2((gl_VertexID & 1) == 0 ? -0.5 : 0.5, (gl_VertexID & 2) == 0 ? -0.5 : 0.5);
    vec3 center = (u_model * vec4(i_pos_size.xyz, 1.0)).xyz;
    vec3 p = center + (u_cam_right * c.x + u_cam_up * c.y) * i_pos_size.w;
    v_uv = c + 0.5;
    v_color = i_color;
    v_fog = u_fog.z > 0.5 ? clamp((distance(center, u_camera_pos) - u_fog.x) * u_fog.y, 0.0, 1.0) : 0.0;
    gl_Position = u_view_proj * vec4(p, 1.0);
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
        float r = clamp(1.0 - dot(d, d), 0.0, 1.0);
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

}  // namespace sl::shaders
