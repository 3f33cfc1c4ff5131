#pragma once
#include <memory>
#include <string>

#include "ads/ad_client.hpp"
#include "ads/ad_request.hpp"
#include "ads/banner_view.hpp"
#include "ads/interstitial_ad.hpp"
#include "ads/rewarded_video.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"

namespace sl {

// The one contact with the advertising client. Lives on an object kept across
// scene loads, keeps one interstitial loading from start-up and shows it when
// a screen asks. A second manager (its scene loaded again) reloads the shared
// interstitial and removes itself.
class AdmobManager : public Behaviour {
public:
    static Ref<AdmobManager> instance;
    static std::unique_ptr<interstitial_ad> ad;

    std::unique_ptr<banner_view> bannerView;
    std::string bannerID;
    std::string interstitialID;
    rewarded_video* rewardBasedVideo = nullptr;  // the client's, when one is given
    std::string RewardVideoAndID;

    AdmobManager();

    void awake() override;
    void on_destroy() override;

    void initAdmob();
    ad_request CreateAdRequest() const { return ad_request{}; }
    void RequestInterstitial();
    void RequestBanner();
    void RequestRewardVideo();
    void ShowRewardVideo();

    // What screens call at their creation: the live manager's
    // RequestInterstitial(), or nothing while there is no manager (a race
    // started without the manager's scene).
    static void request_interstitial_of_instance();

    // The advertising client in use: the offline one unless another is given.
    static ad_client& client();
    static void use_client(std::unique_ptr<ad_client> c);

    // Log-only handlers of the client's events.
    void onBannerEvent(const std::string& eventName, const std::string& msg);
    void onRewardedVideoEvent(const std::string& eventName, const std::string& msg);
    void onNativeBannerEvent(const std::string& eventName, const std::string& msg);
    void HandleRewardBasedVideoLoaded(const rewarded_video& sender, const ad_event_args& args);
    void HandleRewardBasedVideoFailedToLoad(const rewarded_video& sender, const ad_failed_to_load_args& args);
    void HandleRewardBasedVideoOpened(const rewarded_video& sender, const ad_event_args& args);
    void HandleRewardBasedVideoStarted(const rewarded_video& sender, const ad_event_args& args);
    void HandleRewardBasedVideoClosed(const rewarded_video& sender, const ad_event_args& args);
    void HandleRewardBasedVideoRewarded(const rewarded_video& sender, const ad_reward& args);
    void HandleRewardBasedVideoLeftApplication(const rewarded_video& sender, const ad_event_args& args);
};

}  // namespace sl
