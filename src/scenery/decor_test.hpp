#pragma once
#include "foundation/development_script.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/templates.hpp"

namespace sl {

// Development: at creation scatters `decor_count` copies of `decor` in a
// 10-unit cube from this object's place, all turned as it is.
class decor_test : public Behaviour, public development_script {
public:
    static constexpr float spread = 10;

    Template decor;
    int decor_count = 0;
    int i = 0;

    void start() override;
};

}  // namespace sl
