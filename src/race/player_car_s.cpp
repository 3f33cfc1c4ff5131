/*
 * Sets up the player's car and drives its fixed steps. start reads the car and its levels, keeps
 * that car's mesh and computes the figures; the second fixed step runs car_init, which finds the
 * parts by name and loads the control points. From the third step on, one snapshot of the held
 * flags goes to start_revving while start_race is 0 and to racing_step afterwards. The camera and
 * the destruction check run in every fixed step, while attacks and the camera button are handled
 * per frame in update.
 */
#include "race/player_car_s.hpp"

#include <algorithm>

#include "foundation/scene_helpers.hpp"
#include "foundation/screen_size.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/store/profile_store.hpp"
#include "race/control_point_s.hpp"
#include "race/controller_s.hpp"
#include "race/held_flags.hpp"
#include "race/race_banner.hpp"
#include "race/race_standings.hpp"

namespace sl {
namespace {
constexpr int car_count = 5;
constexpr float start_fraction_range = 0.001f;

ParticleEmitter* emitter_of(Object& o) { return o.get<ParticleEmitter>(); }

// A figure the steering or the damage divides by must make sense.
template <class Check>
void keep_default_unless(float& field, float default_value, const char* name, Check ok) {
    // The check states what is acceptable, so a NaN, which fails v > 0, is replaced as well.
    if (ok(field)) return;
    Log::error(std::string("player_car: ") + name + " " + std::to_string(field) + " cannot be used; keeping " +
               std::to_string(default_value));
    field = default_value;
}
}  // namespace

const MessageTable& player_car_s::messages() const {
    static const MessageTable table{
        {"start_race_now", &player_car_s::start_race_now},
        {"finish_now", &player_car_s::finish_now},
        {"add_bonus", &player_car_s::add_bonus},
        {"refresh_volume", &player_car_s::refresh_volume},
        {"hp_down", &player_car_s::hp_down},
        {"bullet5_shock", &player_car_s::bullet5_shock},
    };
    return table;
}

void player_car_s::start() {
    Scene& s = scene();
    read_language();
    max_speed = 1.2f;
    max_acceleration = 0.005f;

    all_tramplines.clear();
    for (Object* o : s.find_all_with_tag("tag_tramplin")) all_tramplines.emplace_back(o);
    gui_s = find_script<race_standings>(s, "gui");
    send_to(s, "real_camera", "blur_off");

    read_car();
    // read_car has already brought car_mesh_number into 0..4, so it can index meshes. The other
    // cars are destroyed now so that car_init does not pick up parts under them by name.
    if (Object* kept = meshes[static_cast<std::size_t>(car_mesh_number)].get()) kept->set_active(true);
    for (int k = 0; k < car_count; ++k)
        if (k != car_mesh_number && meshes[static_cast<std::size_t>(k)])
            s.destroy(*meshes[static_cast<std::size_t>(k)]);

    my_rigidbody = object().get<RigidBody>();
    if (!my_rigidbody) report_missing("rigid body on \"player_car\": the car cannot drive");
    my_camera = s.find("camera");
    if (!my_camera) report_missing("object \"camera\"");

    my_rot_obj = create_copy(s, rot_obj, transform().position(), transform().rotation());
    if (my_rot_obj)
        my_rot_obj->set_name("player_rot_obj");
    else
        report_missing("rotation object template: the car moves along its heading");
    // Both points must exist before car_init, where take_part places them below wheel1 and wheel2.
    my_skidmarks_point1 = create_copy(s, skidmark_point, Vec3(0), Quat(1, 0, 0, 0));
    my_skidmarks_point2 = create_copy(s, skidmark_point, Vec3(0), Quat(1, 0, 0, 0));

    set_start_fraction(Random::value() * start_fraction_range);
    rot_points.fill(Quat(1, 0, 0, 0));

    total_enemy = gather_opponents(s, enemy_s, all_enemy);
    aim_width = aim_height = static_cast<float>(screen_height(*this) / 8);

    // Scene values the figures divide by.
    keep_default_unless(hydraulics, 1, "hydraulics", [](float v) { return v > 0; });
    keep_default_unless(armor, 1, "armor", [](float v) { return v > 0; });
    const car_figures defaults;
    // A second compute has to start from the scene's figures and not from those the first one has
    // worked on, so they are copied beforehand.
    const car_figures scene_values = *this;
    my_controller_s = find_script<controller_s>(s, "controller");
    compute(levels());
    // The steering divides by speed x (1 - 10 x grip): a grip of 0.1 or more
    // would divide by zero or turn the wrong way.
    if (!(skid_balance > 0 && skid_balance < 0.1f)) {
        // A grip of 0.05 passes with a factor of 1 - 0.5 = 0.5, while 0.1 gives 0 and 0.12 gives
        // -0.2. The test is negated so that a NaN ends up here too.
        Log::error("player_car: tire grip " + std::to_string(skid_balance) + " (from a scene grip of " +
                   std::to_string(scene_values.skid_balance) + ") cannot steer; keeping the default grip " +
                   std::to_string(defaults.skid_balance));
        // Puts back all figures, then swaps only the grip, so the scene's other settings survive
        // the second compute.
        static_cast<car_figures&>(*this) = scene_values;
        skid_balance = defaults.skid_balance;
        compute(levels());
    }
    // The levels serve directly as starting values: a weapon level of 3 starts shot at 3.
    shot = lvl_weapon;
    nitro_count = lvl_nitro;

    // The profile holds a percentage: 80 becomes 0.8.
    sound_value = profile().get_float("sound_value") / 100;
    if (s.name() == "scene7" || s.name() == "scene13") allow_weapon = 0;
    // Applied after any second compute so that the factor counts exactly once: 2 becomes 2.6.
    armor = armor * 1.3f;
    camera_view = profile().get_int("camera_view");
    driver_name = profile().get_text("user_name");
    if (driver_name.empty() || driver_name == " ") driver_name = "Player";
}

car_levels player_car_s::levels() const {
    return car_levels{car_mesh_number, lvl_engine, lvl_tire, lvl_armor, lvl_hydra, lvl_weapon, lvl_nitro};
}

// Corrects the car number but keeps the levels that came with it: a stored car 7 races as car 0
// with the levels read for it. Code that indexes meshes relies on the 0..4 this leaves.
void player_car_s::read_car() {
    // The first race is always driven with a strong car.
    car_levels l = scene().name() == "scene0" ? first_race_levels() : profile_car_levels();
    if (l.car == -1) {
        // Only a race started past the menu gets here: the menu asks for a car first.
        Log::warning("player_car: no car owned; racing with car 0");
        l.car = 0;
    } else if (l.car < 0 || l.car >= car_count) {
        Log::error("player_car: car number " + std::to_string(l.car) + " is no car (0..4); racing with car 0");
        l.car = 0;
    }
    car_mesh_number = l.car;
    lvl_engine = l.engine;
    lvl_tire = l.tire;
    lvl_armor = l.armor;
    lvl_hydra = l.hydra;
    lvl_weapon = l.weapon;
    lvl_nitro = l.nitro;
}

// Flattens the car's object tree, parents before children, and hands each object to take_part. It
// needs the mesh choice and the skid mark points from start, and my_renderer stays empty until it
// has run.
void player_car_s::car_init() {
    Object& car = object();
    my_children.clear();
    my_renderer.clear();
    std::vector<Object*> tree{&car};
    // The list grows while it is walked, so it is read by index: push_back may move the storage
    // and would invalidate an iterator.
    for (std::size_t k = 0; k < tree.size(); ++k)
        for (Object* child : tree[k]->children())
            if (!child->destroyed()) tree.push_back(child);
    for (Object* o : tree) {
        my_children.emplace_back(o);
        for (MeshRenderer* r : o->get_all<MeshRenderer>()) my_renderer.emplace_back(r);
    }
    // Runs only once the list is complete, because take_part adds smoke copies and moves the skid
    // mark points into the tree. Those copies are therefore in neither my_children nor
    // my_renderer.
    for (Object* o : tree) take_part(*o);

    if (Object* kept = meshes[static_cast<std::size_t>(car_mesh_number)].get())
        my_collider_obj = kept->get<Collider>();
    if (mesh_for_b5) {
        mesh_for_b5_rend = mesh_for_b5->get<MeshRenderer>();
        if (mesh_for_b5_rend) mesh_for_b5_rend->enabled = false;
    }
    gather_control_points();
    if (my_rigidbody) my_rigidbody->set_mass(1.1f);
}

// Matches exact names and ignores all others. If two objects share a name, the later one in the
// walk replaces the earlier.
void player_car_s::take_part(Object& o) {
    const std::string& n = o.name();
    Scene& s = scene();
    // Puts a skid mark point below its wheel, 0.7 down for car 4 and 0.4 for the others. It is
    // attached to the car and not to the wheel, so the wheel's own turning does not carry it
    // round.
    auto anchor = [&](ObjRef& point) {
        if (!point) return;
        const float drop = car_mesh_number == 4 ? 0.7f : 0.4f;
        point->transform.set_position(o.transform.position() + Vec3(0, -drop, 0));
        point->transform.set_parent(&transform());
    };
    // Leaves the emitter null both when no copy is made and when the copy holds no emitter, so one
    // null test covers both cases.
    auto smoke = [&](ObjRef& copy, ParticleEmitter*& emit) {
        copy = create_copy(s, wheel_smoke, o.transform.position(), Quat(1, 0, 0, 0), &o);
        emit = nullptr;
        if (!copy) return;
        const auto found = copy->get_in_children<ParticleEmitter>();
        if (!found.empty()) emit = found.front();
    };
    if (n == "wheel1") {
        wheels[0] = o;
        anchor(my_skidmarks_point1);
    } else if (n == "wheel2") {
        wheels[1] = o;
        anchor(my_skidmarks_point2);
    } else if (n == "wheel3") {
        wheels[2] = o;
        smoke(my_wheel_smoke1, my_wheel_smoke1_emit);
    } else if (n == "wheel4") {
        wheels[3] = o;
        smoke(my_wheel_smoke2, my_wheel_smoke2_emit);
    } else if (n == "wheel1_") {
        wheel1 = o;
    } else if (n == "wheel2_") {
        wheel2 = o;
    } else if (n == "body") {
        body = o;
    } else if (n == "cannons") {
        cannon = o;
    } else if (n == "bullet_point") {
        bullet_point = o;
    } else if (n == "mesh_for_b5") {
        mesh_for_b5 = o;
    } else if (n == "nitro_trail") {
        my_nitro_emit = emitter_of(o);
    } else if (n == "nitro_trail2") {
        my_nitro_emit2 = emitter_of(o);
    } else if (n == "tire_smoke1") {
        tire_smoke1_rend = emitter_of(o);
    } else if (n == "tire_smoke2") {
        tire_smoke2_rend = emitter_of(o);
    } else if (n == "damage_ef1") {
        damage_ef1_rend = emitter_of(o);
    } else if (n == "damage_ef2") {
        damage_ef2_rend = emitter_of(o);
    } else if (n == "damage_ef3") {
        damage_ef3_rend = emitter_of(o);
    } else if (n == "drive_smoke") {
        drive_smoke_rend = emitter_of(o);
    } else if (n == "lamp_light1") {
        light1 = o.get<MeshRenderer>();
    } else if (n == "lamp_light2") {
        light2 = o.get<MeshRenderer>();
    }
}

void player_car_s::gather_control_points() {
    const std::vector<Object*> found = scene().find_all_with_tag("tag_control_point");
    // Keeps every point in the order found, unlike the arrays filled below, which go by index and
    // stop at max_points.
    all_points.assign(found.begin(), found.end());
    points_count = static_cast<int>(found.size());
    if (points_count > max_points) {
        Log::error("player_car: " + std::to_string(points_count) + " control points; only the first " +
                   std::to_string(max_points) + " count");
        points_count = max_points;
    }
    // Ordered by the index each point carries, as the search order says nothing about the track. A
    // slot without a point keeps the identity rotation that start filled in.
    const std::vector<control_point_s*> by_index = scripts_by_index<control_point_s>(found, points_count);
    for (int k = 0; k < points_count; ++k) {
        const control_point_s* p = by_index[static_cast<std::size_t>(k)];
        if (!p) continue;  // an index no point carries stays empty
        const Transform& t = p->object().transform;
        array_points[static_cast<std::size_t>(k)] = t.position();
        rot_points[static_cast<std::size_t>(k)] = t.rotation();
        control_collider[static_cast<std::size_t>(k)] = p->object().get<Collider>();
    }
}

void player_car_s::fixed_update() {
    aim_width = aim_height = static_cast<float>(screen_height(*this) / 7);
    // Runs 0 to 40 and wraps, a cycle of 41 steps that the gauge buttons use to time their hint
    // pulse.
    button_rel = button_rel == 40 ? 0 : button_rel + 1;
    // step stops at 10, so it passes 2 only once and car_init cannot run again.
    if (step <= 9) {
        ++step;
        if (step == 2) car_init();
    }
    const held_controls held = held_flags::snapshot();
    // The first two steps only set up and place the camera.
    if (step > 2 && my_rigidbody) {
        if (start_race == 0)
            start_revving(held);
        else
            racing_step(held);
    }
    // Follows the driving so that the camera works from what this step has done to the car.
    camera_step(held);
    destruction_check();
}

// Reached only with a rigid body and after car_init, so the stages can count on my_rigidbody.
// Parts that the car's model lacks are still null here.
void player_car_s::racing_step(const held_controls& held) {
    wheel_animation();
    control_point_check();
    driving(held);
    skid_marks(held);
    nitro(held);
    stuck_check();
    damage_counters();
    targeting();
    shock_effect();
    wall_slow_down();
}

// Takes its own snapshot because frames and fixed steps do not pair up: a frame may come with
// several fixed steps or with none.
void player_car_s::update() {
    const held_controls held = held_flags::snapshot();
    attack_start(held);
    camera_button(held);
}

// Rereads the percentage when told to; car_sound passes the new value to sounds created from then
// on.
void player_car_s::refresh_volume() { sound_value = profile().get_float("sound_value") / 100; }

// Gives a default RayHit when there is no physics system, and in that case searches for one again
// on the next call.
RayHit player_car_s::my_ray(Vec3 start, Vec3 direction, float distance) const {
    // Found once: the engine keeps its systems for its whole life.
    if (!physics_) physics_ = find_physics(scene().engine(), "the player's car rays");
    return physics_ ? physics_->raycast(start, direction, distance) : RayHit{};
}

// The request is dropped when the scene has no controller, as my_controller_s then stays empty.
void player_car_s::quake(Vec3 request) {
    if (my_controller_s) my_controller_s->object().send("cam_quake", request);
}

void player_car_s::quake_force(Vec3 request) {
    if (my_controller_s) my_controller_s->object().send("cam_quake_force", request);
}

void player_car_s::banner(const std::string& english, const std::string& chinese) {
    show_banner(scene(), pick(english, chinese));
}

Object* player_car_s::car_sound(const Template& t, double seconds, bool with_rotation) {
    return create_sound(scene(), t, transform().position(), with_rotation ? transform().rotation() : Quat(1, 0, 0, 0),
                        &object(), sound_value, seconds);
}

// Leaves out the renderer of mesh_for_b5, which car_init switched off: showing the car again must
// not reveal it. Before car_init the list is empty and the call changes nothing.
void player_car_s::show_renderers(bool on) {
    for (const Ref<MeshRenderer>& r : my_renderer)
        if (r && r.get() != mesh_for_b5_rend) r->enabled = on;
}

}  // namespace sl
