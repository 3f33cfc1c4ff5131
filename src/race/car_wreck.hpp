#pragma once
#include <vector>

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

protected:
    explicit car_wreck(int lifetime) : lifetime_(lifetime) {}

private:
    int lifetime_;
};

}  // namespace sl
