#pragma once
#include <vector>

#include "foundation/scene_helpers.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"

namespace sl {

// What every wreck does: it shows only the body variant of the car that
// left it (set by the car right after the wreck's creation) and removes
// itself after a fixed number of steps.
class car_wreck : public Behaviour {
public:
    int car_mesh_number = 0;
    std::vector<ObjRef> meshes;
    int i = 0;
    int step = 0;

    void start() override;
    void fixed_update() override;

    // A copy of the wreck template `t` at a car's pose, showing that car's
    // body variant; nullptr when there is none or it carries no W (logged).
    template <class W>
    static W* leave(Scene& scene, const Template& t, Vec3 at, Quat turn, int car_mesh_number) {
        Object* copy = create_copy(scene, t, at, turn);
        W* wreck = copy ? copy->get<W>() : nullptr;
        if (wreck)
            wreck->car_mesh_number = car_mesh_number;
        else
            missing(t);
        return wreck;
    }

protected:
    explicit car_wreck(int lifetime) : lifetime_(lifetime) {}

private:
    static void missing(const Template& t);
    int lifetime_;
};

}  // namespace sl
