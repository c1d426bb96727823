/*
 * Runs the advert services from consent to reward, with a recording card in place of the real one
 * and, where needed, a local HTTP server. Calls go down through the manager and proxy to the
 * plug-in, and answers come back as bridge messages that move only when Frame runs. Tests
 * therefore advance the clock, run frames and then look at the card, the counters and the two
 * lists of recorded events. Much of the state is static and outlives a test, so it is reset both
 * before and after each one.
 */
#include "core/json.h"
#include "loopback.h"
#include "services/ads/ads_manager.h"
#include "services/ads/house_ad_plugin.h"
#include "services/ads/rewarded_videos.h"
#include "services/sdk_sinks.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <thread>

namespace {

using services::AndroidBridge;

/// Records what the house advert's card was asked to draw.
class FakeCard final : public HouseAdCard {
public:
    void Open(int seconds) override { opened.push_back(seconds); }
    // Only the whole seconds are kept; the fraction is ignored.
    void Countdown(int secondsLeft, float) override { shown.push_back(secondsLeft); }
    void Close() override { ++closed; }

    std::vector<int> opened;
    std::vector<int> shown;
    int closed = 0;
};

// One call of the ads event log. The params can be absent, which differs from an empty map, so
// tests check them before reading.
struct LoggedAdEvent {
    std::string name;
    AdReports::Params params;
    int destination;
};

class AdsTest : public services_test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Leftover static state goes first, before the plug-in is registered and the handlers are
        // connected.
        ResetAll();
        HouseAdPlugin::Register();
        HouseAdPlugin::Instance().SetCard(&card);
        AdReports::AdsEventLog().Connect(
            subs, [this](const std::string& name, const AdReports::Params& params, int destination) {
                logged.push_back({name, params, destination});
            });
        // Both sources feed the same list and the number of the second is dropped, so tests count
        // ids by name whichever source raised them.
        AdReports::Event().Connect(subs, [this](const std::string& id) { events.push_back(id); });
        AdReports::EventAcc().Connect(subs, [this](const std::string& id, int) { events.push_back(id); });
    }
    void TearDown() override {
        // The proxy is created after the manager and goes before it; tests that restart the
        // services keep the same order.
        proxy.reset();
        manager.reset();
        ResetAll();
        ServicesTest::TearDown();
    }
    static void ResetAll() {
        TAdsAndroid::Reset();
        HouseAdPlugin::Reset();
        TAdsManager::ResetEvents();
        AdReports::Reset();
        services::MainThreadQueue::Clear();
        services::AppAnalyticsSdk::Reset();
    }

    /// One frame of what the app runs for the services.
    void Frame() {
        // Delivery comes first, so a message sent by a later step waits for the next Frame. This
        // is why many tests run two or three frames before they check.
        AndroidBridge::DeliverMessages();
        HouseAdPlugin::Instance().Update();
        http->Poll();
        services::MainThreadQueue::Drain();
    }
    /// The services' start as the boot runs it, with consent given.
    IAdsManager& StartAds(const std::string& endpoint = "") {
        manager = std::make_unique<AdsManager>(endpoint);
        proxy = std::make_unique<AdsProxy>();
        IAdsManager& ads = *AdsManager::Instance();
        ads.ConsentProvider()->InitForConsent();
        // The answer to InitForConsent arrives as a message, so a frame must pass before consent
        // is granted.
        Frame();
        ads.ConsentProvider()->GrantConsent();
        ads.SetParams("ad-id", 1);
        ads.Init();
        ads.LoadRewardedVideo();
        proxy->RewardedSubscribe();
        // Two frames, so that messages sent while the first ones are handled also arrive before
        // the test looks.
        Frame();
        Frame();
        return ads;
    }
    std::vector<std::string> LoggedNames() {
        std::vector<std::string> names;
        for (auto& e : logged)
            names.push_back(e.name);
        return names;
    }
    // Plays the platform side: posts an event as JSON with keys and values in two parallel arrays,
    // and delivers it at once, without a Frame. The arrays may differ in length, which one test
    // uses.
    void SendAdsEvent(const std::string& name, const std::string& service = "",
                      std::vector<std::string> keys = {}, std::vector<std::string> vals = {}) {
        core::Json event = {
            {"eventName", name}, {"service", service}, {"eventKeys", keys}, {"eventVals", vals}};
        AndroidBridge::SendMessage("TAdsManager", "AdsEvent", core::WriteJson(event));
        AndroidBridge::DeliverMessages();
    }

    // The plug-in is handed the address of this member, so TearDown resets the plug-in while the
    // card still exists.
    FakeCard card;
    std::unique_ptr<AdsManager> manager;
    std::unique_ptr<AdsProxy> proxy;
    core::Subscriptions subs;
    std::vector<LoggedAdEvent> logged;
    std::vector<std::string> events;
};

// The bridge has to answer before anything is started: ask for consent, have nothing to show, and
// treat GDPR as applying.
TEST_F(AdsTest, BridgeAnswersItsSafeValuesUntilStartedAndThePluginAsksForConsent) {
    EXPECT_TRUE(TAdsAndroid::ShouldShowConsentDialog());
    EXPECT_FALSE(TAdsAndroid::HasRewarded());
    EXPECT_FALSE(TAdsAndroid::HasInterstitial());
    EXPECT_EQ(TAdsAndroid::IsGDPRApplicable(), 1);

    manager = std::make_unique<AdsManager>("");
    IConsentProvider* consent = AdsManager::Instance()->ConsentProvider();
    EXPECT_EQ(consent, AdsManager::Instance()->ConsentProvider());
    int initialized = 0;
    auto sub = consent->ConsentInitialized().Connect([&] { ++initialized; });
    // Asked twice on purpose: the single frame below must raise the event once, not twice.
    consent->InitForConsent();
    consent->InitForConsent();
    EXPECT_EQ(initialized, 0); // the plug-in answers through a message, on a later frame
    Frame();
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(TAdsAndroid::IsInited());
    EXPECT_TRUE(consent->ShouldShowConsentDialog());
    EXPECT_EQ(consent->IsGDPRApplicable(), std::optional<bool>(true));
    consent->GrantConsent();
    EXPECT_FALSE(consent->ShouldShowConsentDialog());
}

TEST_F(AdsTest, StandInBridgeAnswersAtOnceAndStartsTheReceiverWithEmptyAddresses) {
    EXPECT_FALSE(TAdsManager::Instance());
    EXPECT_TRUE(TAdsEditor::HasRewarded());
    EXPECT_FALSE(TAdsEditor::ShouldShowConsentDialog());
    EXPECT_EQ(TAdsEditor::IsGDPRApplicable(), -1);
    EXPECT_EQ(TAdsEditor::GetConnectionType(), "velmor_editor");
    ASSERT_TRUE(TAdsManager::Instance());
    std::vector<TAdsInitData> starts;
    auto sub = TAdsManager::Initialized().Connect([&](const TAdsInitData& data) { starts.push_back(data); });
    TAdsEditor::InitializeConfig(std::string("{}"), std::string("ads"));
    // Checked without a Frame in between, so the event must be raised inside the InitializeConfig
    // call.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(starts[0].privacyPolicyUrl.empty() && starts[0].vendorListUrl.empty());
    EXPECT_FALSE(TAdsAndroid::IsInited());
}

TEST_F(AdsTest, VideoWatchedToTheEndRewardsOnceAndTheNextIsReadyAMinuteLater) {
    IAdsManager& ads = StartAds();
    int rewards = 0;
    // Asking repeatedly must not report the same loaded video again; the count below stays at one.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(proxy->HasRewarded());
    EXPECT_EQ(std::count(events.begin(), events.end(), "ads_rewarded_loaded"), 1);

    proxy->ShowRewardedWithCallback([&] { ++rewards; });
    EXPECT_EQ(card.opened, std::vector<int>{5});
    // A video counts as used up from the moment it is shown, not when it ends.
    EXPECT_FALSE(proxy->HasRewarded());
    // Seven steps of 700 ms reach 4900 ms, just short of the five seconds. The figure shown is
    // rounded up: 4.3 s left after the first step reads 5, and 0.1 s after the last reads 1.
    for (int ms = 0; ms < 4900; ms += 700) {
        clock->Advance(700);
        Frame();
    }
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(card.shown.front(), 5);
    EXPECT_EQ(card.shown.back(), 1);
    // This passes the five seconds, at 5100 ms. The extra frames let the reward travel back and
    // would also bring out a second one.
    clock->Advance(200);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(card.closed, 1);

    // The wait runs from the end of the video: 59 seconds are not enough, 60 are.
    clock->Advance(59'000);
    Frame();
    EXPECT_FALSE(proxy->HasRewarded());
    clock->Advance(1'000);
    Frame();
    Frame();
    EXPECT_TRUE(proxy->HasRewarded());
    EXPECT_EQ(std::count(events.begin(), events.end(), "ads_rewarded_loaded"), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "acc_watch_ad"), 1);

    RewardEventData* counters = ads.rewardInfo();
    EXPECT_EQ(counters->ImpSession, 1);
    // Two requests and two loads against one impression: the video that was watched and the one
    // fetched a minute later.
    EXPECT_EQ(counters->LoadedSession, 2);
    EXPECT_EQ(counters->ReqSession, 2);
    auto names = LoggedNames();
    for (const char* renamed : {"ad_rewarded_loaded", "ad_rewarded_impression", "ad_rewarded_finished"})
        EXPECT_NE(std::find(names.begin(), names.end(), renamed), names.end()) << renamed;
    // The parameters of the impression carry the session count as text, here "1", along with the
    // place and the network.
    auto shown = std::find_if(logged.begin(), logged.end(),
                              [](auto& e) { return e.name == "ad_rewarded_impression"; });
    ASSERT_TRUE(shown->params);
    EXPECT_EQ(shown->params->at("count_s"), "1");
    EXPECT_EQ(shown->params->at("place"), "hint");
    EXPECT_EQ(shown->params->at("network"), "house");
}

TEST_F(AdsTest, VideoClosedEarlyGivesNoRewardAndTheNextRewardGoesToTheLatestShow) {
    StartAds();
    std::vector<std::string> rewarded;
    proxy->ShowRewardedWithCallback([&] { rewarded.push_back("first"); });
    clock->Advance(2'000);
    Frame();
    HouseAdPlugin::Instance().CloseCard();
    // Goes well past the five seconds the video would have lasted, so a reward still running on a
    // timer would show up here.
    clock->Advance(10'000);
    Frame();
    Frame();
    EXPECT_TRUE(rewarded.empty());
    EXPECT_FALSE(proxy->HasRewarded());

    // No video is ready yet, so this show is refused. Its callback must not linger and be paid by
    // the next video.
    proxy->ShowRewardedWithCallback([&] { rewarded.push_back("not ready"); });
    clock->Advance(60'000);
    Frame();
    ASSERT_TRUE(proxy->HasRewarded());
    proxy->ShowRewardedWithCallback([&] { rewarded.push_back("second"); });
    clock->Advance(5'000);
    Frame();
    Frame();
    EXPECT_EQ(rewarded, std::vector<std::string>{"second"});
}

TEST_F(AdsTest, AdModuleInactiveSwitchesVideosOffNowAndAtTheNextStart) {
    services_test::LoopbackServer server;
    // Shared with the server's handler, which holds its own reference and so can still read the
    // flag if the test body has already ended.
    auto released = std::make_shared<std::atomic<bool>>(false);
    server.SetReply([released](const httplib::Request&, httplib::Response& res) {
        // Holds the reply back until the test lets it go, but for about three seconds at most, so
        // a failed test does not leave the server waiting.
        for (int i = 0; i < 300 && !*released; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content(R"({"ad_module_active":0,"interstitial_delay_onstart":2500})", "application/json");
    });
    IAdsManager& ads = StartAds(server.Url(""));
    EXPECT_TRUE(ads.HasRewardedVideo()); // until the reply comes
    *released = true;
    ASSERT_TRUE(RunUntil([&] { return !ads.HasRewardedVideo(); }, [&] { Frame(); }));
    EXPECT_FALSE(HouseAdPlugin::Instance().Enabled());
    EXPECT_FALSE(proxy->HasRewarded());
    auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/api/config");
    // Compared only up to the version, whose value is not fixed here. The check below likewise
    // leaves the package name open.
    EXPECT_EQ(received[0].body.substr(0, received[0].body.find("&app_version")), "app_id=quillmarsh");
    EXPECT_NE(
        received[0].body.find("&os_name=Android&os_version=Android33&api_version=1.0.0&module_version=1.0.0"
                              "&device_type=phone&package_name="),
        std::string::npos);
    // The reply is also stored, which the restart further down depends on. The delay of 2500 is
    // kept as 2, in whole units of a thousand with the rest dropped.
    auto stored = AdsConfig::FromJson(prefs->GetString(AdsUtils::cfgKey));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->adsDisabled);
    EXPECT_EQ(stored->startInterval, 2);

    // Restarts the services but keeps the preferences. The server now answers with an error, so
    // only the stored configuration can keep videos off.
    proxy.reset();
    manager.reset();
    TAdsAndroid::Reset();
    HouseAdPlugin::Reset();
    HouseAdPlugin::Register();
    server.ReplyWith(500, "");
    IAdsManager& again = StartAds(server.Url(""));
    // Gives the failed reply time to arrive, to show that it does not switch videos back on.
    RunFor(200, [&] { Frame(); });
    EXPECT_FALSE(again.HasRewardedVideo());
    EXPECT_FALSE(HouseAdPlugin::Instance().Enabled());
}

TEST_F(AdsTest, FailedConfigurationRepliesChangeNothing) {
    struct Case {
        int status;
        std::string body;
    };
    // The second case carries a body that would switch adverts off, so it passes only if the
    // status is checked as well as the body.
    for (const Case& c :
         {Case{204, ""}, Case{500, R"({"ad_module_active":0})"}, Case{200, "not json"}, Case{200, "[1,2]"}}) {
        SCOPED_TRACE(c.body);
        proxy.reset();
        manager.reset();
        TAdsAndroid::Reset();
        HouseAdPlugin::Reset();
        HouseAdPlugin::Instance().SetCard(&card);
        // Without this, a configuration stored by an earlier round could decide the result of the
        // next.
        prefs->DeleteAll();
        services_test::LoopbackServer server;
        server.ReplyWith(c.status, c.body);
        IAdsManager& ads = StartAds(server.Url(""));
        // The server having the request is not enough: the client must also have finished with the
        // reply. The frame after this runs whatever that left queued.
        ASSERT_TRUE(RunUntil([&] { return server.Received().size() == 1 && http->Running() == 0; },
                             [&] { Frame(); }));
        Frame();
        EXPECT_TRUE(ads.HasRewardedVideo());
        EXPECT_EQ(prefs->GetString(AdsUtils::cfgKey), AdsUtils::DefaultConfig().ToJson());
    }
}

TEST_F(AdsTest, ConfigurationReplyAfterTheManagerIsGoneIsDropped) {
    services_test::LoopbackServer server;
    server.SetReply([](const httplib::Request&, httplib::Response& res) {
        // Keeps the request under way while the manager is destroyed. The 500 ms of frames below
        // outlast the delay, so the reply arrives with no manager to take it.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        res.set_content(R"({"ad_module_active":0})", "application/json");
    });
    StartAds(server.Url(""));
    proxy.reset();
    manager.reset();
    RunFor(500, [&] { Frame(); });
    EXPECT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(AdsManager::Instance(), nullptr);
}

// Feeds values outside their limits, unknown names and missing fields, and checks what each
// becomes.
TEST_F(AdsTest, ConfigurationReplyIsClampedAndParsed) {
    AdsConfig c = AdsUtils::ConfigFromResponse(R"({
        "ad_module_active": 1, "interstitial_delay_onstart": -500, "app_resume_interstitial_block_time": 5000,
        "fullscreen_showing_config": [{"id":"tabMenu","chance":150},{"id":"tabmenu","chance":50},
                                      {"id":"appResume","chance":-5}],
        "banner_showing_config": {"id":["all_tabs","nowhere","game_result"],"show":"top"},
        "rewarded_config": {"dailyBonusHints":0,"timingBonusHints":5000,"timingBonusShowTime":0,
                            "timingBonusInterval":10000}})");
    EXPECT_FALSE(c.adsDisabled);
    EXPECT_EQ(c.startInterval, 0);
    EXPECT_EQ(c.appResumeFsBlockTime, 3000);
    // "tabMenu" and "tabmenu" are the same place, and the first entry wins: its chance of 150 is
    // cut to 100 and the later 50 is ignored. Placements and chances are parallel lists, so both
    // must skip the duplicate.
    EXPECT_EQ(c.placements, (std::vector<AdPlacement>{AdPlacement::MenuNav, AdPlacement::AppResume}));
    EXPECT_EQ(c.chances, (std::vector<int32_t>{100, 0}));
    EXPECT_EQ(c.bannerPos, BannerPosition::Top);
    // The unknown name "nowhere" is dropped without losing the names around it.
    EXPECT_EQ(*c.bannerPlaces,
              (std::vector<BannerPlacement>{BannerPlacement::Menu, BannerPlacement::Solved}));
    EXPECT_EQ(c.rewardConfig->dailyBonus, 1);
    EXPECT_EQ(c.rewardConfig->timingBonus, 1000);
    EXPECT_EQ(c.rewardConfig->timingBonusShowTime, 1);
    EXPECT_EQ(c.rewardConfig->timingInterval, 30);

    AdsConfig middle = AdsUtils::ConfigFromResponse(
        R"({"interstitial_delay_onstart":2500,"banner_showing_config":{"id":["all_tabs"],"show":"middle"}})");
    // A reply without ad_module_active counts as switched off. An unknown banner position gives
    // None and no banner places, and the missing reward section falls back to the defaults.
    EXPECT_TRUE(middle.adsDisabled);
    EXPECT_EQ(middle.startInterval, 2);
    EXPECT_EQ(middle.bannerPos, BannerPosition::None);
    EXPECT_FALSE(middle.bannerPlaces);
    EXPECT_EQ(middle.rewardConfig->timingInterval, AdsUtils::DefaultRewardConfig().timingInterval);

    AdsConfig back = *AdsConfig::FromJson(AdsUtils::DefaultConfig().ToJson());
    EXPECT_EQ(back.ToJson(), AdsUtils::DefaultConfig().ToJson());
    // Pins the stored text exactly. Enums are saved as numbers, so reordering one, or renaming a
    // field, changes how settings already stored on a device are read; this check shows it.
    EXPECT_EQ(
        AdsUtils::DefaultConfig().ToJson(),
        R"({"adsDisabled":false,"placements":[1,3],"chances":[100,100],"startInterval":90,"bannerPos":1,)"
        R"("bannerPlaces":[1],"rewardConfig":{"dailyBonus":1,"timingBonus":2,"timingBonusShowTime":10,)"
        R"("timingInterval":300,"colorSelectedTime":0,"emptyHintsTime":0,"hintStreakTime":0,)"
        R"("hintStreakCheckerTime":0,"actionTimersEnabled":false},"appResumeFsBlockTime":0})");
}

// Only consent has been set up and Init has not run. Events must still be logged under their new
// names, such as "cached" as "loaded" and "show" as "impression".
TEST_F(AdsTest, PluginEventsBeforeTheCountersExistAreRoutedWithoutThem) {
    manager = std::make_unique<AdsManager>("");
    AdsManager::Instance()->ConsentProvider()->InitForConsent();
    for (const char* name : {"ad_rewarded_request", "ad_rewarded_cached", "ad_rewarded_show"})
        SendAdsEvent(name);
    EXPECT_EQ(LoggedNames(), (std::vector<std::string>{"ad_rewarded_request", "ad_rewarded_loaded",
                                                       "ad_rewarded_impression"}));
    AdsManager::Instance()->ConsentProvider()->GrantConsent();
    // The consent provider is the same object as the advert network, which the cast relies on. The
    // calls after it have no expectation of their own; they pass by getting through without
    // counters or a waiting callback.
    auto* network = dynamic_cast<IAds*>(AdsManager::Instance()->ConsentProvider());
    network->ShowRewardedVideo();
    AndroidBridge::SendMessage("TAdsManager", "ShouldReward", "");
    AndroidBridge::DeliverMessages();
}

TEST_F(AdsTest, AdEventsAreRoutedRenamedAndCountedByService) {
    StartAds();
    logged.clear();
    RewardEventData& counters = *AdsManager::Instance()->rewardInfo();
    // Starting the services already made requests, so the test compares with this starting value
    // and not with zero.
    const int requests = counters.ReqSession;
    std::vector<TAdsEventData> tracked;
    auto sub = AdReports::TrackAdEvent().Connect([&](const TAdsEventData& e) { tracked.push_back(e); });

    // Five events with different services and awkward parameters: more keys than values, a
    // repeated key, and an empty name. Three are expected in the log.
    SendAdsEvent("ad_rewarded_request", TAdsNetwork::kAttributionService);
    SendAdsEvent("ad_rewarded_request", TAdsNetwork::kAppAnalyticsService, {"a", "b"}, {"1"});
    SendAdsEvent("ad_banner_request");
    SendAdsEvent("ad_interstitial_request", "", {"k", "k"}, {"1", "2"});
    SendAdsEvent("");

    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0].name, "ad_rewarded_request");
    EXPECT_EQ(logged[0].destination, AdReports::Attribution);
    EXPECT_FALSE(logged[0].params);
    EXPECT_EQ(logged[1].destination, AdReports::AppAnalytics);
    // The event's own keys are not passed on; the counters take their place. Day and session
    // counts agree because this is the first session of the day.
    EXPECT_EQ(*logged[1].params,
              (std::map<std::string, std::string>{{"count_d", std::to_string(requests + 1)},
                                                  {"count_s", std::to_string(requests + 1)}}));
    EXPECT_EQ(logged[2].destination, AdReports::AppAnalytics);
    EXPECT_FALSE(logged[2].params);
    // Two rewarded requests were sent but the count rises by one: the copy for attribution is not
    // counted again.
    EXPECT_EQ(counters.ReqSession, requests + 1);
    EXPECT_EQ(tracked.size(), 4u);
}

TEST_F(AdsTest, DayCountersContinueOnTheSameDayAndStartAfreshOnAnother) {
    RewardEventData today = RewardEventData::LoadEventData();
    // Loading alone already writes the record, before any call to SaveEventData.
    EXPECT_TRUE(prefs->HasKey(RewardEventData::kPrefKey));
    today.IterateRequest();
    today.IterateImpression();
    today.SaveEventData();

    RewardEventData again = RewardEventData::LoadEventData();
    EXPECT_EQ(again.ReqDay, 1);
    EXPECT_EQ(again.ImpDay, 1);
    // Only the day counts are carried over; a newly loaded record starts its session counts at
    // zero.
    EXPECT_EQ(again.ReqSession, 0);

    // One full day moves the stored date by exactly one, and the day counts begin again at zero.
    clock->Advance(24LL * 3600 * 1000);
    RewardEventData tomorrow = RewardEventData::LoadEventData();
    EXPECT_EQ(tomorrow.ReqDay, 0);
    EXPECT_EQ(tomorrow.date, today.date + 1);

    // Unreadable stored text gives fresh counters, not an error.
    prefs->SetString(RewardEventData::kPrefKey, "garbage");
    EXPECT_EQ(RewardEventData::LoadEventData().ReqDay, 0);

    RewardConfig c = AdsUtils::DefaultRewardConfig();
    // Checks both sides of the limit: 9 is refused and 10 is the smallest interval accepted.
    c.timingInterval = 9;
    EXPECT_FALSE(c.IsValid());
    c.timingInterval = 10;
    EXPECT_TRUE(c.IsValid());
}

TEST_F(AdsTest, DependencyCheckAnswersOnTheMainThread) {
    const auto main = std::this_thread::get_id();
    std::optional<std::thread::id> answeredOn;
    services::AppAnalyticsSdk::CheckDependencies(
        [&](services::AppAnalyticsSdk::DependencyStatus) { answeredOn = std::this_thread::get_id(); });
    // Once the worker is done its answer can only be waiting in the queue, so the check below does
    // not pass merely because the worker was slow. The reset must leave that queued answer in
    // place for Drain.
    services::AppAnalyticsSdk::Reset(); // waits for the worker
    EXPECT_FALSE(answeredOn);
    services::MainThreadQueue::Drain();
    EXPECT_EQ(answeredOn, main);

    // The first drain after the call brings the answer, however late the worker ran: a start repeats.
    std::optional<services::AppAnalyticsSdk::DependencyStatus> status;
    services::AppAnalyticsSdk::CheckDependencies(
        [&](services::AppAnalyticsSdk::DependencyStatus answer) { status = answer; });
    services::MainThreadQueue::Drain();
    EXPECT_EQ(status, services::AppAnalyticsSdk::DependencyStatus::Available);
}

} // namespace
