#pragma once
#include <array>
#include <string>
#include <vector>

#include "foundation/centred_line_button.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace sl {

// APPLY (main menu) or CONTINUE (race): closes the options window and lets
// time run again. In a race every sound script re-reads its volume; in the
// menu, full screen switches to the chosen screen size (a window keeps its
// size, the value stays stored for the next start). "p" closes the window
// even under a message dialog; the pause key or button closes it too.
class button_close_s : public centred_line_button {
public:
    std::string text;
    std::array<Vec2, 10> scr_text{};
    std::vector<ObjRef> all_audio, all_enemy, all_barrels;
    float curr_res = 0;

    void start() override;
    void update() override;
    void press() override;
    std::string label() const override { return text; }

private:
    bool in_menu() const;
    void refresh_race_sounds();
    void apply_resolution();

    int frames_open_ = 0;
};

}  // namespace sl
