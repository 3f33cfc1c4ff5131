#pragma once
#include <string>

#include "foundation/language_copy.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/gui/gui_types.hpp"

namespace sl {

// A short line at the top of the screen after the screenshot key: where the
// picture went, or that it could not be saved. Counts real time, so it goes
// away in a paused game too; a scene change takes it with the scene.
class screenshot_notice_s : public Behaviour, public language_copy {
public:
    static constexpr double shown_seconds = 2.5;
    static constexpr double fade_seconds = 0.4;

    std::string text;
    double age = 0;  // real seconds shown
    Texture panel = "ui/notice_panel";
    TextStyle font;

    // Shows the notice for a screenshot saved to `path` ("" = not saved) in
    // the current scene, replacing one already showing.
    static void show(const std::string& path);

    void update() override;
    void on_gui(Gui& gui) override;

    // "Screenshot saved: ~/Pictures/a.png" in the profile's language.
    std::string notice_text(const std::string& path) const;
};

}  // namespace sl
