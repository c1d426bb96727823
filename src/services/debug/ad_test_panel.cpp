/*
 * Walks through the ad start-up step by step: consent first, then the ad manager's parameters and
 * start, then loading a rewarded video. Start leads to OnConsentInitialized, directly or through a
 * subscription, and from there to FinalInit, with a pause in ShowDialog when a consent dialog is
 * due. Afterwards the panel's buttons call ShowRewared with their place.
 */
#include "services/debug/ad_test_panel.h"

#include "core/log.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "platform/device.h"
#include "services/ads/ads_manager.h"

namespace services {

// The label shows just the latest step and may be absent; the log gets each one.
void TarnolAdTest::Log(const std::string& text) {
    if (auto* label = _stepLabel.Get())
        label->SetText(text);
    core::Log::Info("{}", text);
}

void TarnolAdTest::Start() {
    started_ = true;
    Log("ADS_TEST::Start");
    Log("ADS_TEST::ConsentInit");
    IAdsManager* ads = AdsManager::Instance();
    IConsentProvider* consent = ads ? ads->ConsentProvider() : nullptr;
    if (!consent) {
        Log("ADS_TEST::NO AD MANAGER");
        return;
    }
    // The game's own start may have asked already, and the plug-in announces its start only once.
    if (consent->IsConsentInitialized()) {
        OnConsentInitialized();
        return;
    }
    // Connected before the call below, so an announcement made during InitForConsent is not
    // missed.
    consentSubscription_ = consent->ConsentInitialized().Connect([this] { OnConsentInitialized(); });
    consent->InitForConsent();
}

void TarnolAdTest::OnConsentInitialized() {
    Log("ADS_TEST::OnConsentInitialized");
    // Dropped so that a later announcement cannot run FinalInit again. When Start calls this
    // method directly, there is nothing to drop.
    consentSubscription_ = {};
    IAdsManager* ads = AdsManager::Instance();
    IConsentProvider* consent = ads ? ads->ConsentProvider() : nullptr;
    if (!consent || !consent->ShouldShowConsentDialog()) {
        FinalInit();
        return;
    }
    Log("ADS_TEST::ShouldShowConsentDialog");
    Run(ShowDialog());
}

// A coroutine: it gives control back for kDialogSeconds, which is 2, and then continues with
// FinalInit.
engine::Routine TarnolAdTest::ShowDialog() {
    Log("ADS_TEST::ShowDialog");
    co_await engine::Seconds(kDialogSeconds);
    FinalInit();
}

void TarnolAdTest::FinalInit() {
    Log("ADS_TEST::FinalInit");
    // The device answers the identifier question at once; the panel takes the answer as it comes.
    _advertisingId = platform::Device::AdvertisingIdentifier();
    _isTrackingEnabled = true;
    Log("ADS_TEST::RequestAdvertisingIdentifierAsync");
    IAdsManager* ads = AdsManager::Instance();
    if (!ads)
        return;
    ads->SetParams(_advertisingId, _isTrackingEnabled ? 1 : 0);
    Log("ADS_TEST::LoadGame::INIT WITH: " + _advertisingId +
        " trackingEnabled: " + (_isTrackingEnabled ? "True" : "False"));
    ads->Init();
    // Followed before the load is requested, so the completion handler is in place before a video
    // can be shown from here.
    Follow(ads->RewardedVideoComplete(), [this] { OnRewardedCompleted(); });
    Log("ADS_TEST::LoadRewarded");
    ads->LoadRewardedVideo();
}

void TarnolAdTest::ShowRewared(const std::string& from) {
    IAdsManager* ads = AdsManager::Instance();
    if (ads && ads->HasRewardedVideo()) {
        Log("ADS_TEST::ShowRewared: " + from);
        ads->ShowRewardedVideo();
    } else {
        Log("ADS_TEST::NOT LOADED: " + from);
    }
    _rewardedPlace = from;
}

// Empties the place again, so RewardedPlace() holds a value only between a button press and the
// next completion.
void TarnolAdTest::OnRewardedCompleted() {
    Log("ADS_TEST::OnRewardedCompleted");
    _rewardedPlace.reset();
}

// Looks for the button on its own object and the panel on the objects above. If either is missing,
// the click stays unconnected and the error gives the object's path.
void TarnolAdTestButton::Start() {
    auto* button = GetComponent<engine::Button>();
    auto* panel = GetObject().GetComponentInParent<TarnolAdTest>();
    if (!button || !panel) {
        core::Log::Error("TarnolAdTestButton on \"{}\" needs a button and a panel above it",
                         GetObject().Path());
        return;
    }
    // The click handler can outlive the panel, so it keeps a Ref and checks it at each click
    // instead of holding the raw pointer.
    engine::Ref<TarnolAdTest> target(panel);
    Follow(button->OnClick, [this, target] {
        if (TarnolAdTest* test = target.Get())
            test->ShowRewared(place);
    });
}

} // namespace services
