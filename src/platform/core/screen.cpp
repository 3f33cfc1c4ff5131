/*
 * Stores a new drawing size and tells its listener, and separately reduces a locale string to a
 * language name.
 */
#include "platform/core/screen.hpp"

#include <algorithm>
#include <cctype>

namespace sl {

void Screen::set_resolution(int w, int h, bool full) {
    // A size of zero or less changes nothing and the listener is not called.
    if (w <= 0 || h <= 0) return;
    width = w;
    height = h;
    fullscreen = full;
    if (on_change) on_change(w, h, full);
}

std::string language_name_for_locale(const std::string& locale) {
    std::string l = locale.substr(0, locale.find_first_of(".@"));
    std::replace(l.begin(), l.end(), '-', '_');
    std::string lower = l;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string lang = lower.substr(0, lower.find('_'));
    if (lang == "zh") {
        if (lower == "zh") return "Chinese";
        // "zh-Hans" arrives here as "zh_hans"; other regional forms, such as "zh_TW", fall through
        // to Traditional.
        if (lower == "zh_cn" || lower == "zh_sg" || lower.rfind("zh_hans", 0) == 0) return "ChineseSimplified";
        return "ChineseTraditional";
    }
    if (lang == "ru") return "Russian";
    if (lang == "de") return "German";
    if (lang == "fr") return "French";
    if (lang == "es") return "Spanish";
    if (lang == "ja") return "Japanese";
    return "English";
}

}  // namespace sl
