#pragma once
#include <string>

#include "platform/core/behaviour.hpp"
#include "platform/core/message_table.hpp"

namespace sl {

// A script's copy of the profile key `language` and the text choice made
// from it. A script that can switch while on screen adds update_lang_entry()
// to its message table.
class language_copy {
public:
    std::string language;
    int one_load = 0;

    void read_language();       // copy the key now
    void read_language_once();  // on the first frame only (guarded by one_load)
    void update_lang() { read_language(); }

    bool english() const { return language == "eng"; }
    template <class V>
    V pick(V eng, V other) const {
        return english() ? eng : other;
    }

    // The "update_lang" handler of a script T deriving from this class.
    template <class T>
    static MessageEntry update_lang_entry() {
        return MessageEntry::custom("update_lang", "none", [](Behaviour& b, const Arg&) {
            static_cast<T&>(b).update_lang();
            return true;
        });
    }
};

}  // namespace sl
