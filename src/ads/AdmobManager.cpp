/*
 * Turns requests from the game's screens into calls on one installed advertising client, and logs
 * the events that come back. Waking a manager creates and starts loading the interstitial, so a
 * later request only has to show it if it is ready. The interstitial and the client are shared by
 * all managers, while the banner and the rewarded video pointer belong to each one. Ads that are
 * absent or not yet loaded are passed over without an error.
 */
#include "ads/AdmobManager.hpp"

#include <sstream>

#include "ads/ad_unit_ids.hpp"
#include "ads/offline_ad_client.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"

namespace sl {
namespace {
// Built on first use, so no static initialisation order matters. The reference to the pointer
// itself lets use_client() swap the client in place.
std::unique_ptr<ad_client>& installed_client() {
    static std::unique_ptr<ad_client> c = std::make_unique<offline_ad_client>();
    return c;
}

// Fifteen significant digits hide binary rounding and add no trailing zeros: 10.0 gives "10" and
// 0.1 gives "0.1".
std::string decimal(double v) {
    std::ostringstream s;
    s.precision(15);
    s << v;
    return s.str();
}
}  // namespace

Ref<AdmobManager> AdmobManager::instance;
std::unique_ptr<interstitial_ad> AdmobManager::ad;

AdmobManager::AdmobManager() : RewardVideoAndID(ad_unit_ids::from_environment().rewarded) {}

ad_client& AdmobManager::client() { return *installed_client(); }

void AdmobManager::use_client(std::unique_ptr<ad_client> c) {
    // A null client is ignored, which keeps the dereference in client() valid. An interstitial
    // already created stays as it is until initAdmob() runs again.
    if (c) installed_client() = std::move(c);
}

void AdmobManager::awake() {
    // The first manager to wake claims the instance; a later one leaves it alone and destroys its
    // own object, yet still runs initAdmob() below.
    if (!instance)
        instance = this;
    else if (instance.get() != this)
        scene().destroy(object());
    scene().keep_across_loads(object());
    initAdmob();
}

void AdmobManager::on_destroy() {
    // Only this manager's banner goes; the static interstitial survives, so a duplicate's removal
    // does not take it away.
    if (bannerView) bannerView->destroy();
}

void AdmobManager::initAdmob() {
    interstitialID = ad_unit_ids::from_environment().interstitial;
    // The ad may come from an earlier manager, so it is destroyed before its pointer is replaced.
    if (ad) ad->destroy();
    ad = client().create_interstitial(interstitialID);
    if (ad) ad->load(CreateAdRequest());
    Log::info("admob inited -------------");
}

void AdmobManager::RequestInterstitial() {
    if (ad && ad->is_loaded()) {
        ad->show();
        Log::info("googleadsSuccess");
    } else {
        Log::info("failed.");
    }
}

void AdmobManager::request_interstitial_of_instance() {
    if (AdmobManager* m = instance.get()) m->RequestInterstitial();
}

void AdmobManager::RequestBanner() {
    bannerID = ad_unit_ids::from_environment().banner;
    if (bannerView) bannerView->destroy();
    bannerView = client().create_banner(bannerID, ad_size::full_width_adaptive, ad_position::top);
    if (bannerView) bannerView->load(CreateAdRequest());
}

void AdmobManager::RequestRewardVideo() {
    if (rewardBasedVideo) rewardBasedVideo->load(CreateAdRequest(), RewardVideoAndID);
}

void AdmobManager::ShowRewardVideo() {
    if (rewardBasedVideo && rewardBasedVideo->is_loaded()) rewardBasedVideo->show();
}

void AdmobManager::onBannerEvent(const std::string& eventName, const std::string& msg) {
    Log::info("handler onAdmobBannerEvent---" + eventName + "   " + msg);
}

void AdmobManager::onRewardedVideoEvent(const std::string& eventName, const std::string& msg) {
    Log::info("handler onRewardedVideoEvent---" + eventName + "  rewarded: " + msg);
}

void AdmobManager::onNativeBannerEvent(const std::string& eventName, const std::string& msg) {
    Log::info("handler onAdmobNativeBannerEvent---" + eventName + "   " + msg);
}

void AdmobManager::HandleRewardBasedVideoLoaded(const rewarded_video&, const ad_event_args&) {
    Log::info("HandleRewardBasedVideoLoaded event received");
}

void AdmobManager::HandleRewardBasedVideoFailedToLoad(const rewarded_video&, const ad_failed_to_load_args& args) {
    Log::info("HandleRewardBasedVideoFailedToLoad event received with message: " + args.message);
}

void AdmobManager::HandleRewardBasedVideoOpened(const rewarded_video&, const ad_event_args&) {
    Log::info("HandleRewardBasedVideoOpened event received");
}

void AdmobManager::HandleRewardBasedVideoStarted(const rewarded_video&, const ad_event_args&) {
    Log::info("HandleRewardBasedVideoStarted event received");
}

void AdmobManager::HandleRewardBasedVideoClosed(const rewarded_video&, const ad_event_args&) {
    Log::info("HandleRewardBasedVideoClosed event received");
    // A closed video is followed at once by a request for the next, which does nothing while
    // rewardBasedVideo is null.
    RequestRewardVideo();
}

void AdmobManager::HandleRewardBasedVideoRewarded(const rewarded_video&, const ad_reward& args) {
    Log::info("HandleRewardBasedVideoRewarded event received for " + decimal(args.amount) + " " + args.type);
}

void AdmobManager::HandleRewardBasedVideoLeftApplication(const rewarded_video&, const ad_event_args&) {
    Log::info("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace sl
