#pragma once
#include "foundation/development_script.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/templates.hpp"

namespace sl {

// Development: each press of "c" makes a copy of `obj` at this object's
// place. Never in a shipped scene ("c" switches the race camera there).
class obj_creator_s : public Behaviour, public development_script {
public:
    Template obj;

    void update() override;
};

}  // namespace sl
