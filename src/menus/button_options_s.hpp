#pragma once
#include <string>

#include "menus/line_button.hpp"
#include "platform/core/templates.hpp"

namespace sl {

// OPTIONS: opens the options window (tagged "tag_options") unless one is open.
class button_options_s : public line_button {
public:
    Template options_set;

    void press() override;
    std::string label() const override { return pick<std::string>("OPTIONS", "选项"); }
};

}  // namespace sl
