#pragma once
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"

namespace sl {

// One of the five lane parts a control point lays across the road; the
// opponents steer along them.
class control_point_part_s : public Behaviour {
public:
    int index = 0;
    int turn = 0;
    ObjRef my_base;  // the control point, whose collider is the pass trigger

    void start() override;
    const MessageTable& messages() const override;

    void set_index(int v) { index = v; }
    void set_turn(int v) { turn = v; }
    void set_base(Object* base) { my_base = ObjRef(base); }
};

}  // namespace sl
