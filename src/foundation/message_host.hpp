#pragma once
#include <string>

#include "platform/core/handle.hpp"
#include "platform/core/message_table.hpp"
#include "platform/core/templates.hpp"

namespace sl {

class Object;

// What every script that opens a message dialog holds: the dialog template,
// the open copy and the last answer. Its "message_result" handler stores
// the answer in `m_result`; a host T that reacts to it declares its own
// message_result(std::string), which the entry calls instead.
class message_host {
public:
    Template message;
    ObjRef my_message;
    std::string m_result;

    void message_result(std::string value) { m_result = std::move(value); }

    // Creates a copy of `message` at the origin, then sends it "set_text",
    // "button_mode" and "get_host" (the host's object). False, with a log
    // line, when the template makes no dialog.
    bool open_message(Object& host, const std::string& text, int mode);

    template <class T>
    static MessageEntry message_result_entry() {
        return MessageEntry::custom("message_result", "text", [](Behaviour& b, const Arg& a) {
            const auto* value = std::get_if<std::string>(&a);
            if (!value) return false;
            static_cast<T&>(b).message_result(*value);
            return true;
        });
    }
};

// Button modes of the dialog.
namespace message_mode {
inline constexpr int none = 0;  // no button: the box stays
inline constexpr int ok = 1;
inline constexpr int yes_no = 2;
}  // namespace message_mode

}  // namespace sl
