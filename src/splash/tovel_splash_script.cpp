/*
 * Plays two full-screen pictures on a timeline counted in frames, then asks for the menu scene.
 * Each update advances the timeline, moves the opacity of a black cover, and lets hand_over jump
 * past a missing picture or leave; on_gui then draws whichever picture the timeline is in, with
 * the cover on top. The pictures are decoded ahead by ImagePreload and collected in start.
 */
#include "splash/tovel_splash_script.hpp"

#include <algorithm>
#include <filesystem>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/gui/gui.hpp"
#include "platform/render/image_preload.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/texture_library.hpp"

namespace sl {
namespace {
// Whole numbers keep the boundaries exact: 1000 is reached after 250 frames and 2000 after 500,
// which at 40 frames a second is 6.25 seconds a picture.
constexpr int per_frame = 4;             // 0.4 of a step
constexpr int first_end = 1000;          // step 100: the first picture is over
constexpr int last_end = 2000;           // step 200: both are over
// A full fade takes 20 frames, or 80 tenths.
constexpr float fade_per_frame = 0.05f;
constexpr int splash_frame_rate = 40;
constexpr const char* first_picture = "splash2.jpg";
constexpr const char* second_picture = "splash1.jpg";

std::string picture_path(const std::string& root, const char* file) { return root + "/splash/" + file; }
}  // namespace

// The paths are built just as find_picture builds them, so its take matches when asset_root equals
// path.
void tovel_splash_script::preload(const std::string& asset_root) {
    ImagePreload::start({picture_path(asset_root, first_picture), picture_path(asset_root, second_picture)});
}

bool tovel_splash_script::find_picture(const char* file, Texture& texture) const {
    const std::string full = picture_path(path, file);
    std::string error;
    auto image = ImagePreload::take(full, error);
    if (!image) {
        // The error_code form keeps a failed file query from throwing.
        std::error_code ec;
        // A picture that is not there is skipped quietly.
        if (std::filesystem::is_regular_file(full, ec))
            Log::error("splash: skipping a picture that does not decode: " + error);
        return false;
    }
    texture = Texture(full);
    // Decoded once: the window draws these pixels rather than reading the file again.
    if (auto* render = scene().engine().system<RenderSystem>())
        render->textures().register_image(full, std::move(*image));
    return true;
}

void tovel_splash_script::start() {
    Log::info("splash: pictures from " + path + "/splash");
    splash1_exists = find_picture(second_picture, splash1) ? 1 : 0;
    splash2_exists = find_picture(first_picture, splash2) ? 1 : 0;
    // The timeline counts frames, not seconds, so this rate sets how long the pictures last.
    scene().engine().time.target_frame_rate = splash_frame_rate;
}

void tovel_splash_script::update() {
    // Kept so that hand_over can tell the one frame that crosses first_end.
    const int before = tenths_;
    tenths_ += per_frame;
    ++frames_;
    fade();
    hand_over(frames_ == 1, before);
    step = static_cast<float>(tenths_) / 10;
    const InputState& in = scene().engine().input;
    const bool touched = std::any_of(in.touches.begin(), in.touches.end(),
                                     [](const Touch& t) { return t.phase == TouchPhase::Began; });
    if (in.down(Key::Space) || in.pointer_down || touched) go_to_menu();
}

// The cover starts opaque. It clears from 4 to 80, returns from 804 to 880 and stays black until
// the pictures change at 1000; the second picture repeats this 1000 later. The windows are longer
// than a fade, so the clamps hold alpha at 0 or 1 for the rest.
void tovel_splash_script::fade() {
    const int t = tenths_;
    const bool in = t < 200 || (first_end < t && t < 1200);
    const bool out = (800 < t && t < first_end) || (1800 < t && t < last_end);
    if (in) alpha = std::max(0.0f, alpha - fade_per_frame);
    if (out) alpha = std::min(1.0f, alpha + fade_per_frame);
}

// With only the first picture missing, frame 1 jumps to 1000 and the next frame, at 1004, shows
// the second. That jump does not trigger the crossing branch, as before is then already 1000. With
// both missing the menu is requested in the first frame.
void tovel_splash_script::hand_over(bool first_frame, int before) {
    if (first_frame) {
        if (splash2_exists == 0) {
            tenths_ = first_end;
            if (splash1_exists == 0) {
                tenths_ = last_end + 10;
                go_to_menu();
            }
        }
    } else if (before < first_end && tenths_ >= first_end) {
        if (splash1_exists == 0) {
            tenths_ = last_end + 10;
            go_to_menu();
        }
    } else if (tenths_ > last_end) {
        go_to_menu();
    }
}

void tovel_splash_script::go_to_menu() {
    // Input and the end of the timeline can both ask, frame after frame, until the scene changes;
    // only the first request goes through.
    if (leaving_) return;
    leaving_ = true;
    scene().engine().load_scene("scene_base");
}

void tovel_splash_script::on_gui(Gui& gui) {
    const Rect screen{0, 0, static_cast<float>(gui.width), static_cast<float>(gui.height)};
    // At exactly 1000 neither condition holds, so that frame shows the cover alone.
    if (tenths_ < first_end && splash2_exists == 1) gui.draw_texture(screen, splash2);
    if (tenths_ > first_end && splash1_exists == 1) gui.draw_texture(screen, splash1);
    gui.color = Color{1, 1, 1, alpha};
    gui.draw_texture(screen, black);
    // Put back to white so the cover's alpha does not tint what is drawn later.
    gui.color = Color{1, 1, 1, 1};
}

}  // namespace sl
