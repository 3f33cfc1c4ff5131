#pragma once

namespace sl {

class TemplateRegistry;

// The results screen's template: an object carrying finish_gui_s with its
// pictures, text styles and sounds. The race controller's `finish_gui`
// names it.
inline constexpr const char* finish_gui_template = "finish_gui";

// Adds the results screen and its three sound templates.
void add_finish_gui_templates(TemplateRegistry& templates);

}  // namespace sl
