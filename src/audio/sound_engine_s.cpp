/*
 * Drives three looping or held sources and one short start sound from the player car's state.
 * start() must run first: it looks up the sources and the car, and later methods check these
 * pointers because a lookup may have found nothing. Pitch is set in update(), volumes mostly in
 * fixed_update(), and both take sound_value as the full level. A "refresh_volume" message re-reads
 * that level.
 */
#include "audio/sound_engine_s.hpp"

#include "audio/profile_volume.hpp"
#include "foundation/scene_helpers.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "race/player_car_s.hpp"

namespace sl {
namespace {
constexpr float loop_step = 0.02f;
constexpr float tyre_fade = 0.05f;
constexpr float scrape_fade = 0.1f;
constexpr float idle_pitch = 0.5f;
constexpr double start_sound_life = 2.0;

// Lowers a source's volume by `step`; a source that falls silent stops when asked.
void fade(AudioSource* s, float step, bool stop_when_silent) {
    // A null or silent source is left alone, so the stop comes once, on the step that reaches
    // zero.
    if (!s || s->volume() <= 0) return;
    s->set_volume(s->volume() - step);
    if (stop_when_silent && s->volume() <= 0) s->stop();
}
}  // namespace

const MessageTable& sound_engine_s::messages() const {
    static const MessageTable table{{"refresh_volume", &sound_engine_s::refresh_volume},
                                    {"play_engine_start", &sound_engine_s::play_engine_start}};
    return table;
}

// Before the race a first_speed of 0.5 gives 0.5 * 1.4 + 1 = 1.7, and zero gives the idle pitch;
// in the race a speed of 0.5 gives 1.0.
float sound_engine_s::engine_pitch(int start_race, float first_speed, float speed, float current) {
    if (start_race != 1) return first_speed > 0 ? first_speed * 1.4f + 1 : idle_pitch;
    return speed > 0 ? speed + 0.5f : current;
}

AudioSource* sound_engine_s::source_of(const ObjRef& holder, const char* what) const {
    AudioSource* s = holder ? holder->get<AudioSource>() : nullptr;
    if (!s) Log::error("engine sound on \"" + object().name() + "\" has no " + what + " sound source");
    return s;
}

void sound_engine_s::start() {
    sound_value = profile_sound_volume();
    sound_engine_loop = source_of(sound_engine_loop_obj, "engine loop");
    sound_tire = source_of(sound_tire_obj, "tyre");
    sound_scratch = source_of(sound_scratch_obj, "scrape");
    player_car_s = find_script<sl::player_car_s>(scene(), "player_car");
    if (sound_engine_loop) {
        sound_engine_loop->set_volume(sound_value);
        sound_engine_loop->set_pitch(idle_pitch);
    }
}

void sound_engine_s::refresh_volume() {
    sound_value = profile_sound_volume();
    if (sound_engine_loop) sound_engine_loop->set_volume(sound_value);
}

void sound_engine_s::engine_start_sound() {
    my_sound_engine_start = create_sound(scene(), sound_engine_start, transform().position(), transform().rotation(),
                                         &object(), sound_value, start_sound_life);
}

void sound_engine_s::play_engine_start() {
    // The message alone is not enough: without the throttle held there is no start sound.
    if (driver_keys::throttle_held(scene().engine().input)) engine_start_sound();
}

void sound_engine_s::update() {
    const Engine& e = scene().engine();
    // Asked before the car check, so keys_ is polled each frame even when no car was found.
    const bool throttle_down = keys_.throttle_went_down(e.input);
    if (!player_car_s) return;
    const sl::player_car_s& car = *player_car_s;
    if (sound_engine_loop)
        sound_engine_loop->set_pitch(
            engine_pitch(car.start_race, car.first_speed, car.speed, sound_engine_loop->pitch()));
    if (throttle_down && e.time.time_scale == 1.0 && car.speed < 0.3f) engine_start_sound();
}

// While the throttle is held and the car moves, the volume settles around 70 % of sound_value.
// With sound_value 1 it drops from 1 by 0.02 a step until it is below 0.7, then goes up again.
void sound_engine_s::throttle_volume(float speed) {
    if (!sound_engine_loop || !driver_keys::throttle_held(scene().engine().input)) return;
    const float v = sound_engine_loop->volume();
    if (v < sound_value * 0.7f)
        sound_engine_loop->set_volume(v + loop_step);
    else if (speed > 0 && v > sound_value * 0.5f)
        sound_engine_loop->set_volume(v - loop_step);
}

void sound_engine_s::tyre_squeal(float speed, float grave) {
    bool squealing = false;
    if (speed > 0.5f && grave == 0) {
        const InputState& in = scene().engine().input;
        const bool left = driver_keys::left_held(in), right = driver_keys::right_held(in);
        // One held key adds 1 a step, so from zero the squeal starts on the second step; both keys
        // add 2 and start it on the first.
        if (left) ++turn_time;
        if (right) ++turn_time;
        if (!left && !right) turn_time = 0;
        if (turn_time == squeal_start && sound_tire) {
            sound_tire->set_volume(sound_value);
            sound_tire->play();
        }
        // Restarts a long squeal: the count drops to 0, the sound fades for one step, and reaching
        // squeal_start again replays it at full volume.
        if (turn_time == squeal_restart) turn_time = 0;
        squealing = turn_time != 0;
    }
    if (!squealing) fade(sound_tire, tyre_fade, true);
}

void sound_engine_s::idle(float speed) {
    if (speed > 0 || !sound_engine_loop) return;
    sound_engine_loop->set_pitch(idle_pitch);
    // Runs after throttle_volume() in the same step, so at a standstill this half volume wins over
    // the throttle's change.
    sound_engine_loop->set_volume(sound_value * 0.5f);
}

void sound_engine_s::scrape(int damage_rel, bool touched) {
    if (touched && damage_rel <= 2) {
        if (sound_scratch) sound_scratch->set_volume(sound_value);
    } else {
        // Fades without stopping, because scrape() only changes the volume and does not call
        // play() to bring a stopped source back.
        fade(sound_scratch, scrape_fade, false);
    }
}

void sound_engine_s::fixed_update() {
    if (!player_car_s) return;
    const sl::player_car_s& car = *player_car_s;
    throttle_volume(car.speed);
    // Up to here the step also runs before the start, so the throttle can be heard then; the
    // sounds below belong to the race.
    if (car.start_race != 1) return;
    tyre_squeal(car.speed, car.grave);
    idle(car.speed);
    scrape(car.damage_rel, car.contact_hits > 0);
}

}  // namespace sl
