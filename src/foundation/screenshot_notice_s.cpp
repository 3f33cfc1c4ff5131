/*
 * Puts the result of a screenshot on a timed notice in the current scene, with the saved path
 * shortened for reading.
 */
#include "foundation/screenshot_notice_s.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/user_dirs.hpp"

namespace sl {
namespace {
constexpr const char* object_name = "screenshot_notice";

// The path as a player would type it: the home folder as "~".
std::string short_path(const std::string& path) {
    const std::string home = home_dir();
    // The added "/" keeps home "/home/a" from matching "/home/ab/x.png"; a home that is empty or
    // just "/" is not shortened.
    if (home.size() <= 1 || path.rfind(home + "/", 0) != 0) return path;
    std::string out = "~";
    // Copies from the slash on: "/home/a/x.png" becomes "~/x.png".
    out.append(path, home.size());
    return out;
}
}  // namespace

void screenshot_notice_s::show(const std::string& path) {
    screenshot_notice_s& notice = place<screenshot_notice_s>(current_scene(), object_name, shown_seconds);
    notice.text = notice.notice_text(path);
}

std::string screenshot_notice_s::notice_text(const std::string& path) const {
    if (path.empty()) return pick<std::string>("Screenshot not saved (see scrapline.log)", "截图未保存（详见 scrapline.log）");
    return pick<std::string>("Screenshot saved: ", "截图已保存：") + short_path(path);
}

}  // namespace sl
