#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/gui/gui_types.hpp"
#include "platform/render/material.hpp"
#include "platform/render/pose.hpp"

namespace sl {

struct Particle {
    Vec3 position{0};  // world, or emitter space when the emitter is local
    Vec3 velocity{0};
    float age = 0;
    float life = 1;
};

// Camera-facing particles: smoke, sparks, flames, nitro.
// The renderer simulates emitters once per drawn frame (never in headless
// engines); simulate() can also be called directly, e.g. with a fake clock.
class ParticleEmitter : public Component {
public:
    ParticleEmitter();
    ~ParticleEmitter() override;

    bool emitting = true;  // new particles on/off; live ones finish their life
    bool enabled = true;   // drawing on/off
    float rate = 20.0f;    // particles per second while emitting
    int burst = 0;         // emitted at once whenever emission starts
    float lifetime = 1.0f;        // seconds
    float lifetime_random = 0.0f; // 0..1: each life is shortened by up to this fraction
    float start_speed = 1.0f;     // units per second along the emission axis
    float speed_random = 0.0f;    // 0..1: each speed is reduced by up to this fraction
    float spread = 15.0f;         // degrees: half-angle of the emission cone
    Vec3 direction{0, 0, 1};      // emission axis in the object's space
    float start_radius = 0.0f;    // particles start within a ball of this radius
    Vec3 gravity{0, 0, 0};        // world units per second squared
    float drag = 0.0f;            // fraction of the velocity lost per second
    float start_size = 0.5f, end_size = 1.0f;  // world units over the life
    Color start_color{1, 1, 1, 1};
    Color end_color{1, 1, 1, 0};
    bool world_space = true;  // false: particles move with the object
    int max_particles = 200;
    // Additive or Transparent; tinted by the main colour, main texture used as the sprite
    // (without one, a soft round spot).
    Material material{MaterialKind::Additive};

    void emit(int count);  // now, at the object's current pose
    void clear();
    // Advances `dt` seconds with the object at `world`; new particles are
    // spread along the way from the previous call's pose.
    void simulate(float dt, const Mat4& world);
    void simulate(float dt);  // at the object's current pose

    std::size_t particle_count() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Size and colour of a particle at its age.
    float size_of(const Particle& p) const;
    Color color_of(const Particle& p) const;

    void on_attach() override;
    PoseHistory pose;  // engine use

private:
    void spawn(const Mat4& world, Vec3 origin, float age);
    float random01();

    std::vector<Particle> particles_;
    double emit_accumulator_ = 0;
    Vec3 last_origin_{0};
    bool has_last_origin_ = false;
    bool was_emitting_ = false;
    std::uint32_t rng_;
    bool registered_ = false;
};

}  // namespace sl
