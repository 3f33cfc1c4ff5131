#pragma once
#include "menus/dialog_button.hpp"

namespace sl {

// The dialog's OK: below the text in the middle; Return presses it on any
// frame, start-up delay or not.
class button_ok_s : public dialog_button {
public:
    void update() override;
    void check_return();

protected:
    void place(int w, int h, int a) override;
    const char* answer() const override { return "ok"; }
};

}  // namespace sl
