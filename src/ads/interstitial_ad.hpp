#pragma once
#include "ads/ad_request.hpp"

namespace sl {

// A full-screen ad of one ad unit, as the advertising client hands it out.
// It is not ready until is_loaded() says so; showing puts it over the game.
class interstitial_ad {
public:
    virtual ~interstitial_ad() = default;
    virtual void load(const ad_request& request) = 0;
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;  // releases the ad; it is not used again
};

}  // namespace sl
