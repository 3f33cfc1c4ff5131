/*
 * Builds the ad unit ids from the environment; a null from getenv becomes "", since constructing a
 * std::string from null is undefined.
 */
#include "ads/ad_unit_ids.hpp"

#include <cstdlib>

namespace sl {
namespace {
std::string setting(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}
}  // namespace

ad_unit_ids ad_unit_ids::from_environment() {
    return ad_unit_ids{setting("SCRAPLINE_AD_BANNER_ID"), setting("SCRAPLINE_AD_INTERSTITIAL_ID"),
                       setting("SCRAPLINE_AD_REWARDED_ID")};
}

}  // namespace sl
