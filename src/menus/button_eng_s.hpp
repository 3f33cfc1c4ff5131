#pragma once
#include "menus/language_button.hpp"

namespace sl {

// English ("eng"), right of the Chinese one.
class button_eng_s : public language_button {
protected:
    const char* code() const override { return "eng"; }
    int slot() const override { return 1; }
};

}  // namespace sl
