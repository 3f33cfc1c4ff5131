#pragma once
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

// The first scene's pictures: "splash/splash2.jpg" and then
// "splash/splash1.jpg" from the game's asset folder, each faded in from
// black and out again, then the main menu. A missing picture, or one that
// does not decode, is skipped; Space or a click goes straight to the menu.
class tovel_splash_script : public Behaviour {
public:
    Texture splash1;  // shown second
    Texture splash2;  // shown first
    Texture black;
    float step = 0;
    int splash1_exists = 0;
    int splash2_exists = 0;
    float alpha = 1;
    std::string path;  // the asset folder, set by the scene

    // Starts decoding both pictures of `asset_root` on their own threads, so
    // start() finds them ready (call it before the window opens).
    static void preload(const std::string& asset_root);

    void start() override;
    void update() override;
    void on_gui(Gui& gui) override;

    // `step` in whole tenths: 4 a frame, so every hand-over falls on an exact frame.
    int tenths() const { return tenths_; }

private:
    // The picture at path + "/splash/" + file when it is there and decodes.
    bool find_picture(const char* file, Texture& texture) const;
    void fade();
    void hand_over(bool first_frame, int before);
    void go_to_menu();

    int tenths_ = 0;
    int frames_ = 0;
    bool leaving_ = false;
};

}  // namespace sl
