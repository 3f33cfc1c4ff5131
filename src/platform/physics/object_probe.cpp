#include "platform/physics/object_probe.hpp"

#include "platform/core/object.hpp"

namespace sl {

ObjectProbe probe_object(const Object& o, const Object* stop) {
    ObjectProbe p{true, 0xcbf29ce484222325ull};
    bool stamping = true;
    for (const Object* at = &o; at; at = at->parent()) {
        if (!at->active_self() || at->destroyed()) p.active = false;
        if (at == stop) stamping = false;
        if (stamping) {
            // Which object and which version: a move to another parent changes it too.
            p.stamp = (p.stamp ^ reinterpret_cast<std::uintptr_t>(at)) * 0x100000001b3ull;
            p.stamp = (p.stamp ^ at->transform.version()) * 0x100000001b3ull;
        }
    }
    return p;
}

}  // namespace sl
