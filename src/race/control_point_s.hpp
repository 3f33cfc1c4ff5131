#pragma once
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/templates.hpp"

namespace sl {

// A control point of the track: at creation it lays five lane parts across
// the road, from `ray_start` to `ray_end`, and hides its editing markers.
class control_point_s : public Behaviour {
public:
    // Scene settings.
    int index = 0;
    int turn = 0;
    ObjRef ray_start;
    ObjRef ray_end;
    Template control_point_part;
    ObjRef arrow;
    bool get_index_from_name = false;
    int point_verefy = 0;

    // Working fields.
    float angle = 0;
    float dist = 0;
    float pos_x = 0;
    float pos_z = 0;
    ObjRef obj;
    int i = 0;

    void start() override;
    void fixed_update() override;

    static constexpr int parts = 5;

    // The index a name gives: its last 1, 2 or 3 characters when it is 15,
    // 16 or 17 characters long, all digits and below `points`; else -1.
    static int index_from_name(const std::string& name, int points);

private:
    void take_index_from_name();
    void lay_parts();
    void hide_markers();
};

}  // namespace sl
