/*
 * Drives the ad test panel through its consent and start sequence on a manual clock and compares
 * the log lines it leaves, then checks the two managers that show no ads. SetUp installs the
 * global services and a log hook that fills steps; a test starts the panel, moves time with RunFor
 * and reads steps or the panel's state. Tests reach the fixture's AdsManager through Instance().
 * TearDown takes the globals out again, so that one test's state does not reach the next.
 */
#include "core/clock.h"
#include "core/log.h"
#include "engine/scene/world.h"
#include "platform/preferences.h"
#include "services/ads/ads_manager.h"
#include "services/ads/house_ad_plugin.h"
#include "services/ads/inert_ads_managers.h"
#include "services/ads/tads_bridge.h"
#include "services/android_bridge.h"
#include "services/debug/ad_test_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

using services::TarnolAdTest;

/// The ad test panel on the house ad plug-in, with every step it logs.
class AdTestPanel : public ::testing::Test {
protected:
    // Integer division makes a frame 28 ms, not 28.57.
    static constexpr int64_t kFrameMs = 1000 / 35;

    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / "marrowby_ad_test_panel";
        std::filesystem::create_directories(folder);
        platform::Preferences::Install(std::make_shared<platform::Preferences>((folder / "p.json").string()));
        clock = std::make_shared<core::ManualClock>(1'700'000'000'000);
        core::Clock::Install(clock);
        services::AndroidBridge::Reset();
        HouseAdPlugin::Register();
        hook = core::Log::AddHook([this](core::LogLevel, std::string_view text, std::string_view) {
            // The prefix has to open the line; other log lines are dropped, so a test can compare
            // the whole sequence.
            if (text.starts_with("ADS_TEST::"))
                steps.emplace_back(text);
        });
        world = std::make_unique<engine::World>();
        manager = std::make_unique<AdsManager>("");
    }
    void TearDown() override {
        // The world goes while the manager and the services its components may use still stand.
        // The hook captures this, so it has to be removed before the fixture is destroyed.
        world.reset();
        manager.reset();
        core::Log::RemoveHook(hook);
        TAdsAndroid::Reset();
        HouseAdPlugin::Reset();
        TAdsManager::ResetEvents();
        services::AndroidBridge::Reset();
        core::Clock::Install(nullptr);
        platform::Preferences::Install(nullptr);
        std::filesystem::remove_all(folder);
    }
    TarnolAdTest& StartPanel() { return world->CreateObject("AdTest").AddComponent<TarnolAdTest>(); }
    void RunFor(double seconds) {
        // Rounds to whole frames: 0.1 s is 3.57 frames, so 4 run and 112 ms pass.
        const long frames = std::lround(seconds * 1000 / kFrameMs);
        for (long i = 0; i < frames; ++i) {
            clock->Advance(kFrameMs);
            // Bridge messages are delivered once a pass, so one posted later in the pass waits for
            // the next.
            services::AndroidBridge::DeliverMessages();
            HouseAdPlugin::Instance().Update();
            world->Frame();
        }
    }
    bool Logged(const std::string& step) const {
        return std::find(steps.begin(), steps.end(), step) != steps.end();
    }

    std::filesystem::path folder;
    std::shared_ptr<core::ManualClock> clock;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<AdsManager> manager;
    std::vector<std::string> steps;
    int hook = -1;
};

TEST_F(AdTestPanel, AConsentDialogHoldsTheStartTwoSecondsThenTheManagerStarts) {
    StartPanel();
    RunFor(0.2);
    const std::vector<std::string> first{"ADS_TEST::Start", "ADS_TEST::ConsentInit",
                                         "ADS_TEST::OnConsentInitialized",
                                         "ADS_TEST::ShouldShowConsentDialog", "ADS_TEST::ShowDialog"};
    EXPECT_EQ(steps, first);
    // These 57 frames bring the total to 1792 ms, still short of two seconds; the 14 frames after
    // them reach 2184 ms.
    RunFor(1.6);
    EXPECT_FALSE(Logged("ADS_TEST::FinalInit"));
    RunFor(0.4);
    EXPECT_TRUE(Logged("ADS_TEST::FinalInit"));
    EXPECT_EQ(steps.back(), "ADS_TEST::LoadRewarded");
    EXPECT_NE(std::find_if(steps.begin(), steps.end(),
                           [](const std::string& s) {
                               return s.find("INIT WITH: ") != std::string::npos &&
                                      s.ends_with(" trackingEnabled: True");
                           }),
              steps.end());
}

TEST_F(AdTestPanel, AfterTheGamesOwnConsentStartTheManagerStartsAtOnce) {
    AdsManager::Instance()->ConsentProvider()->InitForConsent();
    RunFor(0.1);
    AdsManager::Instance()->ConsentProvider()->GrantConsent();
    StartPanel();
    // 112 ms is far below the two-second hold, so FinalInit can appear here only if the panel did
    // not wait.
    RunFor(0.1);
    EXPECT_FALSE(Logged("ADS_TEST::ShowDialog"));
    EXPECT_TRUE(Logged("ADS_TEST::FinalInit"));
}

TEST_F(AdTestPanel, AButtonWithNoVideoReadySaysSoAndStillKeepsItsPlace) {
    TarnolAdTest& panel = StartPanel();
    RunFor(0.1);
    ASSERT_FALSE(AdsManager::Instance()->HasRewardedVideo());
    panel.ShowRewared("mana");
    EXPECT_EQ(steps.back(), "ADS_TEST::NOT LOADED: mana");
    // The place is remembered although no video was shown.
    EXPECT_EQ(panel.RewardedPlace(), std::optional<std::string>("mana"));
}

TEST(InertAdsManagers, ShowNothingAndKeepOnlyTheirBannerSwitch) {
    FakeAdsManager fake;
    DummyAdsManager dummy;
    for (InertAdsManager* ads : std::initializer_list<InertAdsManager*>{&fake, &dummy}) {
        int rewarded = 0;
        auto sub = ads->RewardedVideoComplete().Connect([&] { ++rewarded; });
        ads->Init();
        ads->LoadRewardedVideo();
        ads->ShowRewardedVideo();
        EXPECT_FALSE(ads->HasRewardedVideo());
        EXPECT_FALSE(ads->HasInterstitial(AdPlacement::AppLaunch));
        EXPECT_EQ(ads->CalcBannerHeight(2000), 0);
        EXPECT_EQ(ads->GetBannerPosition(), BannerPosition::None);
        // Both this and rewardInfo are null, so code that works through InertAdsManager has to
        // check them before use.
        EXPECT_EQ(ads->ConsentProvider(), nullptr);
        EXPECT_EQ(ads->rewardInfo(), nullptr);
        EXPECT_FALSE(ads->GetRewardConfig().IsValid());
        ads->ShowBanner(BannerPlacement::Menu);
        // The switch follows ShowBanner and HideBanner although the height is 0 and the position
        // None.
        EXPECT_TRUE(ads->IsShowingBanner());
        ads->HideBanner(true);
        EXPECT_FALSE(ads->IsShowingBanner());
        EXPECT_EQ(rewarded, 0);
    }
}

} // namespace
