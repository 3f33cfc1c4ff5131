/*
 * Puts a new plant under "flowers_set" and on the creator's distance list, and files flowers with
 * the set's turner as well. A missing set or creator is logged and that step skipped.
 */
#include "scenery/flower_s.hpp"

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "scenery/flower_turner.hpp"
#include "scenery/flowers_creator_s.hpp"

namespace sl {

void join_flowers(Behaviour& plant, ObjRef& flowers_set, Ref<flowers_creator_s>& creator) {
    Scene& s = plant.scene();
    Object& me = plant.object();
    flowers_set = ObjRef(s.find("flowers_set"));
    if (flowers_set) me.transform.set_parent(&flowers_set->transform);
    else Log::error(me.name() + ": no \"flowers_set\" in the scene to gather it");
    creator = flowers_creator_s::of_scene(s, me.name());
    if (creator) creator->add_flower(me);
}

void flower_s::start() {
    Vec3 p = transform().position();
    // The height goes to 0 before the turner files the flower by its position.
    p.y = 0;
    transform().set_position(p);
    // Found before FlowerTurner::add, which takes its camera from the flower.
    my_camera = ObjRef(scene().find("real_camera"));
    join_flowers(*this, flowers_set, flower_creator_s);
    if (flowers_set) FlowerTurner::of(*flowers_set).add(*this);
}

}  // namespace sl
