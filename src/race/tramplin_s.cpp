/*
 * Maps the "set_allow_jump" message to its handler in one shared table.
 */
#include "race/tramplin_s.hpp"

namespace sl {

const MessageTable& tramplin_s::messages() const {
    static const MessageTable table{{"set_allow_jump", &tramplin_s::set_allow_jump}};
    return table;
}

}  // namespace sl
