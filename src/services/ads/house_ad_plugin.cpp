/*
 * Plays rewarded videos inside the game in answer to the ad calls that arrive through the Android
 * bridge. The bridge classes hold no state: they turn method names into calls on the one shared
 * HouseAdPlugin, which reports back by messages to TAdsManager::kObjectName. A video is first
 * requested, then ready, then showing, and its end schedules the next. Update drives this by the
 * clock, so without regular calls to it no video becomes ready and none is rewarded.
 */
#include "services/ads/house_ad_plugin.h"

#include "core/clock.h"
#include "core/json.h"
#include "core/log.h"
#include "core/numeric.h"
#include "services/ads/tads_bridge.h"
#include "services/android_bridge.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace {

const std::string kNetworkName = "house";

int64_t Now() { return core::Clock::Current().NowMs(); }

} // namespace

/// The plug-in object that instance calls reach.
class HousePluginObject final : public services::AndroidObject {
public:
    services::AndroidValue Call(const std::string& method, const services::AndroidArgs& args) override {
        auto& plugin = HouseAdPlugin::Instance();
        // A call with too few arguments reads the absent ones as a default value instead of
        // running past the end of the list.
        auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : services::AndroidValue{}; };
        if (method == "TAdsVelmorInitialize")
            plugin.Initialize();
        else if (method == "TAdsInitializeConfig")
            plugin.InitializeConfig(std::holds_alternative<std::string>(arg(0)));
        else if (method == "ShowRewarded")
            plugin.ShowRewarded();
        else if (method == "GrantConsent")
            plugin.consentGranted_ = true;
        else if (method == "Enable")
            plugin.enabled_ = services::AndroidBool(arg(0), true);
        else if (method == "isGDPRApplicable")
            return int32_t{1};
        else if (method == "GetConnectionType")
            return kNetworkName;
        else if (method == "setBannerPosition" || method == "BannerShow" || method == "BannerHide" ||
                 method == "ShowInterstitial")
            // The house plug-in has neither banners nor full-screen adverts; the calls are noted only.
            core::Log::Info("[house ads] {}", method);
        else
            throw services::AndroidError("no method " + method);
        return {};
    }
};

/// The static class of the plug-in.
class HouseTAdsClass final : public services::AndroidClass {
public:
    services::AndroidValue CallStatic(const std::string& method, const services::AndroidArgs&) override {
        auto& plugin = HouseAdPlugin::Instance();
        if (method == "isRewardedReady")
            return plugin.IsRewardedReady();
        if (method == "rewardedNeed") {
            plugin.RewardedNeed();
            return {};
        }
        if (method == "isNeedShowConsent")
            return !plugin.consentGranted_;
        if (method == "isInterstitialReady")
            return false;
        if (method == "setLog")
            return {};
        throw services::AndroidError("no static method " + method);
    }
};

namespace {

/// The plug-in's entry class, whose one static call hands out the plug-in object.
class HousePluginClass final : public services::AndroidClass {
public:
    services::AndroidValue CallStatic(const std::string& method, const services::AndroidArgs&) override {
        if (method != "getInstance")
            throw services::AndroidError("no static method " + method);
        // Each getInstance call hands out this same object; it keeps no state of its own, so Reset
        // need not replace it.
        static auto object = std::make_shared<HousePluginObject>();
        return services::AndroidObjectPtr(object);
    }
};

} // namespace

HouseAdPlugin& HouseAdPlugin::Instance() {
    static HouseAdPlugin plugin;
    return plugin;
}

void HouseAdPlugin::Register() {
    services::AndroidBridge::RegisterClass(TAdsAndroid::helperClassName,
                                           std::make_shared<HousePluginClass>());
    services::AndroidBridge::RegisterClass(TAdsAndroid::tAdsClassName, std::make_shared<HouseTAdsClass>());
}

// Assigns over the singleton instead of replacing it, so references to it stay valid and the
// registered bridge classes see the fresh state.
void HouseAdPlugin::Reset() { Instance() = HouseAdPlugin{}; }

void HouseAdPlugin::Initialize() { started_ = true; }

void HouseAdPlugin::InitializeConfig(bool hasConfig) {
    core::Log::Info("[house ads] configuration {}", hasConfig ? "received" : "absent");
    // The plug-in needs no configuration to start; it reports its start on the first call either way.
    if (sdkReported_)
        return;
    // Set before the message goes out, so a further call, even one made while it is being handled,
    // sends no second SdkInitialized.
    sdkReported_ = true;
    core::Json data = {{"privacyPolicyUrl", ""}, {"vendorListUrl", ""}};
    services::AndroidBridge::SendMessage(TAdsManager::kObjectName, "SdkInitialized", core::WriteJson(data));
}

void HouseAdPlugin::RewardedNeed() {
    if (wanted_)
        return;
    // Only the first request counts; from then on Finish schedules each following video. The due
    // time is now, so the next Update can make the video ready.
    wanted_ = true;
    SendEvent("ad_rewarded_request");
    nextReadyAt_ = Now();
}

void HouseAdPlugin::ShowRewarded() {
    if (!IsRewardedReady()) {
        core::Log::Warning("[house ads] no video ready");
        return;
    }
    ready_ = false;
    showing_ = true;
    shownAt_ = Now();
    SendEvent("ad_rewarded_show");
    if (card_)
        card_->Open(core::SaturatingCast<int>(kVideoMs / 1000.0));
}

void HouseAdPlugin::Update() {
    if (showing_) {
        const int64_t seen = Now() - shownAt_;
        if (seen >= kVideoMs) {
            Finish(true);
        } else if (card_) {
            // Rounded up, so an open card is not told 0: with 1200 ms seen, 3.8 seconds are left,
            // the card gets 4 and the fraction is 0.24.
            const double left = static_cast<double>(kVideoMs - seen) / 1000.0;
            card_->Countdown(core::SaturatingCast<int>(std::ceil(left)),
                             static_cast<float>(static_cast<double>(seen) / kVideoMs));
        }
    }
    // A video finished just above is not followed at once, since Finish has moved the due time 60
    // seconds on. A negative due time means that nothing is scheduled, as before the first
    // RewardedNeed.
    if (!showing_ && !ready_ && nextReadyAt_ >= 0 && Now() >= nextReadyAt_) {
        ready_ = true;
        nextReadyAt_ = -1;
        SendEvent("ad_rewarded_cached");
    }
}

void HouseAdPlugin::CloseCard() {
    if (showing_)
        Finish(false);
}

void HouseAdPlugin::Finish(bool watched) {
    // Cleared before the card closes, so a CloseCard call made from within Close finds no running
    // video and cannot finish it twice.
    showing_ = false;
    if (card_)
        card_->Close();
    if (watched) {
        SendEvent("ad_rewarded_impression");
        SendEvent("ad_rewarded_shouldreward");
        services::AndroidBridge::SendMessage(TAdsManager::kObjectName, "ShouldReward", "");
    } else {
        SendEvent("ad_rewarded_closed");
    }
    SendEvent("ad_rewarded_request");
    // The wait runs from the end of the video, watched or not: after an end at 100000 ms the next
    // is ready at 160000 ms at the earliest.
    nextReadyAt_ = Now() + kNextVideoMs;
}

void HouseAdPlugin::SendEvent(const std::string& name) {
    core::Json event = {{"eventName", name},
                        {"service", ""},
                        {"eventKeys", core::Json::array({"network"})},
                        {"eventVals", core::Json::array({kNetworkName})}};
    services::AndroidBridge::SendMessage(TAdsManager::kObjectName, "AdsEvent", core::WriteJson(event));
}
