#pragma once
#include <string>

#include "foundation/timed_notice.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {

// Tells the player, once a run, that this run's progress will not be saved
// and why (another copy of the game has the profile, a read-only folder).
class profile_notice_s : public timed_notice {
public:
    static constexpr double shown_seconds = 8;

    // Shows the notice in `scene` when `store` does not save and no notice
    // was shown yet in this run. True when it showed one.
    static bool show_once(Scene& scene, const ProfileStore& store);

    // The line for `why` in the profile's language ("" for Saving::yes).
    std::string notice_text(ProfileStore::Saving why) const;
};

}  // namespace sl
