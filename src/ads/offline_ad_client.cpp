/*
 * Hands out ads that do nothing: ids, size and position are ignored, yet the caller gets a real
 * object and needs no null check. As is_loaded() stays false, a caller that polls it before show()
 * never shows one.
 */
#include "ads/offline_ad_client.hpp"

namespace sl {
namespace {
class offline_interstitial : public interstitial_ad {
public:
    void load(const ad_request&) override {}
    bool is_loaded() const override { return false; }
    void show() override {}
    void destroy() override {}
};

class offline_banner : public banner_view {
public:
    void load(const ad_request&) override {}
    void destroy() override {}
};
}  // namespace

std::unique_ptr<interstitial_ad> offline_ad_client::create_interstitial(const std::string&) {
    return std::make_unique<offline_interstitial>();
}

std::unique_ptr<banner_view> offline_ad_client::create_banner(const std::string&, ad_size, ad_position) {
    return std::make_unique<offline_banner>();
}

}  // namespace sl
