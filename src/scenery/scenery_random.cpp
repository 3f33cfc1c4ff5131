/*
 * Creates the single stream on first use; all callers share its sequence.
 */
#include "scenery/scenery_random.hpp"

namespace sl {

RandomStream& scenery_random::stream() {
    static RandomStream s;
    return s;
}

}  // namespace sl
