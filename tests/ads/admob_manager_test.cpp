/*
 * Checks when AdmobManager creates, shows and replaces ads, and which log lines it writes, without
 * a real ad service. A fake client is installed through AdmobManager::use_client, and it and its
 * ads count their calls in one shared journal. The fixture offers a scene with the manager and one
 * without; a test sets up unit ids and the journal first, then loads scenes, then compares the
 * journal and the captured log. The order matters, because loading the manager's scene already
 * requests an interstitial.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdmobManager.hpp"
#include "ads/offline_ad_client.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"

using namespace sl;

namespace {

// What the fake client's ads went through, shared with the test.
struct ad_journal {
    // Counts the ads created, while loads, shows and destroyed count calls on them, summed over
    // every interstitial of the test.
    int interstitials = 0;
    int loads = 0;
    int shows = 0;
    int destroyed = 0;
    bool ads_load = true;  // a created interstitial is ready at once
    // Interstitial and banner ids share this list, in the order the ads were created.
    std::vector<std::string> unit_ids;
    int banners = 0, banners_destroyed = 0, banner_loads = 0;
};

// Good for one showing: ready after load if the journal allows it, spent after show. The shared
// pointer keeps the journal alive for as long as an ad still holds it.
class fake_interstitial : public interstitial_ad {
public:
    explicit fake_interstitial(std::shared_ptr<ad_journal> j) : j_(std::move(j)) {}
    void load(const ad_request&) override {
        ++j_->loads;
        // Read at the moment of loading, so a test has to change ads_load before it loads the
        // manager's scene.
        loaded_ = j_->ads_load;
    }
    bool is_loaded() const override { return loaded_ && !shown_; }
    void show() override {
        ++j_->shows;
        shown_ = true;
    }
    // Only counts the call; the object itself is freed by whoever holds its unique_ptr.
    void destroy() override { ++j_->destroyed; }

private:
    std::shared_ptr<ad_journal> j_;
    bool loaded_ = false;
    bool shown_ = false;
};

class fake_banner : public banner_view {
public:
    explicit fake_banner(std::shared_ptr<ad_journal> j) : j_(std::move(j)) {}
    void load(const ad_request&) override { ++j_->banner_loads; }
    void destroy() override { ++j_->banners_destroyed; }

private:
    std::shared_ptr<ad_journal> j_;
};

// Hands the same journal to each ad it creates, so the counts survive the ads themselves. Size and
// position of a banner are ignored and therefore not tested.
class fake_client : public ad_client {
public:
    explicit fake_client(std::shared_ptr<ad_journal> j) : j_(std::move(j)) {}
    std::unique_ptr<interstitial_ad> create_interstitial(const std::string& id) override {
        ++j_->interstitials;
        j_->unit_ids.push_back(id);
        return std::make_unique<fake_interstitial>(j_);
    }
    std::unique_ptr<banner_view> create_banner(const std::string& id, ad_size, ad_position) override {
        ++j_->banners;
        j_->unit_ids.push_back(id);
        return std::make_unique<fake_banner>(j_);
    }

private:
    std::shared_ptr<ad_journal> j_;
};

// Remembers the unit ids it was asked to load and never reports itself ready.
class fake_rewarded : public rewarded_video {
public:
    std::vector<std::string> loaded_for;
    void load(const ad_request&, const std::string& id) override { loaded_for.push_back(id); }
    bool is_loaded() const override { return false; }
    void show() override {}
};

// Counts whole lines that are equal to the text, not lines that contain it; each match adds 1
// through the bool.
int count_lines(const std::string& line) {
    int n = 0;
    for (const auto& l : Log::captured()) n += l == line;
    return n;
}

// A headless engine with a "menu" scene that carries the manager and a
// "race" scene that does not.
class AdmobManagerTest : public ::testing::Test {
protected:
    // Environment and log capture belong to the whole process, so both are cleared here, or one
    // test's ids and lines would leak into the next. The fake client goes in before any scene can
    // load a manager.
    AdmobManagerTest() {
        Log::set_echo(false);
        Log::clear_capture();
        unsetenv("SCRAPLINE_AD_INTERSTITIAL_ID");
        unsetenv("SCRAPLINE_AD_BANNER_ID");
        unsetenv("SCRAPLINE_AD_REWARDED_ID");
        AdmobManager::use_client(std::make_unique<fake_client>(journal));
        e.scenes().add("menu", [](Scene& s) { s.create("admob").add<AdmobManager>(); });
        e.scenes().add("race", [](Scene& s) { s.create("track"); });
    }
    // The client is set through a static call and would outlast the fixture, so the offline one is
    // put back. This body runs before the members are destroyed, so the engine goes down with the
    // offline client in place.
    ~AdmobManagerTest() override {
        AdmobManager::use_client(std::make_unique<offline_ad_client>());
        Log::set_echo(true);
    }

    // The two frames let the scene change and the new scene's scripts run, so a test can look at
    // the result right after the call.
    void load(const std::string& name) {
        e.load_scene(name);
        e.frame(1.0 / 60.0);
        e.frame(1.0 / 60.0);
    }
    std::vector<AdmobManager*> managers() { return e.scene().find_all<AdmobManager>(); }

    // Declared before the engine and so destroyed after it.
    std::shared_ptr<ad_journal> journal = std::make_shared<ad_journal>();
    Engine e;
};

// The id has to be in the environment before the load. The single entry in unit_ids also shows
// that loading the scene creates no banner by itself.
TEST_F(AdmobManagerTest, StartsLoadingTheInterstitialOfTheConfiguredUnit) {
    setenv("SCRAPLINE_AD_INTERSTITIAL_ID", "unit-interstitial-7", 1);
    load("menu");
    ASSERT_EQ(managers().size(), 1u);
    EXPECT_EQ(AdmobManager::instance.get(), managers()[0]);
    EXPECT_EQ(managers()[0]->interstitialID, "unit-interstitial-7");
    EXPECT_EQ(journal->unit_ids, std::vector<std::string>{"unit-interstitial-7"});
    EXPECT_EQ(journal->loads, 1);
    EXPECT_EQ(count_lines("admob inited -------------"), 1);
}

// One empty id comes from the interstitial requested on loading, the other from the banner
// requested here.
TEST_F(AdmobManagerTest, UnsetUnitIdsAreEmpty) {
    load("menu");
    AdmobManager& m = *managers().at(0);
    m.RequestBanner();
    EXPECT_EQ(m.interstitialID, "");
    EXPECT_EQ(m.bannerID, "");
    EXPECT_EQ(m.RewardVideoAndID, "");
    EXPECT_EQ(journal->unit_ids, (std::vector<std::string>{"", ""}));
}

// The second menu load builds a second manager beside the kept one. Before it goes, it replaces
// the shared interstitial, hence 2 created, 1 destroyed and a second inited line, while the
// pointer from the first load stays the valid one.
TEST_F(AdmobManagerTest, LivesAcrossLoadsAndASecondCopyRemovesItselfAfterReloading) {
    load("menu");
    AdmobManager* first = managers().at(0);
    load("race");
    ASSERT_EQ(managers().size(), 1u) << "kept across the load";
    EXPECT_EQ(managers()[0], first);

    load("menu");
    ASSERT_EQ(managers().size(), 1u) << "exactly one manager alive";
    EXPECT_EQ(managers()[0], first);
    EXPECT_EQ(AdmobManager::instance.get(), first);
    EXPECT_EQ(journal->interstitials, 2) << "the copy re-created the shared interstitial";
    EXPECT_EQ(journal->destroyed, 1) << "and released the old one";
    EXPECT_EQ(count_lines("admob inited -------------"), 2);
    EXPECT_EQ(e.scene().find("admob"), &first->object());
}

// The first menu load brings one ad, which the first request uses up, so the second logs a
// failure. Reloading the race creates no ad; loading the menu again does, through the short-lived
// copy, and the count of shows goes to 2.
TEST_F(AdmobManagerTest, AnInterstitialIsShownOnceUntilTheManagersSceneLoadsAgain) {
    load("menu");
    load("race");
    AdmobManager::request_interstitial_of_instance();  // the results screen
    AdmobManager::request_interstitial_of_instance();  // the next screen finds it spent
    EXPECT_EQ(journal->shows, 1);
    EXPECT_EQ(count_lines("googleadsSuccess"), 1);
    EXPECT_EQ(count_lines("failed."), 1);

    load("race");
    AdmobManager::request_interstitial_of_instance();
    EXPECT_EQ(journal->shows, 1) << "no reload without the manager's scene";

    load("menu");
    AdmobManager::request_interstitial_of_instance();
    EXPECT_EQ(journal->shows, 2);
    EXPECT_EQ(count_lines("googleadsSuccess"), 2);
}

// The ad is created and asked to load but never becomes ready, so the request ends in the log line
// instead of a show.
TEST_F(AdmobManagerTest, AnAdThatHasNotLoadedIsNotShown) {
    journal->ads_load = false;
    load("menu");
    managers().at(0)->RequestInterstitial();
    EXPECT_EQ(journal->shows, 0);
    EXPECT_EQ(count_lines("failed."), 1);
    EXPECT_EQ(count_lines("googleadsSuccess"), 0);
}

// Swaps out the fixture's fake before the scene loads. An ad that is not available is an ordinary
// outcome: it writes the failed line but raises no error.
TEST_F(AdmobManagerTest, TheOfflineClientNeverLoads) {
    AdmobManager::use_client(std::make_unique<offline_ad_client>());
    load("menu");
    AdmobManager::request_interstitial_of_instance();
    EXPECT_EQ(count_lines("failed."), 1);
    EXPECT_EQ(Log::error_count(), 0);
}

// Without a manager the static request has no one to ask and returns before any attempt, so even
// the failed line is absent.
TEST_F(AdmobManagerTest, ARequestWithoutAManagerDoesNothing) {
    load("race");
    AdmobManager::request_interstitial_of_instance();
    EXPECT_EQ(journal->shows, 0);
    EXPECT_EQ(count_lines("failed."), 0);
    EXPECT_EQ(Log::error_count(), 0);
}

// The second request destroys the first banner, and each of the two new banners is loaded once.
// Loading the scene adds none, which is why the count is exactly 2.
TEST_F(AdmobManagerTest, ABannerRequestReplacesTheOldBanner) {
    setenv("SCRAPLINE_AD_BANNER_ID", "unit-banner-3", 1);
    load("menu");
    AdmobManager& m = *managers().at(0);
    m.RequestBanner();
    m.RequestBanner();
    EXPECT_EQ(m.bannerID, "unit-banner-3");
    EXPECT_EQ(journal->banners, 2);
    EXPECT_EQ(journal->banners_destroyed, 1);
    EXPECT_EQ(journal->banner_loads, 2);
}

TEST_F(AdmobManagerTest, HandlersWriteTheirLines) {
    setenv("SCRAPLINE_AD_REWARDED_ID", "unit-rewarded-9", 1);
    load("menu");
    AdmobManager& m = *managers().at(0);
    fake_rewarded video;
    // Drops the lines written while the scene loaded, since the whole capture is compared below.
    Log::clear_capture();

    m.onBannerEvent("onAdLoaded", "ok");
    m.onRewardedVideoEvent("onRewarded", "coins");
    m.onNativeBannerEvent("onAdFailed", "no fill");
    m.HandleRewardBasedVideoLoaded(video, {});
    m.HandleRewardBasedVideoFailedToLoad(video, {"timeout"});
    m.HandleRewardBasedVideoOpened(video, {});
    m.HandleRewardBasedVideoStarted(video, {});
    m.HandleRewardBasedVideoRewarded(video, {"coins", 10});
    m.HandleRewardBasedVideoRewarded(video, {"gems", 2.5});
    m.HandleRewardBasedVideoLeftApplication(video, {});
    m.HandleRewardBasedVideoClosed(video, {});
    // The comparison is of the full list, so order and extra lines count too. Amounts print
    // without padding zeros: 10 stays 10 and 2.5 stays 2.5.
    const std::vector<std::string> expected{
        "handler onAdmobBannerEvent---onAdLoaded   ok",
        "handler onRewardedVideoEvent---onRewarded  rewarded: coins",
        "handler onAdmobNativeBannerEvent---onAdFailed   no fill",
        "HandleRewardBasedVideoLoaded event received",
        "HandleRewardBasedVideoFailedToLoad event received with message: timeout",
        "HandleRewardBasedVideoOpened event received",
        "HandleRewardBasedVideoStarted event received",
        "HandleRewardBasedVideoRewarded event received for 10 coins",
        "HandleRewardBasedVideoRewarded event received for 2.5 gems",
        "HandleRewardBasedVideoLeftApplication event received",
        "HandleRewardBasedVideoClosed event received",
    };
    EXPECT_EQ(Log::captured(), expected);

    // Set only now: the close event above ran without a video and merely logged, while this one
    // also asks for the next ad under the configured id.
    m.rewardBasedVideo = &video;
    m.HandleRewardBasedVideoClosed(video, {});
    EXPECT_EQ(video.loaded_for, std::vector<std::string>{"unit-rewarded-9"}) << "closing loads the next one";
}

}  // namespace
