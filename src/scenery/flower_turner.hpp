#pragma once
#include <map>
#include <utility>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"

namespace sl {

class flower_s;

// The turn of the flowers under "flowers_set" to face the camera, made for
// all of them by one behaviour: every 20th step, each active flower less
// than 150 units from the camera takes the camera's yaw. A flower stands
// still once it has joined, so it is filed in a grid cell then, and a turn
// looks only at the cells within reach of the camera: the flowers far from
// it cost nothing.
class FlowerTurner : public Behaviour {
public:
    static constexpr float cell = 50;  // world units of a grid cell's side

    FlowerTurner();
    // The turner of the set, made by its first flower.
    static FlowerTurner& of(Object& flowers_set);
    // Files a flower that has joined the set, where it stands now.
    void add(flower_s& flower);
    void fixed_update() override;

private:
    using Cell = std::pair<long, long>;
    static Cell cell_of(float x, float z);

    std::map<Cell, std::vector<Ref<flower_s>>> cells_;
    ObjRef camera_;  // the camera the flowers found
};

}  // namespace sl
