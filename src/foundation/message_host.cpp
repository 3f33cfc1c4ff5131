/*
 * Creates a message dialog and sends it its text, its buttons and the host to answer.
 */
#include "foundation/message_host.hpp"

#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"

namespace sl {

bool message_host::open_message(Object& host, const std::string& text, int mode) {
    Object* copy = message.empty() ? nullptr : host.scene().instantiate(message);
    if (!copy) {
        Log::error("\"" + host.name() + "\" has no message dialog to show \"" + text + "\"");
        return false;
    }
    // Stored only on success; after a failure the handle keeps its earlier value.
    my_message = copy->ref();
    copy->send("set_text", text);
    copy->send("button_mode", mode);
    copy->send("get_host", host.ref());
    return true;
}

}  // namespace sl
