/*
 * Drives the plug-in bridge for the ad manager and the consent step, and turns the plug-in's
 * events into analytics reports. Initialize and InitForConsent both go through InternalInit, which
 * connects to the bridge's signals once and then starts the plug-in. OnAdsEvent passes each named
 * event on as it came, then adds the remembered placement, the banner position or the rewarded
 * counters, renames it and sends it out with a destination. The counters belong to the ad manager
 * and may not exist yet.
 */
#include "services/ads/tads_network.h"

#include "core/log.h"
#include "services/ads/ads_manager.h"

#include <algorithm>
#include <cctype>

core::Signal<const TAdsEventData&>& AdReports::TrackAdEvent() {
    static core::Signal<const TAdsEventData&> event;
    return event;
}

core::Signal<const std::string&, const AdReports::Params&, int>& AdReports::AdsEventLog() {
    static core::Signal<const std::string&, const Params&, int> event;
    return event;
}

core::Signal<const std::string&>& AdReports::Event() {
    static core::Signal<const std::string&> event;
    return event;
}

core::Signal<const std::string&, int>& AdReports::EventAcc() {
    static core::Signal<const std::string&, int> event;
    return event;
}

void AdReports::Reset() {
    TrackAdEvent().Clear();
    AdsEventLog().Clear();
    Event().Clear();
    EventAcc().Clear();
}

void TAdsNetwork::InternalInit() {
    // Connecting twice would handle every event and every reward twice.
    if (inted_)
        return;
    inted_ = true;
    TAdsManager::RewardedCompleted().Connect(subscriptions_, [this] { OnRewardCompleted(); });
    TAdsManager::Initialized().Connect(subscriptions_,
                                       [this](const TAdsInitData& data) { OnInitialized(data); });
    TAdsManager::AdsEventReceived().Connect(subscriptions_,
                                            [this](const TAdsEventData* data) { OnAdsEvent(data); });
    // Started last, so that an announcement made during the start already finds its listeners.
    TAdsAndroid::InitializeSdk();
}

// An empty cfg is passed on as an empty text; only the log calls it "null". A failure is logged
// and goes no further.
void TAdsNetwork::Initialize(const std::string& cfg) {
    InternalInit();
    try {
        TAdsAndroid::InitializeConfig(cfg, cfgRootKey);
        WYLogger::vCore("TAds init with cfg: " + (cfg.empty() ? std::string("null") : cfg));
    } catch (const std::exception& e) {
        WYLogger::vCore(std::string("TAds fail to set adUnits. ") + e.what());
    }
}

void TAdsNetwork::SetBannerPosition(BannerPosition position) {
    // Remembered for the banner_position of later ad_banner_impression events.
    bannerPosition_ = position;
    TAdsAndroid::SetBannerPosition(position);
}

void TAdsNetwork::ShowBanner() {
    TAdsAndroid::ShowBanner();
    WYLogger::vAds("show banner inv");
}

void TAdsNetwork::HideBanner() {
    TAdsAndroid::HideBanner();
    WYLogger::vAds("hide banner inv");
}

void TAdsNetwork::ShowInterstitial(AdPlacement placement) {
    // Stored before the show so that events caused by it find the placement. It stays until the
    // next show, so a later click reports it too.
    fsAdPlacement_ = AdsUtils::AdPlacementToString(placement);
    TAdsAndroid::ShowInterstitial();
    WYLogger::vAds("fs show inv");
}

// Moves no counter: requests are counted when the plug-in reports ad_rewarded_request.
void TAdsNetwork::RequestRewardedVideo() {
    TAdsAndroid::LoadRewarded();
    WYLogger::vAds("start reward request");
}

void TAdsNetwork::ShowRewardedVideo() {
    WYLogger::vAds("show rewarded");
    // The counters belong to the ad manager and exist only from its SetParams on.
    if (auto* manager = AdsManager::Instance(); manager && manager->rewardInfo())
        manager->rewardInfo()->IterateImpression();
    // Shown only after the impression is counted, because the ad_rewarded_show event reads ImpDay
    // and ImpSession without moving them.
    TAdsAndroid::ShowRewarded();
}

void TAdsNetwork::InitForConsent() {
    InternalInit();
    // Ads are switched off before the configuration call, which goes out here with both texts
    // absent.
    TAdsAndroid::Enable(false);
    TAdsAndroid::InitializeConfig(std::nullopt, std::nullopt);
}

// The plug-in's number has three readings: 0 is unknown and gives nothing, 1 gives true, -1 gives
// false.
std::optional<bool> TAdsNetwork::IsGDPRApplicable() const {
    int32_t answer = TAdsAndroid::IsGDPRApplicable();
    if (answer == 0)
        return std::nullopt;
    return answer > 0;
}

void TAdsNetwork::OnInitialized(const TAdsInitData& data) {
    policyUrl_ = data.privacyPolicyUrl;
    vendorsUrl_ = data.vendorListUrl;
    consentKnown_ = true;
    // Raised last, so a listener can already read the addresses and IsConsentInitialized.
    consentInitialized_.Raise();
}

// Apply it once per event. Some results are themselves names in the table: ad_rewarded_show
// becomes ad_rewarded_impression, which a second pass would turn into
// ad_rewarded_impression_callback.
std::string TAdsNetwork::RenameEvent(const std::string& name) {
    static const std::pair<const char*, const char*> renames[] = {
        {"ad_interstitial_impression", "ad_interstitial_impression_callback"},
        {"ad_rewarded_show", "ad_rewarded_impression"},
        {"ad_interstitial_cached", "ad_interstitial_loaded"},
        {"ad_interstitial_show", "ad_interstitial_impression"},
        {"ad_rewarded_cached", "ad_rewarded_loaded"},
        {"ad_rewarded_impression", "ad_rewarded_impression_callback"},
        {"ad_rewarded_shouldreward", "ad_rewarded_finished"},
        {"ad_banner_cached", "ad_banner_loaded"},
    };
    for (const auto& [from, to] : renames)
        if (name == from)
            return to;
    return name;
}

void TAdsNetwork::OnAdsEvent(const TAdsEventData* data) {
    if (!data)
        return;
    core::Log::Info("[ADS] OnAdsEvent: {} ({})", data->eventName, data->service);
    // Comes before the filter below, so ad_banner_request reaches these listeners but not
    // AdsEventLog.
    AdReports::TrackAdEvent().Raise(*data);
    if (data->eventName == "ad_banner_request")
        return;
    WYLogger::vCore("OnAdsEvent service: " + (data->service.empty() ? std::string("null") : data->service));
    AdReports::Params params = EventDataToDictionary(*data);
    // An event without a service goes to all, one of the attribution service to that service
    // alone, and any other name to app analytics.
    int destination = AdReports::All;
    if (!data->service.empty())
        destination = data->service == kAttributionService ? AdReports::Attribution : AdReports::AppAnalytics;

    std::string name = data->eventName;
    if (destination != AdReports::Attribution) {
        IAdsManager* manager = AdsManager::Instance();
        RewardEventData* counters = manager ? manager->rewardInfo() : nullptr;
        // Makes the dictionary when the event brought none, and replaces a value the plug-in sent
        // under the same key.
        auto set = [&params](const std::string& key, const std::string& value) {
            if (!params)
                params.emplace();
            (*params)[key] = value;
        };
        // Names the events whose branches below use counters. A new branch that reads them has to
        // be added here, or it could dereference null.
        auto counted =
            name == "ad_rewarded_show" || name == "ad_rewarded_cached" || name == "ad_rewarded_request";
        if (counted && !counters) {
            // An event can come before the counters exist; it goes on without them.
            WYLogger::vCore("no rewarded counters yet for " + name);
        } else if (name == "ad_interstitial_click" || name == "ad_interstitial_show") {
            set("placement", fsAdPlacement_);
        } else if (name == "ad_rewarded_show") {
            set("place", counters->place == RewardEventData::Place::Magic ? "magic" : "hint");
            set("count_d", std::to_string(counters->ImpDay));
            set("count_s", std::to_string(counters->ImpSession));
        } else if (name == "ad_interstitial_request") {
            // Narrows the destination even when the event named no service and would have gone to
            // all.
            destination = AdReports::AppAnalytics;
        } else if (name == "ad_rewarded_cached") {
            // Moved before it is read, so the reported numbers include this load; the request
            // branch below does the same.
            counters->IterateLoaded();
            set("count_d", std::to_string(counters->LoadedDay));
            set("count_s", std::to_string(counters->LoadedSession));
        } else if (name == "ad_banner_impression") {
            set("banner_shown_type", manager && manager->IsTabletAdUnit() ? "tablet" : "phone");
            set("banner_position", bannerPosition_ == BannerPosition::Bottom ? "bottom" : "top");
        } else if (name == "ad_rewarded_request") {
            counters->IterateRequest();
            set("count_d", std::to_string(counters->ReqDay));
            set("count_s", std::to_string(counters->ReqSession));
        }
        // Renamed only now, since the branches above compare the plug-in's own names.
        name = RenameEvent(name);
    }
    AdReports::AdsEventLog().Raise(name, params, destination);
}
