#pragma once
#include "menus/yes_no_button.hpp"

namespace sl {

// NO, right of the centre, one button width from YES.
class button_no_s : public yes_no_button {
protected:
    void place(int w, int h, int a) override;
    const char* answer() const override { return "no"; }
};

}  // namespace sl
