#pragma once
#include "audio/driver_keys.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/templates.hpp"

namespace sl {

class AudioSource;
class player_car_s;

// The player car's engine, tyre and scrape sounds on "sound_engine". The
// engine loop's pitch follows the revs before the start and the speed while
// racing (each frame); its volume swells with the throttle, the tyres squeal
// while steering at speed on the ground and the scrape sounds after a
// damaging contact (each fixed step).
class sound_engine_s : public Behaviour {
public:
    static constexpr int squeal_start = 2;
    static constexpr int squeal_restart = 300;

    float sound_value = 0;
    ObjRef sound_engine_loop_obj;
    AudioSource* sound_engine_loop = nullptr;
    ObjRef sound_tire_obj;
    AudioSource* sound_tire = nullptr;
    ObjRef sound_scratch_obj;
    AudioSource* sound_scratch = nullptr;
    Template sound_engine_start;
    ObjRef my_sound_engine_start;
    int turn_time = 0;
    Ref<sl::player_car_s> player_car_s;

    void start() override;
    void update() override;
    void fixed_update() override;
    const MessageTable& messages() const override;

    void refresh_volume();
    void play_engine_start();

    // The engine loop's pitch for the car's state; racing at a standstill
    // it keeps `current`.
    static float engine_pitch(int start_race, float first_speed, float speed, float current);

private:
    AudioSource* source_of(const ObjRef& holder, const char* what) const;
    void engine_start_sound();
    void throttle_volume(float speed);
    void tyre_squeal(float speed, float grave);
    void idle(float speed);
    // While a damaging contact of the car is at most two steps old.
    void scrape(int damage_rel, bool touched);

    driver_keys keys_;
};

}  // namespace sl
