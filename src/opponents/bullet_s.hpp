#pragma once
#include <string>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/templates.hpp"
#include "platform/physics/ray_hit.hpp"

namespace sl {

// What sets one projectile kind apart in flight.
struct bullet_kind {
    const char* script;   // the script's name, for log lines
    float start_factor;   // `real_speed` starts at `speed` x this
    float ease;           // `real_speed` closes 1/ease of its gap to `speed` per step
    float height;         // the homing aims this far above the target
    Vec3 quake;           // camera shake when the player's car is hit
    bool shock = false;   // sends "bullet5_shock" after the damage
    bool miss_keeps_rotation = false;  // an impact that hit no car keeps the projectile's rotation
};

// One projectile: created at a shooter's muzzle, told its target and its
// shooter ("get_target", "get_main"), it aims straight at the target for 19
// steps, then homes on it; each step it moves along its forward axis and
// casts a short ray ahead. A car hit gets the damage message and carries the
// impact away; anything else with a parent ends the flight with an impact
// left where it happened. It removes itself on a hit or at age 300.
// The five kinds derive from it and add their looks.
class bullet_s : public Behaviour {
public:
    static constexpr int max_age = 300;
    static constexpr int launch_steps = 20;  // aimed straight while `step` is below this
    static constexpr float ray_reach = 2;    // so the template's speed must stay within it
    static constexpr float player_homing = 0.3f;

    // Template content.
    float speed = 1;
    float to_target = 0.1f;
    float bullet_power = 0.1f;
    Template exp;

    float real_speed = 0;
    int step = 0;
    ObjRef my_target;
    std::string main;
    int destr = 0;
    RayHit coll_ray;
    ObjRef my_connect;

    void start() override;
    void fixed_update() override;
    const MessageTable& messages() const override;

    void get_target(Object* target);
    void get_main(std::string shooter);

    const bullet_kind& kind() const { return kind_; }

protected:
    struct model {
        const char* name;
        const ObjRef* object;
    };

    explicit bullet_s(const bullet_kind& kind) : kind_(kind) {}
    // The models the kind animates; a missing one is named at creation.
    virtual std::vector<model> models() const { return {}; }
    // The kind's cosmetic animation, first in every step.
    virtual void animate() {}
    // The impact a car hit carries away, just created.
    virtual void on_car_impact(Object&) {}

private:
    void steer();
    void hit_test();
    void credit_hit(Object& car);
    void finish_hit();

    const bullet_kind& kind_;
    bool warned_no_target_ = false;
};

}  // namespace sl
