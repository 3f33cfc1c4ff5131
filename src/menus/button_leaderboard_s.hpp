#pragma once
#include <string>

#include "foundation/screen_button.hpp"

namespace sl {

// The rating badge at the bottom centre: its tooltip shows while the
// pointer is over it; a press opens the statistics, unless a dialog or the
// options window is open.
class button_leaderboard_s : public screen_button {
public:
    std::string language;

    void start() override;
    void layout() override;
    void pointer_path() override;
    void press() override;

    std::string hint() const { return language == "eng" ? "STATISTICS" : "统计"; }
};

}  // namespace sl
