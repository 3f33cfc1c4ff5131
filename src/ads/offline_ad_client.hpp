#pragma once
#include "ads/ad_client.hpp"

namespace sl {

// The client of the desktop game: no network, so no ad ever loads. Its
// interstitials stay "not loaded" for ever and its banners show nothing.
class offline_ad_client : public ad_client {
public:
    std::unique_ptr<interstitial_ad> create_interstitial(const std::string& ad_unit_id) override;
    std::unique_ptr<banner_view> create_banner(const std::string& ad_unit_id, ad_size size,
                                               ad_position position) override;
};

}  // namespace sl
