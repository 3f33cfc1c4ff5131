#pragma once
#include <string>

#include "foundation/message_host.hpp"
#include "menus/line_button.hpp"

namespace sl {

// PLAY: opens the event list. Also watches the debug keys: S+D+F11 grants
// money and opens every event, S+D+F12 clears the profile and, once its
// notice is answered, starts the game again from the splash.
class button_play_s : public line_button, public message_host {
public:
    int login = 0;
    int load = 0;

    void update() override;
    void press() override;
    std::string label() const override { return pick<std::string>("PLAY", "开始"); }
    const MessageTable& messages() const override;

    void message_result(std::string value);
    void was_login(int value) { login = value; }
    void was_load() { load = 1; }

    static constexpr const char* cheat_text = "Cheat is activated.\n$1,000,000 earned\nAll levels is opened";
    std::string cleared_text() const {
        return pick<std::string>("The game memory is clear.\nThe game starts again.", "游戏记录已清除。\n游戏将重新开始。");
    }

private:
    void debug_keys();
    bool cleared_ = false;  // the open notice is the clear-memory one
};

}  // namespace sl
