#pragma once
#include <cstdint>

namespace sl {

class Object;

// What the physics watches on an object between steps: whether it is active
// and a stamp that changes whenever a script moves it or a parent of it.
struct ObjectProbe {
    bool active = false;
    std::uint64_t stamp = 0;
    bool operator==(const ObjectProbe&) const = default;
};

// `active` looks at the whole parent chain; the stamp covers `o` and its
// parents up to, not including, `stop` (nullptr: all of them).
ObjectProbe probe_object(const Object& o, const Object* stop = nullptr);

}  // namespace sl
