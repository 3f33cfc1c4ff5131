#pragma once
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/templates.hpp"

namespace sl {

// A burning piece thrown out by a car's explosion: it flies on a parabola
// in a random direction, tumbling slower and slower, and when it falls below
// height 0 it leaves its smoke for half a second and becomes a lying piece.
class burned_piece_s : public Behaviour {
public:
    static constexpr double trail_linger = 0.5;  // seconds

    float up = 0;
    float grave = 0;
    float angle = 0;
    float sp = 0;
    float step = 10;
    float scale = 1;
    Template burned_piece2;
    ObjRef part;

    void start() override;
    void fixed_update() override;

private:
    void land();
};

}  // namespace sl
