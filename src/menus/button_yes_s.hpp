#pragma once
#include "menus/yes_no_button.hpp"

namespace sl {

// YES, left of the centre.
class button_yes_s : public yes_no_button {
protected:
    void place(int w, int h, int a) override;
    const char* answer() const override { return "yes"; }
};

}  // namespace sl
