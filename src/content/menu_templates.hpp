#pragma once

namespace sl {

class Object;
class Scene;
class TemplateRegistry;

namespace menu_templates {
// The message dialog every host opens, and its three buttons.
inline constexpr const char* message = "message";
inline constexpr const char* message_ok = "message_ok";
inline constexpr const char* message_yes = "message_yes";
inline constexpr const char* message_no = "message_no";
}  // namespace menu_templates

// The dialog templates, all tagged "tag_message".
void register_menu_templates(TemplateRegistry& templates);

// The upgrade info panel, as the object "info_drawer" of a scene.
Object& add_info_drawer(Scene& scene);

}  // namespace sl
