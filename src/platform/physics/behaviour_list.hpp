#pragma once
#include <cstddef>
#include <vector>

namespace sl {

class Behaviour;
class Object;

// The behaviours of one object, looked up again only when its components change.
class BehaviourList {
public:
    const std::vector<Behaviour*>& of(const Object& o);

private:
    std::size_t seen_components_ = static_cast<std::size_t>(-1);
    std::vector<Behaviour*> list_;
};

}  // namespace sl
