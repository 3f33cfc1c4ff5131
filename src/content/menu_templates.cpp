/*
 * Holds the builders for the message dialog, its three buttons and the upgrade info panel.
 * Registration stores one builder under each dialog name, and a builder fills in the root object
 * it is handed. The dialog knows its buttons only by template name, so the names set in its
 * builder must be the ones registered below.
 */
#include "content/menu_templates.hpp"

#include "menus/button_no_s.hpp"
#include "menus/button_ok_s.hpp"
#include "menus/button_yes_s.hpp"
#include "menus/info_drawer_s.hpp"
#include "menus/message_s.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/templates.hpp"

namespace sl {
namespace {
const TextStyle message_font{"sans-bold", 46, Color{1, 0.96f, 0.86f, 1}, Align::MiddleCenter};
const TextStyle info_font{"sans", 34, Color{1, 1, 1, 1}, Align::MiddleCenter};

void message(Object& root) {
    root.set_tag("tag_message");
    auto& m = root.add<message_s>();
    m.font = message_font;
    m.back = Texture("ui/message_back");
    m.message_ok = Template(menu_templates::message_ok);
    m.message_yes = Template(menu_templates::message_yes);
    m.message_no = Template(menu_templates::message_no);
}

// The two buttons differ in script type and pictures alone. `B` needs both picture fields; the
// `chi` picture goes into `button_image_rus`.
template <class B>
void yes_no(Object& root, const char* eng, const char* chi) {
    root.set_tag("tag_message");
    auto& b = root.add<B>();
    b.button_image = Texture(eng);
    b.button_image_rus = Texture(chi);
}
}  // namespace

void register_menu_templates(TemplateRegistry& templates) {
    templates.add(menu_templates::message, message);
    templates.add(menu_templates::message_ok, [](Object& root) {
        root.set_tag("tag_message");
        root.add<button_ok_s>().button_image = Texture("ui/message_ok");
    });
    templates.add(menu_templates::message_yes, [](Object& root) {
        yes_no<button_yes_s>(root, "ui/message_yes_eng", "ui/message_yes_chi");
    });
    templates.add(menu_templates::message_no, [](Object& root) {
        yes_no<button_no_s>(root, "ui/message_no_eng", "ui/message_no_chi");
    });
}

// Made in the scene at once rather than registered, and returned so that the caller can go on
// setting it up.
Object& add_info_drawer(Scene& scene) {
    Object& o = scene.create("info_drawer");
    auto& d = o.add<info_drawer_s>();
    d.font = info_font;
    d.back = Texture("ui/info_panel");
    return o;
}

}  // namespace sl
