#pragma once
#include <string>

struct SDL_Window;

namespace sl {

// Gives the window the picture of an SVG file as its icon (task bar, window
// list). A file that cannot be read leaves the default icon and a log line.
void set_window_icon(SDL_Window* window, const std::string& svg_path);

}  // namespace sl
