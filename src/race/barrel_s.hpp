#pragma once
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/templates.hpp"

namespace sl {

// An exploding barrel of the track's barrel set: the first "up" from a car
// that hits it sets off its explosion and sound and removes the barrel.
class barrel_s : public Behaviour {
public:
    int start_flag = 0;  // 1 once the barrel was hit (`start` is the creation hook's name)
    float speed = 0;
    Template exp;
    Template sound_barrel;
    ObjRef my_sound_barrel;
    float sound_value = 0;

    void start() override;
    const MessageTable& messages() const override;

    void up(float v);
    void change_volume();
};

}  // namespace sl
