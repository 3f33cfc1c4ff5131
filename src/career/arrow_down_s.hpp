#pragma once
#include "career/list_arrow.hpp"

namespace sl {

// Scrolls the event list one line down; its picture is the up arrow's, mirrored.
class arrow_down_s : public list_arrow {
public:
    arrow_down_s() : list_arrow(kind{0.73f, "scroll_down", -1, true}) {}
};

}  // namespace sl
