#pragma once
#include "career/list_arrow.hpp"

namespace sl {

// Scrolls the event list one line up; the wheel turned away from the player presses it.
class arrow_up_s : public list_arrow {
public:
    arrow_up_s() : list_arrow(kind{0.176f, "scroll_up", +1, false}) {}
};

}  // namespace sl
