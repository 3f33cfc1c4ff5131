#pragma once
#include <functional>
#include <string>

namespace sl {

// The game's drawing size W x H and full-screen state, plus the system
// language name. The window backend listens for changes.
struct Screen {
    int width = 960;
    int height = 540;
    bool fullscreen = false;
    std::string system_language = "English";
    std::function<void(int, int, bool)> on_change;

    void set_resolution(int w, int h, bool full);
};

// Maps a locale ("zh_CN.UTF-8", "zh-Hans", "en_US") to a language name:
// "ChineseSimplified", "ChineseTraditional", "Chinese", "Russian", "English", ...
std::string language_name_for_locale(const std::string& locale);

}  // namespace sl
