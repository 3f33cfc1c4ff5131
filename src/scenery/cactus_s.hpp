#pragma once
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"

namespace sl {

class flowers_creator_s;

// A cactus by the road: like a flower it joins "flowers_set" and the
// distance switch, but it never turns.
class cactus_s : public Behaviour {
public:
    ObjRef flowers_set;
    Ref<sl::flowers_creator_s> flower_creator_s;

    void start() override;
};

}  // namespace sl
