#pragma once
#include "menus/language_button.hpp"

namespace sl {

// Chinese ("chi"), next to the screen edge.
class button_rus_s : public language_button {
protected:
    const char* code() const override { return "chi"; }
    int slot() const override { return 0; }
};

}  // namespace sl
