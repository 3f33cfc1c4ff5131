#pragma once
#include <string>

#include "menus/line_button.hpp"

namespace sl {

// EXIT: ends the game (the quit hooks run and the profile closes).
class button_exit_s : public line_button {
public:
    void press() override;
    std::string label() const override { return pick<std::string>("EXIT", "退出"); }
};

}  // namespace sl
