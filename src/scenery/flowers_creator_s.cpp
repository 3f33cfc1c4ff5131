/*
 * Lays out flower spots at the control points, then switches the resulting plants on and off by
 * their distance from the player's car. The spots are templates placed in start; plants come back
 * later through of_scene and add_flower. Handles in the list can go empty, so each pass checks
 * them.
 */
#include "scenery/flowers_creator_s.hpp"

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "race/race_entrant.hpp"
#include "scenery/scenery_random.hpp"

namespace sl {

void flowers_creator_s::start() {
    Scene& s = scene();
    // Without the car or its race_entrant the handle stays empty and fixed_update switches
    // nothing.
    if (Object* car = s.find("player_car")) player_car_s = car->get<race_entrant>();
    all_points.clear();
    for (Object* point : s.find_all_with_tag("tag_control_point"))
        if (point->name() != without) all_points.emplace_back(point);
    for (i = 0; i < static_cast<int>(all_points.size()); ++i)
        for (i2 = 0; static_cast<float>(i2) < flowers_on_point; ++i2) {
            place_spot(*all_points[i], static_cast<float>(i2), 1.0f);
            place_spot(*all_points[i], static_cast<float>(i2), -1.0f);
        }
}

void flowers_creator_s::place_spot(Object& point, float b, float side) {
    Object* spot = scene().instantiate(flower_point, point.transform.position(), point.transform.rotation());
    if (!spot) return;
    curr_flower = ObjRef(spot);
    Vec3 p = spot->transform.position();
    p.y = 0;
    spot->transform.set_position(p);
    const float out = dist_from_road + scenery_random::value() * rand_dist_from_road;
    // With 4 spots and a volume of 10, b = 0 to 3 gives -20, -10, 0 and 10. Both sides share these
    // values; only the sign of the sideways offset differs.
    const float along = static_cast<float>(volume) * (b - flowers_on_point * 0.5f);
    spot->transform.translate(Vec3(out * side, 0, along));
}

// The count only grows here: a destroyed flower keeps its place in the table.
bool flowers_creator_s::add_flower(Object& flower) {
    if (flower_count >= max_flowers) {
        if (!refused_logged_)
            Log::error("flowers_creator: the table of " + std::to_string(max_flowers) +
                       " flowers is full; \"" + flower.name() + "\" and any after it are not switched by distance");
        refused_logged_ = true;
        return false;
    }
    all_flowers.emplace_back(flower);
    ++flower_count;
    return true;
}

flowers_creator_s* flowers_creator_s::of_scene(Scene& scene, const std::string& who) {
    // An object of that name without the script counts as no creator.
    Object* holder = scene.find("flowers_creator");
    flowers_creator_s* creator = holder ? holder->get<flowers_creator_s>() : nullptr;
    if (!creator) Log::error(who + ": no \"flowers_creator\" in the scene; it is not switched by distance");
    return creator;
}

void flowers_creator_s::fixed_update() {
    // The counter passes on the 300th call and starts again, so a plant's state can lag the car by
    // up to that many steps.
    if (++verefy_rel < check_every) return;
    verefy_rel = 0;
    if (!player_car_s) return;
    const Vec3 car = player_car_s->transform().position();
    // Hidden plants stay in the list, which is how they are shown again when the car returns. A
    // plant at exactly 500 units is shown.
    for (const ObjRef& f : all_flowers) {
        Object* flower = f.get();
        if (!flower) continue;
        flower->set_active(glm::distance(flower->transform.position(), car) <= show_distance);
    }
}

}  // namespace sl
