/*
 * Checks the bridge between device-side code and the services: reading the locale, passing on
 * named messages, and turning event data into parameters. Messages may be sent from any thread,
 * but they wait until DeliverMessages runs and then reach the live ads receiver. The registrations
 * and events are static, so the fixture resets them after each test.
 */
#include "loopback.h"
#include "services/ads/tads_bridge.h"
#include "services/analytics/requests.h"

#include <cstdlib>

namespace {

using services::AndroidBridge;

class AndroidBridgeTest : public services_test::ServicesTest {
protected:
    void TearDown() override {
        TAdsAndroid::Reset();
        TAdsManager::ResetEvents();
        ServicesTest::TearDown();
    }
};

TEST_F(AndroidBridgeTest, LocaleComesFromTheDeviceClassOrIsUnknown) {
    EXPECT_EQ(TARNOL::Locale::GetLocaleCode(), "unknown");
    AndroidBridge::RegisterDeviceClasses();
    // The text is copied because a later setenv may invalidate the pointer from getenv.
    const char* saved = std::getenv("LC_ALL");
    std::string before = saved ? saved : "";
    struct Case {
        const char* env;
        const char* code;
    };
    // A language without a country keeps the separator, so "fr" gives "fr_".
    for (const Case& c : {Case{"de_AT.UTF-8", "de_AT"}, Case{"fr", "fr_"}}) {
        ::setenv("LC_ALL", c.env, 1);
        EXPECT_EQ(TARNOL::Locale::GetLocaleCode(), c.code);
    }
    if (saved)
        ::setenv("LC_ALL", before.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
}

TEST_F(AndroidBridgeTest, MessagesReachTheOneLiveReceiverOnTheDeliveringThread) {
    TAdsBase::InitManager();
    TAdsManager second; // a second receiver stays inert
    EXPECT_FALSE(second.IsLive());
    int rewards = 0;
    std::vector<std::string> names;
    auto r = TAdsManager::RewardedCompleted().Connect([&] { ++rewards; });
    auto e = TAdsManager::AdsEventReceived().Connect(
        [&](const TAdsEventData* data) { names.push_back(data ? data->eventName : "<none>"); });

    std::thread plugin([] {
        AndroidBridge::SendMessage("TAdsManager", "ShouldReward", "");
        AndroidBridge::SendMessage("TAdsManager", "AdsEvent", R"({"eventName":"ad_rewarded_cached"})");
        AndroidBridge::SendMessage("TAdsManager", "AdsEvent", R"({"service":"x"})");
        AndroidBridge::SendMessage("TAdsManager", "AdsEvent", "not json");
        AndroidBridge::SendMessage("Nobody", "ShouldReward", "");
    });
    // After the join all five messages are in, so a count of 0 proves that sending calls no
    // handler.
    plugin.join();
    EXPECT_EQ(rewards, 0);
    AndroidBridge::DeliverMessages();
    EXPECT_EQ(rewards, 1);
    // Three AdsEvent messages give two calls: one with its name and one with null data; the
    // remaining one is dropped.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_rewarded_cached", "<none>"}));
}

TEST(AdEventData, ParametersNeedMatchingDistinctKeys) {
    struct Case {
        std::vector<std::string> keys, vals;
        bool hasParams;
    };
    // Parameters need equally long, non-empty lists without a repeated key.
    for (const Case& c : {Case{{"a", "b"}, {"1", "2"}, true}, Case{{"a", "b"}, {"1"}, false},
                          Case{{}, {}, false}, Case{{"a", "a"}, {"1", "2"}, false}}) {
        TAdsEventData data{"ev", "", c.keys, c.vals};
        EXPECT_EQ(EventDataToDictionary(data).has_value(), c.hasParams);
    }
}

} // namespace
