/*
 * Registers, by name, the builders for the objects the race scripts create: the countdown, the
 * border, the car's effects and the one-shot sounds. A builder receives a root object and adds
 * components to it when a copy is made. That is why the countdown can name sounds that are
 * registered further down: its builder runs later, once the whole list is in place.
 */
#include "content/car_effects.hpp"
#include "content/options_templates.hpp"
#include "content/race_scripts.hpp"
#include "content/race_template_names.hpp"
#include "content/scene_sounds.hpp"
#include "hud/black_border_s.hpp"
#include "hud/countdown_s.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/templates.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/trail.hpp"

namespace sl {
namespace {
void countdown(Object& root) {
    auto& c = root.add<countdown_s>();
    c.round = Texture("ui/race_countdown_ring");
    // The signals count down: 3, 2, 1, then GO!
    c.number1 = Texture("ui/race_countdown_3");
    c.number2 = Texture("ui/race_countdown_2");
    c.number3 = Texture("ui/race_countdown_1");
    c.number4 = Texture("ui/race_countdown_go");
    // Sounds share their order with the pictures: slots 0 to 2 tick with 3, 2 and 1, and slot 3
    // gives the start signal with GO!
    for (int k = 0; k < 3; ++k) c.sounds[static_cast<std::size_t>(k)] = Template(race_templates::sound_countdown);
    c.sounds[3] = Template(race_templates::sound_start);
}

// One burst of 14 sparks, which fits under the limit of 20. A spark thrown straight up at 7
// against a pull of 18 would stop rising after about 0.39, just past the base lifetime of 0.35, so
// it fades out near the top of its arc.
void sparks(ParticleEmitter& e) {
    e.burst = 14;
    e.lifetime = 0.35f, e.lifetime_random = 0.4f;
    e.start_speed = 7, e.speed_random = 0.6f;
    e.spread = 70;
    e.direction = Vec3(0, 1, 0);
    e.gravity = Vec3(0, -18, 0);
    e.start_size = 0.18f, e.end_size = 0.05f;
    e.start_color = Color{1, 0.9f, 0.45f, 1}, e.end_color = Color{1, 0.4f, 0.1f, 0};
    e.material = Material(MaterialKind::Additive);
    e.max_particles = 20;
    e.emitting = true;
}

void landing_dust(ParticleEmitter& e) {
    // The driving dust fills in the whole look first, and the lines below then override parts of
    // it. Called later, it could undo them. A rate of 0 with a burst of 24 turns the steady stream
    // into a single puff.
    CarEffects::drive_dust(e);
    e.rate = 0;
    e.burst = 24;
    e.spread = 85;
    e.start_speed = 4;
    e.emitting = true;
}
}  // namespace

void register_race_templates(TemplateRegistry& templates) {
    templates.add(race_templates::countdown, countdown);
    templates.add(race_templates::black_border, [](Object& root) {
        auto& b = root.add<black_border_s>();
        b.image = Texture("ui/race_band");
        b.fire_image = Texture("ui/race_flame");
    });
    register_options_templates(templates);
    // Adds nothing to the object: a copy is useful for its place in the scene alone.
    templates.add(race_templates::skidmark_point, [](Object&) {});
    templates.add(race_templates::skid_trail, [](Object& root) { root.add<Trail>(); });
    // No removal is scheduled here, unlike for the landing smoke below, so the end of this smoke
    // is left to whoever creates it.
    templates.add(race_templates::wheel_smoke, [](Object& root) { CarEffects::tire_smoke(root.add<ParticleEmitter>()); });
    templates.add(race_templates::fallen_smoke, [](Object& root) {
        landing_dust(root.add<ParticleEmitter>());
        // Scheduled as soon as the copy is made, so the puff clears itself away and its creator
        // need not keep track of it.
        root.scene().destroy(root, 2.0);
    });
    templates.add(race_templates::flare, [](Object& root) {
        // Code that looks for these flares by tag depends on this exact text.
        root.set_tag("tag_clash_flare");
        sparks(root.add<ParticleEmitter>());
    });
    register_one_shot(templates, race_templates::sound_fall, "landing_thump");
    register_one_shot(templates, race_templates::sound_nitro, "nitro_whoosh");
    register_one_shot(templates, race_templates::sound_back, "reverse_beep");
    register_one_shot(templates, race_templates::sound_collision, "collision_crash");
    register_one_shot(templates, race_templates::sound_countdown, "countdown_tick");
    register_one_shot(templates, race_templates::sound_start, "start_signal");
    register_one_shot(templates, race_templates::sound_barrel, "barrel_explosion");
}

}  // namespace sl
