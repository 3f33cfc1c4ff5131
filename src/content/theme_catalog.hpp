#pragma once
#include <string>

#include "content/track_theme.hpp"

namespace sl {

// Every theme a track file may name, and the wall styles.
class ThemeCatalog {
public:
    static const TrackTheme* find(const std::string& name);
    static std::string names();  // for messages: "\"grass\", \"desert\", ..."
    static bool known_wall_style(const std::string& style);
    static std::string wall_style_names();
};

}  // namespace sl
