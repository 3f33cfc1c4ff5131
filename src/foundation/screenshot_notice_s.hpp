#pragma once
#include <string>

#include "foundation/timed_notice.hpp"

namespace sl {

// The line after the screenshot key: where the picture went, or that it
// could not be saved.
class screenshot_notice_s : public timed_notice {
public:
    static constexpr double shown_seconds = 2.5;

    // Shows the notice for a screenshot saved to `path` ("" = not saved) in
    // the current scene, replacing one already showing.
    static void show(const std::string& path);

    // "Screenshot saved: ~/Pictures/a.png" in the profile's language.
    std::string notice_text(const std::string& path) const;
};

}  // namespace sl
