#include "platform/physics/behaviour_list.hpp"

#include "platform/core/behaviour.hpp"
#include "platform/core/object.hpp"

namespace sl {

const std::vector<Behaviour*>& BehaviourList::of(const Object& o) {
    // Components are only ever added to a living object, so the count tells.
    if (o.components().size() != seen_components_) {
        seen_components_ = o.components().size();
        list_.clear();
        for (const auto& c : o.components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) list_.push_back(b);
    }
    return list_;
}

}  // namespace sl
