// The 3D pass of the renderer: pose snapshots, culling, the shadow map,
// meshes, sky, trails and particles.
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/render_registry.hpp"
#include "platform/render/render_system_impl.hpp"
#include "platform/render/trail.hpp"

namespace sl {
namespace {
// How many of the front-to-back items hold `share` of their triangles.
std::size_t split_near(const std::vector<DrawItem>& items, double share) {
    std::size_t total = 0;
    for (const DrawItem& it : items) total += std::size_t(it.gpu->index_count);
    const double wanted = share * double(total);
    std::size_t sum = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        // Counts of 300, 300 and 600 with a share of 0.5 want 600: the sum reaches it at k = 2, so
        // two items go first. A lone item counts as near, and an empty list gives 0.
        if (double(sum) >= wanted) return k;
        sum += std::size_t(items[k].gpu->index_count);
    }
    return items.size();
}

constexpr float deg2rad = 0.017453292519943295f;

// The registries hold components of every scene, so each loop over them needs this filter.
bool in_scene(const Component& c, const Scene& s) { return &c.object().scene() == &s && c.object().active(); }

// A bounding radius must grow by the largest axis scale to go on enclosing the mesh: a scale of
// (1, 3, 2) gives 3. Squared lengths are compared so that one root is enough.
float max_axis_scale(const Mat4& m) {
    return std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                               glm::dot(Vec3(m[2]), Vec3(m[2]))}));
}

// A point is inside the clip volume when -w <= x <= w, and likewise for y and z; each bound is a
// sum or difference of two matrix rows. glm stores columns, hence the swapped indices. The order
// is left, right, bottom, top, near, far, and draw_3d relies on index 5 being the far plane.
void extract_planes(const Mat4& m, Vec4* planes) {
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
    // With unit normals the plane equation gives a distance in world units, which sphere_visible
    // compares with a radius.
    for (int i = 0; i < 6; ++i) planes[i] /= glm::length(Vec3(planes[i]));
}

// Rejects a sphere only when it lies wholly behind one plane. One near a corner of the view may
// pass though it is outside, which costs a draw but never loses a visible mesh.
bool sphere_visible(const Vec4* planes, Vec3 c, float r) {
    for (int i = 0; i < 6; ++i)
        if (glm::dot(Vec3(planes[i]), c) + planes[i].w < -r) return false;
    return true;
}

// Decides which list a mesh goes into in draw_3d, and whether it may cast a shadow.
bool opaque_kind(MaterialKind k) { return k == MaterialKind::Lit || k == MaterialKind::Unlit; }

// Divides the scale out of the columns. A column of almost no length is left as it is, to avoid
// dividing by zero.
glm::mat3 rotation_only(const Mat4& m) {
    glm::mat3 r(m);
    for (int c = 0; c < 3; ++c) {
        const float l = glm::length(r[c]);
        if (l > 1e-12f) r[c] /= l;
    }
    return r;
}

// The light's square of the world for this frame.
struct ShadowFrame {
    // While this is false the matrices stay identity and the sizes zero, and draw_3d still copies
    // them into its shared state.
    bool on = false;
    Mat4 light_view{1.0f};
    Mat4 light_vp{1.0f};
    float radius = 0, depth = 0, distance = 0;
};

}  // namespace

// Records the poses that draw_3d later blends by the step fraction. Whatever is switched off or
// out of the scene has its history reset, so when it returns it is drawn where it stands and not
// blended from an old place.
void RenderSystem::Impl::snapshot(Engine& e) {
    const Scene& sc = e.scene();
    for (MeshRenderer* r : Registry<MeshRenderer>::all()) {
        if (r->enabled && r->mesh && in_scene(*r, sc))
            r->pose.snapshot(world_matrix_of(r->transform()));
        else
            r->pose.reset();
    }
    for (Camera* c : Registry<Camera>::all()) {
        if (c->active && in_scene(*c, sc))
            c->pose.snapshot(world_matrix_of(c->transform()));
        else
            c->pose.reset();
    }
    for (ParticleEmitter* p : Registry<ParticleEmitter>::all()) {
        // The enabled flag is not asked here, because draw_particles goes on simulating an emitter
        // whose drawing is off and needs its pose.
        if (in_scene(*p, sc))
            p->pose.snapshot(world_matrix_of(p->transform()));
        else
            p->pose.reset();
    }
    for (Trail* t : Registry<Trail>::all()) {
        // Ribbons are skipped, so their pose history is never filled here; draw_trails gives them
        // no moving head either.
        if (t->is_ribbon() || !in_scene(*t, sc)) continue;
        t->pose.snapshot(world_matrix_of(t->transform()));
        if (t->emitting && t->enabled) t->sample_now();
    }
}

// Draws one frame of the scene: it places the camera, frames the shadow map, sorts the meshes into
// lists, draws the shadow map, fills the uniforms shared by the mesh programs, then draws opaque
// meshes, sky, trails, blended meshes and particles. The blended parts come after the opaque depth
// is complete, since they test against it.
void RenderSystem::Impl::draw_3d(Engine& e, const RenderSettings& s) {
    const Scene& scene = e.scene();
    const float frac = clamp01(float(e.step_fraction()));

    Camera* cam = Camera::main(scene);
    // With no camera the picture is only cleared: straight in the composed
    // target, without clearing and resolving or smoothing a view of nothing.
    glBindFramebuffer(GL_FRAMEBUFFER, cam ? view_fbo : view_target());
    if (cam) glViewport(0, 0, scene_w, scene_h);
    else glViewport(0, 0, target_w, target_h);
    // glClear obeys the depth mask and the scissor box, so both are set before it; a mask left off
    // would keep the last frame's depth.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    // A view's colour needs no clear: the sky covers every pixel the meshes leave.
    glClear(cam ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (cam) {
        FrameView fv;
        fv.aspect = float(target_w) / float(target_h);
        // The camera is blended by the same fraction as the meshes, so that both are seen at one
        // moment and do not jitter against each other.
        fv.camera_world = cam->pose.draw_pose(world_matrix_of(cam->transform()), frac);
        fv.view = Camera::view_matrix(fv.camera_world);
        fv.proj = cam->projection_matrix(fv.aspect);
        fv.view_proj = fv.proj * fv.view;
        fv.camera_pos = Vec3(fv.camera_world[3]);
        extract_planes(fv.view_proj, fv.planes);
        // The third column is the viewing direction. The fog plane below keeps points whose depth
        // along it, measured from the camera, is at most fog_end.
        const glm::mat3 cam_rot = rotation_only(fv.camera_world);
        // Past the fog's end everything is the fog's colour: the far plane comes
        // in to it, for whole meshes and for the chunks of big ones.
        if (s.fog && s.fog_end > 0 && s.fog_end < cam->far_clip)
            fv.planes[5] = Vec4(-cam_rot[2], glm::dot(cam_rot[2], fv.camera_pos) + s.fog_end);

        const Light* light = Light::main(scene);
        // Points towards the sun, against the light's own direction. Without a light a fixed
        // direction stands in and the sun's colour is black.
        const Vec3 sun_dir = light ? -light->direction() : glm::normalize(Vec3(0.3f, 1.0f, 0.2f));
        const Vec3 sun_color =
            light ? Vec3(light->color.r, light->color.g, light->color.b) * light->intensity : Vec3(0.0f);

        // Shadow map framing: the sphere round the camera's view out to the
        // shadow distance, snapped to whole texels so edges don't crawl.
        ShadowFrame sf;
        if (light && light->shadows && light->intensity > 0 && light->shadow_strength > 0) {
            // The far end is kept at least one unit past the near plane, so the slice of view to
            // be covered is never empty.
            const float n = cam->near_clip, f = std::max(n + 1.0f, std::min(light->shadow_distance, cam->far_clip));
            const float ty = std::tan(cam->field_of_view * 0.5f * deg2rad), tx = ty * fv.aspect;
            // A corner ray of the view is d times the root of k away from the axis at depth d, so
            // k gives the corners' spread on both ends of the slice.
            const float k = tx * tx + ty * ty;
            // This depth is equally far from the near and far corners, which makes the smallest
            // sphere round them; in wide views it is held at f. With n = 1, f = 101 and k = 0.5, c
            // is 76.5 and r about 75.5.
            const float c = std::min(f, 0.5f * (1.0f + k) * (f + n));
            const float r = std::sqrt((f - c) * (f - c) + f * f * k);
            const glm::mat3 lr = glm::mat3_cast(rot::look_rotation(-sun_dir));
            const glm::mat3 lrt = glm::transpose(lr);
            Vec3 centre = fv.camera_pos + cam_rot[2] * c;
            Vec3 cl = lrt * centre;
            // The radius depends on the lens and the shadow distance but not on where the camera
            // is, so a texel keeps its size while the camera moves. With r = 50 and a map 1000
            // wide, a texel is 0.1 and an x of 3.27 snaps to 3.2.
            const float texel = 2.0f * r / float(shadow_size);
            cl.x = std::floor(cl.x / texel) * texel;
            cl.y = std::floor(cl.y / texel) * texel;
            centre = lr * cl;
            const float back = 120.0f;  // casters this far towards the sun still count
            Mat4 lw(lr);
            // The light's eye stands r + back from the centre, so the sphere fills depths from 120
            // to 120 + 2r and the space before it is left for casters.
            lw[3] = Vec4(centre + sun_dir * (r + back), 1);
            sf.on = true;
            sf.radius = r;
            sf.depth = 2.0f * r + back;
            sf.distance = f;
            sf.light_view = Camera::view_matrix(lw);
            // View space here has z growing forwards, as the caster test below shows, while
            // glm::ortho looks down negative z.
            const Mat4 flip = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
            sf.light_vp = glm::ortho(-r, r, -r, r, 0.0f, sf.depth) * flip * sf.light_view;
        }

        // Gather, cull and sort.
        opaque.clear();
        transparent.clear();
        casters.clear();
        const Vec3 fwd = cam_rot[2];
        for (MeshRenderer* r : Registry<MeshRenderer>::all()) {
            if (!r->enabled || !r->mesh || r->mesh->indices.empty() || !in_scene(*r, scene)) continue;
            // Culling, sorting and drawing all use this one blended matrix, so a mesh is tested
            // exactly where it will appear.
            const Mat4 model = r->pose.draw_pose(world_matrix_of(r->transform()), frac);
            Vec3 mn, mx;
            r->local_bounds(mn, mx);
            const Vec3 centre = Vec3(model * Vec4((mn + mx) * 0.5f, 1.0f));
            // Half the box's diagonal, scaled: a 2 by 2 by 1 box has a diagonal of 3, so a radius
            // of 1.5, and 3 at scale 2.
            const float radius = glm::length(mx - mn) * 0.5f * max_axis_scale(model);
            // Measured to the sphere's surface, not its centre, and negative with the camera
            // inside, so a large mesh nearby is not dropped for having a distant centre.
            const float distance = glm::distance(centre, fv.camera_pos) - radius;
            if (r->cull_distance > 0 && distance > r->cull_distance) {
                ++stats.meshes_culled;
                continue;
            }
            const bool opaque_mat = opaque_kind(r->material.kind);
            bool caster = false;
            if (sf.on && r->cast_shadows && opaque_mat) {
                // In the light's view, x and y are offsets from the middle of the map and z the
                // depth from its eye; the mesh's radius widens the limits so that partial overlap
                // counts.
                const Vec3 p = Vec3(sf.light_view * Vec4(centre, 1.0f));
                caster = std::abs(p.x) <= sf.radius + radius && std::abs(p.y) <= sf.radius + radius &&
                         p.z >= -radius && p.z <= sf.depth + radius;
            }
            const bool visible = sphere_visible(fv.planes, centre, radius);
            // A mesh out of view can still throw its shadow into it, so it is dropped only when it
            // is no caster either.
            if (!visible && !caster) {
                ++stats.meshes_culled;
                continue;
            }
            const bool far = r->far_mesh && !r->far_mesh->indices.empty() && distance > r->far_from;
            GpuMesh* g = gpu_mesh(far ? r->far_mesh : r->mesh);
            // Depth along the view direction is the sort key, and is taken at the centre. It
            // differs from the distance above, which is measured in a straight line.
            const float depth = glm::dot(centre - fv.camera_pos, fwd);
            // Wholly past the shadows' fade, a mesh looks the same without the shadow lookups.
            const bool shadowed = r->receive_shadows && sf.on && depth - radius < sf.distance;
            const DrawItem item{r, g, model, depth, shadowed};
            const bool own_shadow = r->shadow_mesh && !r->shadow_mesh->indices.empty();
            if (caster) casters.push_back(own_shadow ? DrawItem{r, gpu_mesh(r->shadow_mesh), model, depth, false} : item);
            if (visible) (opaque_mat ? opaque : transparent).push_back(item);
            if (!visible) ++stats.meshes_culled;
        }
        // Front to back, the ground after the rest: the early depth test then
        // skips most hidden pixels.
        std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
            const bool ag = a.renderer->material.ground, bg = b.renderer->material.ground;
            // If just one of the two is ground, the other comes first: a plain a against a ground
            // b gives true. Otherwise the nearer goes first.
            return ag != bg ? bg : a.depth < b.depth;
        });
        // Blended meshes do not write depth, so the far ones must be drawn before the near ones
        // that cover them.
        std::sort(transparent.begin(), transparent.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
        stats.meshes_drawn = int(opaque.size() + transparent.size());
        stats.shadow_casters = int(casters.size());

        // draw_mesh reads these copies to cull the chunks of big meshes, so they must be in place
        // before the shadow map is drawn.
        std::copy(fv.planes, fv.planes + 6, view_planes);
        shadow_view = sf.light_view;
        shadow_radius = sf.radius;
        shadow_depth = sf.depth;
        // With nothing to cast, shadows are turned off for the frame, and the meshes then use
        // programs without the shadow lookups.
        if (sf.on && !casters.empty()) draw_shadow_map(sf.light_vp);
        else sf.on = false;
        shadows_on = sf.on;
        shadow_pass_issued();

        // Frame uniforms of the mesh program.
        glBindFramebuffer(GL_FRAMEBUFFER, view_fbo);
        // The shadow pass leaves its own framebuffer and a square viewport behind, so the view's
        // are set again.
        glViewport(0, 0, scene_w, scene_h);
        // Takes clip coordinates from -1..1 to the 0..1 of texture lookups: -1 becomes 0 and 1
        // stays 1.
        const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
        MeshFrame& mf = mesh_frame;
        mf.view_proj = fv.view_proj;
        mf.shadow_matrix = bias * sf.light_vp;
        // The world size of one shadow texel. The offset follows it, so a coarser map gets a
        // larger one.
        const float texel_world = sf.on ? 2.0f * sf.radius / float(shadow_size) : 0.0f;
        mf.shadow_offset = texel_world * 1.5f;
        // A shadow distance of 100 gives a fade that begins at 80 and a slope of 0.05 a unit, so
        // it is complete at 100. The floor guards the division for very short distances.
        mf.shadow_params = Vec4(1.0f / float(shadow_size), sf.on ? light->shadow_strength : 0.0f, sf.distance * 0.8f,
                                sf.on ? 1.0f / std::max(1e-3f, sf.distance * 0.2f) : 0.0f);
        mf.sun_dir = sun_dir;
        mf.sun_color = sun_color;
        mf.ambient = Vec3(s.ambient.r, s.ambient.g, s.ambient.b);
        mf.camera_pos = fv.camera_pos;
        mf.camera_fwd = cam_rot[2];
        mf.fog_color = Vec3(s.fog_color.r, s.fog_color.g, s.fog_color.b);
        // Fog from 20 to 120 gives a factor of 0.01 a unit. The floor prevents a division by zero
        // when start and end are equal.
        mf.fog = Vec3(s.fog_start, 1.0f / std::max(1e-3f, s.fog_end - s.fog_start), s.fog ? 1.0f : 0.0f);
        // A new number makes every mesh program out of date, so use_mesh_program uploads
        // mesh_frame to each one on its first use this frame. It must come after mesh_frame is
        // filled and before anything is drawn with it.
        ++frame_serial;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadow_tex);
        glBindSampler(1, 0);  // the texture's own compare mode, whatever the GUI left bound
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, noise_tex);
        glBindSampler(2, 0);
        // Later code binds its textures without choosing a unit, so unit 0 has to be the active
        // one from here on; otherwise the shadow or noise texture would be replaced.
        glActiveTexture(GL_TEXTURE0);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        // The nearer half of the opaque triangles first, handed to the
        // rasteriser at once: it shades them while the rest is set up.
        const std::size_t near = split_near(opaque, 0.5);
        draw_items(std::span(opaque).first(near), false);
        // Without a flush the driver may hold the commands back. It is skipped when no items were
        // drawn.
        if (near) glFlush();
        draw_items(std::span(opaque).subspan(near), false);
        draw_sky(fv, s, sun_dir, sun_color);
        draw_trails(scene, fv, frac, e.time.game_time);
        draw_items(transparent, true);
        // Particles follow the game's time scale, so a scale of 0 freezes them. The cap turns a
        // stall of 0.5 seconds into a step of 0.1, and a negative scale counts as 0.
        const float dt = float(std::clamp(e.time.frame_delta * std::max(0.0, e.time.time_scale), 0.0, 0.1));
        if (samples) {
            // Resolve colour and depth, then the particles on the resolved
            // picture (blending once per pixel, not per sample).
            glBindFramebuffer(GL_READ_FRAMEBUFFER, view_fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, composed_fbo);
            // Depth goes across as well because the particles test against it. GL allows depth
            // only with nearest filtering, and a multisample resolve only between rectangles of
            // equal size.
            glBlitFramebuffer(0, 0, target_w, target_h, 0, 0, target_w, target_h,
                              GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
            // GL_FRAMEBUFFER sets both the read and the draw binding, so this also ends the split
            // made for the blit.
            glBindFramebuffer(GL_FRAMEBUFFER, composed_fbo);
            glViewport(0, 0, target_w, target_h);
            draw_particles(scene, fv, frac, dt, s);
        } else {
            draw_particles(scene, fv, frac, dt, s);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    // Smoothed or scaled into the picture later (compose_view), once the rasteriser had time for it.
    view_pending = cam && !samples;
}

// Copies the view into the composed target in two full-screen passes, with that target's depth
// buffer as a mask between them. The depth it held is overwritten, so nothing that needs the
// scene's depth can follow.
void RenderSystem::Impl::smooth_view() {
    glBindFramebuffer(GL_FRAMEBUFFER, view_target());
    glViewport(0, 0, target_w, target_h);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, view_tex);
    glBindSampler(0, 0);
    // A core profile context refuses to draw without a vertex array, even when no attributes are
    // read.
    glBindVertexArray(empty_vao);
    // The copy, edges marked at depth 0 and the rest at 1.
    glEnable(GL_DEPTH_TEST);
    // GL writes depth only while the depth test is enabled, so marking uses a test that passes
    // everywhere instead of no test.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_ALWAYS);
    edge_mark_prog.use();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Smoothing at depth 0.5: only the marked pixels pass, so only they are shaded.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_GREATER);
    smooth_prog.use();
    // The step is one pixel of the view texture, which may differ in size from the target.
    glUniform2f(smooth_texel, 1.0f / float(scene_w), 1.0f / float(scene_h));
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats.draw_calls += 2;
    // Puts back the comparison and depth mask used elsewhere, so the next pass does not inherit
    // the reversed test.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
}

// Draws the casters' depth as the light sees it. The framebuffer and viewport stay changed and
// culling stays off; draw_3d sets the first two again, and draw_items sets culling for itself.
void RenderSystem::Impl::draw_shadow_map(const Mat4& light_vp) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo);
    glViewport(0, 0, shadow_size, shadow_size);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);  // open meshes cast too
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on slopes, so that a lit surface does not
    // shadow itself through rounding.
    glPolygonOffset(1.5f, 3.0f);
    shadow_prog.use();
    GLuint vao = 0;
    for (const DrawItem& it : casters) {
        const Mat4 mvp = light_vp * it.model;
        glUniformMatrix4fv(su.mvp, 1, GL_FALSE, &mvp[0][0]);
        // Casters in a row that share a mesh keep the vertex array bound.
        if (it.gpu->vao != vao) glBindVertexArray(vao = it.gpu->vao);
        draw_mesh(it, true, stats.shadow_triangles);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

// Draws a mesh with the program, uniforms and vertex array its caller has set. Small meshes go
// whole, and chunked ones are culled chunk by chunk against the light's box or the camera's
// planes. The triangle count goes to the caller's counter, so the two passes are tallied apart.
void RenderSystem::Impl::draw_mesh(const DrawItem& it, bool shadow_pass, int& triangles) {
    const GpuMesh& g = *it.gpu;
    if (g.chunks.empty()) {
        glDrawElements(GL_TRIANGLES, g.index_count, GL_UNSIGNED_INT, nullptr);
        ++stats.draw_calls;
        triangles += g.index_count / 3;
        return;
    }
    const float scale = max_axis_scale(it.model);
    GLsizei run_first = 0, run_count = 0;
    auto flush = [&] {
        if (!run_count) return;
        // With an element buffer bound, the last argument is a byte offset into it: a run that
        // starts at index 300 begins at byte 1200.
        glDrawElements(GL_TRIANGLES, run_count, GL_UNSIGNED_INT, (void*)(std::size_t(run_first) * sizeof(std::uint32_t)));
        ++stats.draw_calls;
        triangles += run_count / 3;
        run_count = 0;
    };
    // Three chunks of 300 indices starting at 0, 300 and 600 make one call of 900 when all are
    // visible; with the middle one hidden they make two calls of 300.
    for (const MeshChunk& c : g.chunks) {
        const Vec3 centre = Vec3(it.model * Vec4(c.centre, 1.0f));
        const float r = c.radius * scale;
        bool in;
        if (shadow_pass) {
            // The same box test draw_3d uses for a whole caster, here with the chunk's own sphere.
            const Vec3 p = Vec3(shadow_view * Vec4(centre, 1.0f));
            in = std::abs(p.x) <= shadow_radius + r && std::abs(p.y) <= shadow_radius + r && p.z >= -r &&
                 p.z <= shadow_depth + r;
        } else {
            in = sphere_visible(view_planes, centre, r);
        }
        if (!in) {
            flush();
            continue;
        }
        // Neighbouring visible chunks go in one call.
        if (run_count && run_first + run_count == c.first) {
            run_count += c.count;
        } else {
            flush();
            run_first = c.first;
            run_count = c.count;
        }
    }
    // The last run has no hidden chunk after it to end it, so it is drawn here.
    flush();
}

// Makes a program current and brings its shared uniforms up to date at most once a frame. GL keeps
// uniform values per program, so each one needs its own upload, and the stored serial number shows
// whether it has had it. Callers set the values that vary by object afterwards, through the
// returned locations.
const MeshUniforms& RenderSystem::Impl::use_mesh_program(int key) {
    MeshProgram& p = mesh_programs.get(key);
    p.program.use();
    const MeshUniforms& u = p.u;
    if (p.frame != frame_serial) {
        p.frame = frame_serial;
        const MeshFrame& f = mesh_frame;
        glUniformMatrix4fv(u.view_proj, 1, GL_FALSE, &f.view_proj[0][0]);
        glUniformMatrix4fv(u.shadow_matrix, 1, GL_FALSE, &f.shadow_matrix[0][0]);
        glUniform1f(u.shadow_offset, f.shadow_offset);
        glUniform4fv(u.shadow_params, 1, &f.shadow_params[0]);
        glUniform3fv(u.sun_dir, 1, &f.sun_dir[0]);
        glUniform3fv(u.sun_color, 1, &f.sun_color[0]);
        glUniform3fv(u.ambient, 1, &f.ambient[0]);
        glUniform3fv(u.camera_pos, 1, &f.camera_pos[0]);
        glUniform3fv(u.camera_fwd, 1, &f.camera_fwd[0]);
        glUniform3fv(u.fog_color, 1, &f.fog_color[0]);
        glUniform3fv(u.fog, 1, &f.fog[0]);
    }
    return u;
}

// Draws a sorted list, changing GL state only where neighbours differ, because the order is fixed
// by depth and not by material. The local copies of the state start at values that force the first
// item to set what it needs. Shared by the opaque and blended lists; blended ones test depth but
// do not write it.
void RenderSystem::Impl::draw_items(std::span<const DrawItem> items, bool blended) {
    if (items.empty()) return;
    glDepthMask(blended ? GL_FALSE : GL_TRUE);
    if (blended) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
    bool cull = true;
    glEnable(GL_CULL_FACE);
    GLuint vao = 0, tex = ~0u;
    int blend_mode = -1, program = -1;
    const MeshUniforms* u = nullptr;
    glBindSampler(0, material_sampler);
    for (const DrawItem& it : items) {
        const MeshRenderer& r = *it.renderer;
        const Material& m = r.material;
        // Equality means the state is wrong for this item: a double-sided material while culling
        // is on, or a single-sided one while it is off.
        if (m.double_sided == cull) {
            cull = !m.double_sided;
            if (cull) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
        }
        if (blended) {
            const int mode = m.kind == MaterialKind::Additive ? 1 : 0;
            if (mode != blend_mode) {
                blend_mode = mode;
                // Additive colour is summed as it is. The other mode expects premultiplied colour,
                // so only the background is scaled by alpha.
                if (mode) glBlendFunc(GL_ONE, GL_ONE);
                else glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
        }
        const GLuint t = m.main_texture.empty() ? 0 : textures->gl_texture(m.main_texture);
        // With no texture the old one may stay bound, because the key then picks a program built
        // without one.
        if (t && t != tex) glBindTexture(GL_TEXTURE_2D, tex = t);
        const int key = MeshPrograms::key(t != 0, m.pattern, it.shadowed && shadows_on);
        // The uniform locations belong to the program, so u must change with it. The values below
        // are set for every item and need no tracking.
        if (key != program) u = &use_mesh_program(program = key);
        // Normals need the inverse transpose to stay perpendicular under uneven scale: stretching
        // x by 2 halves a normal's x part.
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(it.model)));
        glUniformMatrix4fv(u->model, 1, GL_FALSE, &it.model[0][0]);
        glUniformMatrix3fv(u->normal_matrix, 1, GL_FALSE, &nm[0][0]);
        const Color c = m.main_color();
        glUniform4f(u->color, c.r, c.g, c.b, c.a);
        glUniform4f(u->uv_st, m.main_texture_scale.x, m.main_texture_scale.y, m.main_texture_offset.x,
                    m.main_texture_offset.y);
        const float mode = m.kind == MaterialKind::Additive ? 2.0f
                           : m.kind == MaterialKind::Unlit  ? 1.0f
                                                            : 0.0f;
        glUniform1f(u->mode, mode);
        glUniform4f(u->mat1, m.pattern_scale, m.pattern_strength, m.pattern_on_uv ? 1.0f : 0.0f, m.specular);
        glUniform2f(u->mat2, std::max(1.0f, m.shininess), opaque_kind(m.kind) ? 1.0f : 0.0f);
        if (it.gpu->vao != vao) glBindVertexArray(vao = it.gpu->vao);
        draw_mesh(it, false, stats.triangles);
    }
    glBindVertexArray(0);
    // The last item may have been double-sided, and the passes that follow expect culling to be
    // on.
    glEnable(GL_CULL_FACE);
}

// Fills the background with one triangle that covers the screen, using the camera's rotation and
// the half-angle tangents to give each pixel a direction. The camera's position is not passed on,
// so the sky does not shift as the camera travels.
void RenderSystem::Impl::draw_sky(const FrameView& fv, const RenderSettings& s, Vec3 sun_dir, Vec3 sun_color) {
    // Drawn after the opaque meshes at the far plane: only uncovered pixels shade.
    sky_prog.use();
    const glm::mat3 rot = rotation_only(fv.camera_world);
    glUniformMatrix3fv(ku.camera_rot, 1, GL_FALSE, &rot[0][0]);
    // In a perspective projection this element is one over the tangent of half the vertical angle:
    // for 60 degrees it is 1.732, and the result 0.577.
    const float ty = 1.0f / fv.proj[1][1];
    glUniform2f(ku.tan, ty * fv.aspect, ty);
    glUniform3f(ku.top, s.sky_top.r, s.sky_top.g, s.sky_top.b);
    glUniform3f(ku.horizon, s.sky_horizon.r, s.sky_horizon.g, s.sky_horizon.b);
    glUniform3f(ku.bottom, s.sky_bottom.r, s.sky_bottom.g, s.sky_bottom.b);
    glUniform3fv(ku.sun_dir, 1, &sun_dir[0]);
    glUniform3fv(ku.sun_color, 1, &sun_color[0]);
    glUniform4f(ku.fog_color, s.fog_color.r, s.fog_color.g, s.fog_color.b, s.fog ? 1.0f : 0.0f);
    // The sky's depth equals the cleared depth, so GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(empty_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.draw_calls;
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Gathers the trails of the scene into one vertex and index list and draws them in a single call,
// with the untextured mesh program. Old points are expired first, so that the ribbons are built
// from live ones.
void RenderSystem::Impl::draw_trails(const Scene& scene, const FrameView&, float fraction, double now) {
    trail_vertices.clear();
    trail_indices.clear();
    for (Trail* t : Registry<Trail>::all()) {
        if (!t->enabled || !in_scene(*t, scene)) continue;
        t->expire(now);
        if (!t->is_ribbon() && t->emitting && !t->points().empty()) {
            // Samples are taken only at fixed steps, so the ribbon of a moving trail is extended
            // to the object's blended pose; otherwise its end would lag behind the drawn object.
            const Vec3 head = Vec3(t->pose.draw_pose(world_matrix_of(t->transform()), fraction)[3]);
            t->build_ribbon(trail_vertices, trail_indices, now, &head);
        } else {
            t->build_ribbon(trail_vertices, trail_indices, now, nullptr);
        }
    }
    stats.trail_vertices = int(trail_vertices.size());
    if (trail_indices.empty()) return;
    // The element buffer binding is part of the vertex array, so this must come before the index
    // uploads below.
    glBindVertexArray(trail_vao);
    glBindBuffer(GL_ARRAY_BUFFER, trail_vbo);
    const std::size_t vb = trail_vertices.size() * sizeof(Vertex), ib = trail_indices.size() * sizeof(std::uint32_t);
    // Room is doubled when it runs out: 1000 bytes that do not fit allocate 2000, so a slowly
    // growing trail does not reallocate each frame.
    if (vb > trail_vcap) glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(trail_vcap = vb * 2), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vb), trail_vertices.data());
    if (ib > trail_icap) glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(trail_icap = ib * 2), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ib), trail_indices.data());

    const MeshUniforms& u = use_mesh_program(MeshPrograms::key(false, Pattern::None, shadows_on));
    // One call covers all trails, so there is a single model matrix, and identity leaves the
    // gathered positions as they are.
    const Mat4 id(1.0f);
    const glm::mat3 nid(1.0f);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, &id[0][0]);
    glUniformMatrix3fv(u.normal_matrix, 1, GL_FALSE, &nid[0][0]);
    glUniform4f(u.color, 1, 1, 1, 1);
    glUniform4f(u.uv_st, 1, 1, 0, 0);
    glUniform1f(u.mode, 0);
    glUniform4f(u.mat1, 1, 0, 0, 0);
    glUniform2f(u.mat2, 8, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the ribbon towards the viewer in depth, so that it wins over the
    // surface it lies on instead of flickering with it.
    glPolygonOffset(-1.0f, -2.0f);
    glDrawElements(GL_TRIANGLES, GLsizei(trail_indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats.draw_calls;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Simulates each emitter in the scene, turns its particles into quads that face the camera, and
// draws one batch per emitter from a shared buffer. This is where drawn time moves particles on,
// so it should run once a frame; a second call would advance them again.
void RenderSystem::Impl::draw_particles(const Scene& scene, const FrameView& fv, float fraction, float dt,
                                        const RenderSettings& s) {
    particle_data.clear();
    emitter_draws.clear();
    const glm::mat3 cam_rot = rotation_only(fv.camera_world);
    const Vec3 right = cam_rot[0], up = cam_rot[1];
    // Clamps first, then rounds to the nearest byte: 0.5 becomes 128, and values above 1 stay at
    // 255.
    auto u8 = [](float v) { return std::uint8_t(clamp01(v) * 255.0f + 0.5f); };
    for (ParticleEmitter* em : Registry<ParticleEmitter>::all()) {
        if (!in_scene(*em, scene)) continue;
        const Mat4 world = em->pose.draw_pose(world_matrix_of(em->transform()), fraction);
        // Comes before the enabled test, so particles go on ageing while their drawing is off.
        em->simulate(dt, world);
        if (!em->enabled || em->particle_count() == 0) continue;
        // Counted in particles, not vertices: four vertices make one quad.
        const std::size_t first = particle_data.size() / 4;
        for (const Particle& p : em->particles()) {
            const Color c = em->color_of(p);
            const std::uint8_t r = u8(c.r), g = u8(c.g), b = u8(c.b), a = u8(c.a);
            const Vec3 centre = em->world_space ? p.position : Vec3(world * Vec4(p.position, 1.0f));
            const float h = 0.5f * em->size_of(p);
            const Vec3 dx = right * h, dy = up * h;
            // The corner order matches the bits of k below: bit 0 is right and bit 1 is up, so k =
            // 2 is the upper left corner with texture coordinates (0, 1).
            const Vec3 q[4] = {centre - dx - dy, centre + dx - dy, centre - dx + dy, centre + dx + dy};
            for (int k = 0; k < 4; ++k)
                particle_data.push_back(ParticleVertex{q[k].x, q[k].y, q[k].z, float(k & 1), float(k >> 1), r, g, b, a});
        }
        // Emitters are sorted whole by their origin's depth; the particles within one keep their
        // own order.
        const Vec3 origin(world[3]);
        emitter_draws.push_back(
            EmitterDraw{em, first, em->particle_count(), glm::dot(origin - fv.camera_pos, cam_rot[2])});
    }
    stats.particles = int(particle_data.size() / 4);
    if (emitter_draws.empty()) return;
    // Alpha-blended smoke back to front, then the additive glow.
    std::sort(emitter_draws.begin(), emitter_draws.end(), [](const EmitterDraw& a, const EmitterDraw& b) {
        const bool aa = a.emitter->material.kind == MaterialKind::Additive;
        const bool ba = b.emitter->material.kind == MaterialKind::Additive;
        // When only one is additive, the other goes first; a true result means that a is the
        // blended one.
        if (aa != ba) return ba;
        return a.depth > b.depth;
    });

    glBindVertexArray(particle_vao);
    glBindBuffer(GL_ARRAY_BUFFER, particle_vbo);
    const std::size_t quads = particle_data.size() / 4;
    const std::size_t bytes = particle_data.size() * sizeof(ParticleVertex);
    if (bytes > particle_capacity) {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particle_capacity = bytes * 2), nullptr, GL_STREAM_DRAW);
        // Attribute pointers remember the buffer bound to GL_ARRAY_BUFFER at the time of the call,
        // so the particle buffer must be bound by now.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), (void*)offsetof(ParticleVertex, x));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), (void*)offsetof(ParticleVertex, u));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ParticleVertex), (void*)offsetof(ParticleVertex, r));
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), particle_data.data());
    if (quads > particle_quads) {
        // The same two triangles for every quad; grown, never rebuilt per frame.
        particle_quads = quads * 2;
        std::vector<std::uint32_t> idx(particle_quads * 6);
        for (std::size_t q = 0; q < particle_quads; ++q) {
            const std::uint32_t v = std::uint32_t(q * 4);
            // Both triangles share the diagonal from the second to the third corner: quad 1 starts
            // at vertex 4 and gives 4, 6, 5 and 5, 6, 7.
            const std::uint32_t tri[6] = {v, v + 2, v + 1, v + 1, v + 2, v + 3};
            std::copy(tri, tri + 6, idx.begin() + std::ptrdiff_t(q * 6));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(std::uint32_t)), idx.data(), GL_STATIC_DRAW);
    }

    particle_prog.use();
    glUniformMatrix4fv(pu.view_proj, 1, GL_FALSE, &fv.view_proj[0][0]);
    glUniform3fv(pu.camera_pos, 1, &fv.camera_pos[0]);
    glUniform3fv(pu.camera_fwd, 1, &cam_rot[2][0]);
    glUniform3f(pu.fog, s.fog_start, 1.0f / std::max(1e-3f, s.fog_end - s.fog_start), s.fog ? 1.0f : 0.0f);
    glUniform3f(pu.fog_color, s.fog_color.r, s.fog_color.g, s.fog_color.b);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindSampler(0, material_sampler);
    for (const EmitterDraw& d : emitter_draws) {
        const Material& m = d.emitter->material;
        const bool additive = m.kind == MaterialKind::Additive;
        if (additive) glBlendFunc(GL_ONE, GL_ONE);
        else glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const GLuint t = m.main_texture.empty() ? 0 : textures->gl_texture(m.main_texture);
        // Zero is bound too for an emitter without a texture, and use_tex tells the shader which
        // case it has.
        glBindTexture(GL_TEXTURE_2D, t);
        const Color c = m.main_color();
        glUniform4f(pu.tint, c.r, c.g, c.b, c.a);
        glUniform1f(pu.additive, additive ? 1.0f : 0.0f);
        glUniform1f(pu.use_tex, t ? 1.0f : 0.0f);
        // Six indices a quad and four bytes an index: a batch that begins at quad 10 starts at
        // byte 240.
        glDrawElements(GL_TRIANGLES, GLsizei(d.count * 6), GL_UNSIGNED_INT,
                       (void*)(d.first * 6 * sizeof(std::uint32_t)));
        ++stats.draw_calls;
    }
    // Depth writes and culling are turned back on and blending off, so that the next pass starts
    // from the usual state.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace sl
