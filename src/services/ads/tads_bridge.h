#pragma once

#include "core/signal.h"
#include "services/android_bridge.h"
#include "state/statistics.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The static logger of the ad layer.
class WYLogger {
public:
    static void vAds(const std::string& text);
    static void vCore(const std::string& text);
};

enum class BannerPosition : int32_t { None = 0, Bottom = 1, Top = 2 };

/// The parameters of an ad event by name, or nothing when the two lists are missing, empty or of different
/// lengths. The event record itself is the one the game's event fan-out takes, so both layers share it.
std::optional<std::map<std::string, std::string>> EventDataToDictionary(const TAdsEventData& data);

/// What the plug-in reports once it has started.
struct TAdsInitData {
    std::string privacyPolicyUrl;
    std::string vendorListUrl;
};

/// Base of the static bridges to the ad plug-in.
class TAdsBase {
public:
    /// Creates the receiver of the plug-in's messages.
    static void InitManager();
};

/// The static bridge to the ad plug-in's two classes.
class TAdsAndroid : public TAdsBase {
public:
    static inline const std::string helperClassName = "com.tarnol.tadsproxy.TAdsVelmorPlugin";
    static inline const std::string tAdsClassName = "com.tarnol.tads.TAdsObject";

    static void InitializeSdk();
    /// Either text may be absent.
    static void InitializeConfig(const std::optional<std::string>& cfg,
                                 const std::optional<std::string>& key);
    static void SetBannerPosition(BannerPosition position);
    static void ShowBanner();
    static void HideBanner();
    static bool HasInterstitial();
    static void ShowInterstitial();
    static void LoadRewarded();
    static bool HasRewarded();
    static void ShowRewarded();
    static void GrantConsent();
    static bool ShouldShowConsentDialog();
    static int32_t IsGDPRApplicable();
    static void Enable(bool isEnabled);
    static void DisableAds();
    static void SetTestMode();
    static std::string GetConnectionType();

    static bool IsInited();
    /// Forgets the started bridge and its receiver (between tests).
    static void Reset();

private:
    static void EnsureManager();
    static void Instance(const std::string& method, const services::AndroidArgs& args = {});
    static services::AndroidValue Static(const std::string& method);
};

class TAds : public TAdsAndroid {};

/// The bridge's stand-in where there is no plug-in at all: every call is answered at once and nothing shows;
/// a video always counts as ready and the configuration starts the receiver with empty addresses.
class TAdsEditor : public TAdsBase {
public:
    static inline const std::string kConnectionType = "velmor_editor";

    static void InitializeSdk() { Ensure(); }
    static void InitializeConfig(const std::optional<std::string>& cfg,
                                 const std::optional<std::string>& key);
    static void SetBannerPosition(BannerPosition) { Ensure(); }
    static void ShowBanner() { Ensure(); }
    static void HideBanner() { Ensure(); }
    static bool HasInterstitial() { return Ensure(), false; }
    static void ShowInterstitial() { Ensure(); }
    static void LoadRewarded() { Ensure(); }
    static bool HasRewarded() { return Ensure(), true; }
    static void ShowRewarded() { Ensure(); }
    static void GrantConsent() { Ensure(); }
    static bool ShouldShowConsentDialog() { return Ensure(), false; }
    static int32_t IsGDPRApplicable() { return Ensure(), -1; }
    static int32_t CurrentConsentStatus() { return Ensure(), 0; }
    static void Enable(bool) { Ensure(); }
    static void DisableAds() { Ensure(); }
    static void SetTestMode() { Ensure(); }
    static std::string GetConnectionType() { return Ensure(), kConnectionType; }

private:
    /// Like the real bridge, the stand-in makes the receiver when it is first used.
    static void Ensure() { InitManager(); }
};

/// The receiver named "TAdsManager" to which the plug-in sends its messages; turns them into static events.
class TAdsManager {
public:
    static inline const std::string kObjectName = "TAdsManager";

    /// Becomes the receiver, unless one is live already: then this one stays inert.
    TAdsManager();
    ~TAdsManager();
    TAdsManager(const TAdsManager&) = delete;
    TAdsManager& operator=(const TAdsManager&) = delete;

    static TAdsManager* Instance();
    bool IsLive() const { return Instance() == this; }

    void SdkInitialized(const std::string& text);
    void AdsEvent(const std::string& text);
    void ShouldReward(const std::string& text);
    void AdsRevenueImpression(const std::string& text);
    /// What the bridge's stand-in sends in place of the plug-in's start: a start with empty addresses.
    void FakeInit();

    /// Raised with nothing for an event the plug-in sent without a name.
    static core::Signal<const TAdsEventData*>& AdsEventReceived();
    static core::Signal<>& RewardedCompleted();
    static core::Signal<const TAdsInitData&>& Initialized();
    /// Clears the three events (between tests).
    static void ResetEvents();

private:
    void Receive(const std::string& method, const std::string& text);
};
