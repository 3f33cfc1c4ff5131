/*
 * Simulates a particle emitter on the CPU: each simulate() call ages and moves the live particles,
 * then fires a burst if emission has just begun, then adds the steady stream. New particles go
 * through spawn(), which draws direction, offset, speed and life from the emitter's own generator.
 * The origin and the fraction of a particle left over carry from one call to the next, so the
 * stream stays even whatever the frame length.
 */
#include "platform/render/particle_emitter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/object.hpp"
#include "platform/render/render_registry.hpp"

namespace sl {
namespace {
constexpr float deg2rad = 0.017453292519943295f;
// Shared by the emitters: each constructor steps it, so emitters made one after another start with
// different seeds.
std::uint32_t g_seed = 0x9e3779b9u;

// A unit vector perpendicular to v.
Vec3 any_perpendicular(Vec3 v) {
    // The helper axis must not be near v, or the cross product would vanish: v = (0, 1, 0) takes
    // the x axis instead.
    const Vec3 a = std::abs(v.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    return glm::normalize(glm::cross(a, v));
}
}  // namespace

// Particles draw their own random numbers, so drawing never shifts the game's random sequence.
ParticleEmitter::ParticleEmitter() : rng_(g_seed += 0x6d2b79f5u) {}

ParticleEmitter::~ParticleEmitter() {
    if (registered_) Registry<ParticleEmitter>::remove(this);
}

void ParticleEmitter::on_attach() {
    if (!registered_) Registry<ParticleEmitter>::add(this);
    registered_ = true;
}

float ParticleEmitter::random01() {
    // xorshift32
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return float(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleEmitter::clear() {
    particles_.clear();
    emit_accumulator_ = 0;
}

void ParticleEmitter::spawn(const Mat4& world, Vec3 origin, float age) {
    if (int(particles_.size()) >= max_particles) return;
    // A direction in the cone about the emission axis, uniform over the cap.
    const Vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : Vec3(0, 0, 1);
    const float cos_max = std::cos(std::clamp(spread, 0.0f, 180.0f) * deg2rad);
    // Equal steps of height on a sphere cover equal areas, so a uniform cosine spreads directions
    // evenly: a spread of 90 gives cosines from 0 to 1.
    const float cz = 1.0f - random01() * (1.0f - cos_max);
    const float sz = std::sqrt(std::max(0.0f, 1.0f - cz * cz));
    const float phi = random01() * 6.2831853f;
    const Vec3 u = any_perpendicular(axis), v = glm::cross(axis, u);
    Vec3 dir = axis * cz + (u * std::cos(phi) + v * std::sin(phi)) * sz;
    Vec3 offset(0);
    if (start_radius > 0) {
        // Rejection sampling in the unit ball.
        for (int i = 0; i < 8; ++i) {
            offset = Vec3(random01(), random01(), random01()) * 2.0f - 1.0f;
            if (glm::dot(offset, offset) <= 1.0f) break;
        }
        offset *= start_radius;
    }
    Particle p;
    const float speed = start_speed * (1.0f - speed_random * random01());
    if (world_space) {
        // Only the object's rotation is wanted here: its scale would otherwise change the speed
        // and the start radius.
        glm::mat3 r(world);
        for (int c = 0; c < 3; ++c) {
            const float l = glm::length(r[c]);
            if (l > 1e-12f) r[c] /= l;
        }
        dir = r * dir;
        p.position = origin + r * offset;
    } else {
        p.position = offset;
    }
    p.velocity = dir * speed;
    // The floor keeps life above zero, since size_of and color_of divide by it.
    p.life = std::max(1e-3f, lifetime * (1.0f - lifetime_random * random01()));
    p.age = 0;
    // A particle born part-way through the step has already moved a little.
    if (age > 0) {
        p.position += p.velocity * age;
        p.age = age;
    }
    if (p.age < p.life) particles_.push_back(p);
}

void ParticleEmitter::emit(int count) {
    const Mat4 world = world_matrix_of(transform());
    for (int i = 0; i < count; ++i) spawn(world, Vec3(world[3]), 0);
}

void ParticleEmitter::simulate(float dt) { simulate(dt, world_matrix_of(transform())); }

void ParticleEmitter::simulate(float dt, const Mat4& world) {
    if (dt < 0) dt = 0;
    const Vec3 origin(world[3]);
    // Age, drop the dead (keeping the order), move the rest.
    Vec3 g = gravity;
    // Local particles live in emitter space, so the world gravity is brought into it.
    if (!world_space) g = glm::inverse(glm::mat3(world)) * gravity;
    const float keep = drag > 0 ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
    std::size_t n = 0;
    // Survivors are packed towards the front in place; n never passes i, so no unread particle is
    // overwritten.
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) continue;
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        particles_[n++] = p;
    }
    particles_.resize(n);

    // Only the change from off to on fires the burst; was_emitting_ starts false, so the first
    // call counts as one.
    if (emitting && !was_emitting_ && burst > 0) {
        for (int i = 0; i < burst; ++i) spawn(world, origin, 0);
    }
    was_emitting_ = emitting;
    const Vec3 from = has_last_origin_ ? last_origin_ : origin;
    last_origin_ = origin;
    has_last_origin_ = true;
    if (!emitting || rate <= 0 || dt <= 0) {
        emit_accumulator_ = 0;
        return;
    }
    // A rate of 20 with dt 0.016 adds 0.32 a call: the fourth call reaches 1.28, emits one
    // particle and keeps 0.28.
    emit_accumulator_ += double(rate) * dt;
    const int count = int(emit_accumulator_);
    emit_accumulator_ -= count;
    for (int i = 0; i < count; ++i) {
        // Spread over the way travelled this frame; earlier ones are older.
        const float f = float(i + 1) / float(count);
        // With count 4 the first particle starts a quarter of the way along, aged 0.75 dt, and the
        // last at the present origin, aged 0.
        spawn(world, from + (origin - from) * f, (1.0f - f) * dt);
    }
}

float ParticleEmitter::size_of(const Particle& p) const {
    const float t = clamp01(p.age / p.life);
    return start_size + (end_size - start_size) * t;
}

Color ParticleEmitter::color_of(const Particle& p) const {
    const float t = clamp01(p.age / p.life);
    return Color{start_color.r + (end_color.r - start_color.r) * t, start_color.g + (end_color.g - start_color.g) * t,
                 start_color.b + (end_color.b - start_color.b) * t, start_color.a + (end_color.a - start_color.a) * t};
}

}  // namespace sl
