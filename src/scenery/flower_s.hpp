#pragma once
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"

namespace sl {

class flowers_creator_s;

// A flat flower card on the ground: it joins "flowers_set" and the flowers
// creator's distance switch, and every 20th step, when the camera is near,
// turns to face it. The set's FlowerTurner makes that turn for all its
// flowers, so a flower costs nothing per step.
class flower_s : public Behaviour {
public:
    static constexpr int turn_every = 20;
    static constexpr float turn_distance = 150;

    ObjRef my_camera;
    ObjRef flowers_set;
    Ref<sl::flowers_creator_s> flower_creator_s;

    void start() override;
};

// What a flower and a cactus both do at creation: join "flowers_set" and
// register with the flowers creator.
void join_flowers(Behaviour& plant, ObjRef& flowers_set, Ref<flowers_creator_s>& creator);

}  // namespace sl
