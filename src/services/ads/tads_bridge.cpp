/*
 * Carries the game's calls to the ad plug-in's two classes and turns the plug-in's text messages
 * back into signals. TAdsAndroid keeps the helper object and the class handle in one shared state;
 * until a start has filled it, calls are dropped or answered with a default. Messages come back to
 * the one live TAdsManager by method name, which parses their JSON and raises static signals or
 * passes ad revenue on. Either bridge makes that receiver on its first use, and Reset drops the
 * state and the receiver together.
 */
#include "services/ads/tads_bridge.h"

#include "core/json.h"
#include "core/log.h"
#include "services/sdk_sinks.h"

#include <nlohmann/json.hpp>

namespace {

using services::AndroidBridge;
using services::AndroidValue;

// The two handles are checked apart, because a start can succeed with tAdsHelper null and still
// set inited.
struct BridgeState {
    services::AndroidObjectPtr tAdsHelper;
    std::shared_ptr<services::AndroidClass> tAds;
    bool inited = false;
    bool managerMade = false;
};

BridgeState& Bridge() {
    static BridgeState state;
    return state;
}

// Owns the manager that the bridge makes. It need not be the live receiver: if another TAdsManager
// was constructed earlier, this one is inert.
std::unique_ptr<TAdsManager>& OwnedManager() {
    static std::unique_ptr<TAdsManager> manager;
    return manager;
}

// Not owning. The first live manager sets it and the same manager's destructor clears it.
TAdsManager* g_receiver = nullptr;

// A value of another type counts as missing: a "service" of 5 gives an empty text, not "5".
std::string TextField(const core::Json& record, const char* key) {
    auto found = record.find(key);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string{};
}

std::vector<std::string> TextList(const core::Json& record, const char* key) {
    std::vector<std::string> list;
    auto found = record.find(key);
    if (found == record.end() || !found->is_array())
        return list;
    // Items that are no strings are kept as their JSON text, so positions still match between keys
    // and values: ["a", 3] gives "a" and "3".
    for (const auto& item : *found)
        list.push_back(item.is_string() ? item.get<std::string>() : core::WriteJson(item));
    return list;
}

/// Reads a message as a plain record: a missing key leaves its field empty, a text that is no object fails.
core::Json ReadRecord(const std::string& text) {
    core::Json record = core::ReadJson(text);
    if (!record.is_object())
        throw std::runtime_error("not a JSON object");
    return record;
}

} // namespace

void WYLogger::vAds(const std::string& text) { core::Log::Info("[ADS] {}", text); }
void WYLogger::vCore(const std::string& text) { core::Log::Info("[ADS] CORE: {}", text); }

// Pairs the lists by position: keys a, b with values 1, 2 give a=1, b=2. Keys a, b with the single
// value 1 give nothing.
std::optional<std::map<std::string, std::string>> EventDataToDictionary(const TAdsEventData& data) {
    const auto& [eventName, service, eventKeys, eventVals] = data;
    if (eventKeys.empty() || eventVals.empty() || eventKeys.size() != eventVals.size())
        return std::nullopt;
    std::map<std::string, std::string> params;
    for (std::size_t i = 0; i < eventKeys.size(); ++i) {
        // emplace refuses a key that is already there. The whole dictionary is then given up
        // instead of choosing between two values, and the caller goes on without parameters.
        if (!params.emplace(eventKeys[i], eventVals[i]).second) {
            WYLogger::vCore("failed to convert event " + eventName + " msg:" + "repeated key " +
                            eventKeys[i]);
            return std::nullopt;
        }
    }
    return params;
}

void TAdsBase::InitManager() {
    if (!OwnedManager())
        OwnedManager() = std::make_unique<TAdsManager>();
}

void TAdsEditor::InitializeConfig(const std::optional<std::string>&, const std::optional<std::string>&) {
    Ensure();
    if (TAdsManager* receiver = TAdsManager::Instance())
        receiver->FakeInit();
}

void TAdsAndroid::EnsureManager() {
    if (!Bridge().managerMade) {
        Bridge().managerMade = true;
        InitManager();
    }
}

bool TAdsAndroid::IsInited() { return Bridge().inited; }

// Both parts go together: with managerMade still set, EnsureManager would not make a new receiver
// after the old one is destroyed.
void TAdsAndroid::Reset() {
    Bridge() = BridgeState{};
    OwnedManager().reset();
}

void TAdsAndroid::InitializeSdk() {
    EnsureManager();
    auto& bridge = Bridge();
    // A start that succeeded is not repeated. One that threw leaves inited false, so a later call
    // tries again.
    if (bridge.inited)
        return;
    try {
        bridge.tAdsHelper =
            services::AndroidHandle(AndroidBridge::CallStatic(helperClassName, "getInstance"));
        // A missing helper does not fail the start: calls through the class handle still work,
        // while those through Instance are dropped.
        if (!bridge.tAdsHelper)
            WYLogger::vCore("plug is null");
        else
            bridge.tAdsHelper->Call("TAdsVelmorInitialize", {AndroidBridge::CurrentActivity()});
        bridge.tAds = AndroidBridge::FindClass(tAdsClassName);
        // Set only after both lookups, so an exception from either leaves the bridge marked as not
        // started.
        bridge.inited = true;
    } catch (const std::exception& e) {
        bridge.inited = false;
        WYLogger::vCore(std::string("TAdsAndroid InitializeSdk ex. ") + e.what());
    }
}

void TAdsAndroid::Instance(const std::string& method, const services::AndroidArgs& args) {
    EnsureManager();
    if (Bridge().inited && Bridge().tAdsHelper)
        Bridge().tAdsHelper->Call(method, args);
}

AndroidValue TAdsAndroid::Static(const std::string& method) {
    EnsureManager();
    // The empty value makes the readers fall back to their own default, so HasInterstitial and
    // HasRewarded answer false before the start.
    if (!Bridge().inited || !Bridge().tAds)
        return {};
    return Bridge().tAds->CallStatic(method, {});
}

void TAdsAndroid::InitializeConfig(const std::optional<std::string>& cfg,
                                   const std::optional<std::string>& key) {
    // An absent text goes out as std::monostate, which keeps it distinct from a text that is
    // present but empty.
    auto value = [](const std::optional<std::string>& text) -> AndroidValue {
        if (text)
            return *text;
        return std::monostate{};
    };
    Instance("TAdsInitializeConfig", {value(cfg), value(key)});
}

// The plug-in's numbers differ from the enum's: Bottom is 1 here and goes out as 0, Top is 2 and
// goes out as 1. A plain cast would be wrong. None sends nothing.
void TAdsAndroid::SetBannerPosition(BannerPosition position) {
    if (position == BannerPosition::Bottom)
        Instance("setBannerPosition", {int32_t{0}});
    else if (position == BannerPosition::Top)
        Instance("setBannerPosition", {int32_t{1}});
}

void TAdsAndroid::ShowBanner() { Instance("BannerShow"); }
void TAdsAndroid::HideBanner() { Instance("BannerHide"); }
bool TAdsAndroid::HasInterstitial() { return services::AndroidBool(Static("isInterstitialReady"), false); }
void TAdsAndroid::ShowInterstitial() { Instance("ShowInterstitial"); }

// Goes through the class handle, not the helper, and ignores the result.
void TAdsAndroid::LoadRewarded() { Static("rewardedNeed"); }
bool TAdsAndroid::HasRewarded() { return services::AndroidBool(Static("isRewardedReady"), false); }
void TAdsAndroid::ShowRewarded() { Instance("ShowRewarded"); }
void TAdsAndroid::GrantConsent() { Instance("GrantConsent"); }

bool TAdsAndroid::ShouldShowConsentDialog() {
    EnsureManager();
    if (!Bridge().inited || !Bridge().tAds)
        return true;
    return services::AndroidBool(Bridge().tAds->CallStatic("isNeedShowConsent", {}), true);
}

// Answers 1 before the start and as the fallback for the plug-in's own answer; TAdsNetwork reads
// any positive number as yes.
int32_t TAdsAndroid::IsGDPRApplicable() {
    EnsureManager();
    if (!Bridge().inited || !Bridge().tAdsHelper)
        return 1;
    return services::AndroidInt(Bridge().tAdsHelper->Call("isGDPRApplicable", {}), 1);
}

void TAdsAndroid::Enable(bool isEnabled) { Instance("Enable", {isEnabled}); }
void TAdsAndroid::DisableAds() { Instance("Enable", {false}); }

void TAdsAndroid::SetTestMode() {
    EnsureManager();
    if (Bridge().inited && Bridge().tAds)
        Bridge().tAds->CallStatic("setLog", {true});
}

std::string TAdsAndroid::GetConnectionType() {
    EnsureManager();
    // Asks only for the helper, not for inited, so it can still answer when the start failed after
    // the helper was obtained.
    if (!Bridge().tAdsHelper)
        return "unknown";
    return services::AndroidText(Bridge().tAdsHelper->Call("GetConnectionType", {}));
}

TAdsManager::TAdsManager() {
    if (g_receiver)
        return;
    g_receiver = this;
    // The registered callback holds a bare this, so the destructor has to remove it before the
    // object goes.
    AndroidBridge::RegisterReceiver(
        kObjectName, [this](const std::string& method, const std::string& text) { Receive(method, text); });
}

TAdsManager::~TAdsManager() {
    // An inert manager must leave the live one's registration alone.
    if (g_receiver != this)
        return;
    g_receiver = nullptr;
    AndroidBridge::RemoveReceiver(kObjectName);
}

TAdsManager* TAdsManager::Instance() { return g_receiver; }

void TAdsManager::Receive(const std::string& method, const std::string& text) {
    if (method == "SdkInitialized")
        SdkInitialized(text);
    else if (method == "AdsEvent")
        AdsEvent(text);
    else if (method == "ShouldReward")
        ShouldReward(text);
    else if (method == "AdsRevenueImpression")
        AdsRevenueImpression(text);
    else
        core::Log::Error("TAdsManager has no method {}", method);
}

void TAdsManager::FakeInit() { Initialized().Raise(TAdsInitData{}); }

void TAdsManager::SdkInitialized(const std::string& text) {
    WYLogger::vAds("TAdsManager SdkInitialized received");
    TAdsInitData data;
    try {
        core::Json record = ReadRecord(text);
        data.privacyPolicyUrl = TextField(record, "privacyPolicyUrl");
        data.vendorListUrl = TextField(record, "vendorListUrl");
    } catch (const std::exception& e) {
        core::Log::Error("TAdsManager SdkInitialized: {}", e.what());
        // Leaves before the signal, so a text that cannot be read never counts as a start. Missing
        // addresses do not prevent one.
        return;
    }
    Initialized().Raise(data);
}

void TAdsManager::AdsEvent(const std::string& text) {
    TAdsEventData data;
    try {
        core::Json record = ReadRecord(text);
        data.eventName = TextField(record, "eventName");
        data.service = TextField(record, "service");
        data.eventKeys = TextList(record, "eventKeys");
        data.eventVals = TextList(record, "eventVals");
    } catch (const std::exception& e) {
        core::Log::Error("TAdsManager AdsEvent: {}", e.what());
        return;
    }
    // The pointer leads to a local record and is valid only during the raise; a listener that
    // needs the data later has to copy it.
    AdsEventReceived().Raise(data.eventName.empty() ? nullptr : &data);
}

// The message text is ignored: its arrival alone means that the reward is due.
void TAdsManager::ShouldReward(const std::string&) {
    WYLogger::vAds("TAdsManager ShouldReward received");
    RewardedCompleted().Raise();
}

void TAdsManager::AdsRevenueImpression(const std::string& text) {
    if (text.empty()) {
        WYLogger::vCore("TAdsManager revenue callback is empty");
        return;
    }
    WYLogger::vCore("TAdsManager revenue callback: " + text);
    services::AttributionSdk::TrackAdRevenue(services::AttributionSdk::kMediationSource, text);
}

// Made at first use and independent of any manager, so listeners can connect before the receiver
// exists and stay connected when it is replaced.
core::Signal<const TAdsEventData*>& TAdsManager::AdsEventReceived() {
    static core::Signal<const TAdsEventData*> event;
    return event;
}

core::Signal<>& TAdsManager::RewardedCompleted() {
    static core::Signal<> event;
    return event;
}

core::Signal<const TAdsInitData&>& TAdsManager::Initialized() {
    static core::Signal<const TAdsInitData&> event;
    return event;
}

void TAdsManager::ResetEvents() {
    AdsEventReceived().Clear();
    RewardedCompleted().Clear();
    Initialized().Clear();
}
