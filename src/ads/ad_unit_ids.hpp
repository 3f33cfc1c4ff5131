#pragma once
#include <string>

namespace sl {

// The three ad unit ids of the publisher's account. They are settings of the
// build's environment, never constants of the game: SCRAPLINE_AD_BANNER_ID,
// SCRAPLINE_AD_INTERSTITIAL_ID and SCRAPLINE_AD_REWARDED_ID. An unset one is "".
struct ad_unit_ids {
    std::string banner;
    std::string interstitial;
    std::string rewarded;

    static ad_unit_ids from_environment();
};

}  // namespace sl
