#pragma once
#include <vector>

#include "platform/core/behaviour.hpp"

namespace sl {

class MeshRenderer;

// Small scenery that neither casts nor receives shadows: switched off at
// creation on every renderer of its object and of its descendants.
class no_shadow_s : public Behaviour {
public:
    std::vector<MeshRenderer*> all_obj;
    int i = 0;

    void start() override;
};

}  // namespace sl
