#pragma once
#include <memory>
#include <string>

#include "ads/banner_view.hpp"
#include "ads/interstitial_ad.hpp"

namespace sl {

// The advertising service as the game sees it: it makes ads for ad unit ids.
// Its inner working (network, account) is its own; the game only polls.
class ad_client {
public:
    virtual ~ad_client() = default;
    virtual std::unique_ptr<interstitial_ad> create_interstitial(const std::string& ad_unit_id) = 0;
    virtual std::unique_ptr<banner_view> create_banner(const std::string& ad_unit_id, ad_size size,
                                                       ad_position position) = 0;
};

}  // namespace sl
