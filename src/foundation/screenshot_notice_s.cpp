#include "foundation/screenshot_notice_s.hpp"

#include <algorithm>

#include "foundation/screen_size.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/user_dirs.hpp"
#include "platform/gui/gui.hpp"

namespace sl {
namespace {
constexpr const char* object_name = "screenshot_notice";

// The path as a player would type it: the home folder as "~".
std::string short_path(const std::string& path) {
    const std::string home = home_dir();
    if (home.size() <= 1 || path.rfind(home + "/", 0) != 0) return path;
    std::string out = "~";
    out.append(path, home.size());
    return out;
}
}  // namespace

void screenshot_notice_s::show(const std::string& path) {
    Scene& scene = current_scene();
    Object* o = scene.find(object_name);
    if (!o) o = &scene.create(object_name);
    auto* notice = o->get<screenshot_notice_s>();
    if (!notice) notice = &o->add<screenshot_notice_s>();
    notice->read_language();
    notice->text = notice->notice_text(path);
    notice->age = 0;
}

std::string screenshot_notice_s::notice_text(const std::string& path) const {
    if (path.empty()) return pick<std::string>("Screenshot not saved (see scrapline.log)", "截图未保存（详见 scrapline.log）");
    return pick<std::string>("Screenshot saved: ", "截图已保存：") + short_path(path);
}

void screenshot_notice_s::update() {
    age += Engine::current().time.frame_delta;
    if (age >= shown_seconds) scene().destroy(object());
}

void screenshot_notice_s::on_gui(Gui& gui) {
    const auto w = static_cast<float>(screen_width()), h = static_cast<float>(screen_height());
    font.size = std::max(12.0f, h * 0.028f);
    font.align = Align::MiddleCenter;
    const TextExtent extent = gui.measure_text(text, font);
    const float height = font.size * 2.2f;
    const float width = std::min(w * 0.96f, std::max(extent.width + font.size * 2.0f, w * 0.3f));
    const Rect box{(w - width) / 2, h * 0.12f, width, height};  // below the race's top buttons
    gui.depth = -3000;  // above every screen of the game
    gui.color.a = static_cast<float>(std::clamp((shown_seconds - age) / fade_seconds, 0.0, 1.0));
    gui.draw_texture(box, panel);
    gui.label(box, text, font);
}

}  // namespace sl
