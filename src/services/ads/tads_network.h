#pragma once

#include "core/signal.h"
#include "services/ads/tads_bridge.h"

#include <map>
#include <optional>
#include <string>

enum class AdPlacement : int32_t;

/// Where the ad layer hands its analytics; the game's event fan-out connects to these.
class AdReports {
public:
    using Params = std::optional<std::map<std::string, std::string>>;
    /// Destinations of an ad event: the attribution service alone, the app-analytics service alone, or all.
    enum Destination { Attribution = 0, AppAnalytics = 1, All = 2 };

    /// Every ad event of the plug-in, under the plug-in's own name.
    static core::Signal<const TAdsEventData&>& TrackAdEvent();
    /// An ad event renamed and enriched for the analytics services.
    static core::Signal<const std::string&, const Params&, int>& AdsEventLog();
    /// A plain game event.
    static core::Signal<const std::string&>& Event();
    /// A counted game event with the count to add.
    static core::Signal<const std::string&, int>& EventAcc();
    static void Reset();
};

/// The consent side of the ad plug-in, as the start-up uses it.
class IConsentProvider {
public:
    virtual ~IConsentProvider() = default;
    virtual core::Signal<>& ConsentInitialized() = 0;
    virtual std::string PolicyURL() const = 0;
    virtual std::string VendorsURL() const = 0;
    virtual void InitForConsent() = 0;
    /// Whether the plug-in has announced its start, which it does only once a run.
    virtual bool IsConsentInitialized() const { return false; }
    virtual void GrantConsent() = 0;
    virtual bool ShouldShowConsentDialog() const = 0;
    /// Nothing while the plug-in cannot tell.
    virtual std::optional<bool> IsGDPRApplicable() const = 0;
};

/// The ad network as the ad manager drives it.
class IAds {
public:
    virtual ~IAds() = default;
    virtual core::Signal<>& RewardedComplete() = 0;
    virtual void Initialize(const std::string& cfgStr) = 0;
    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool HasInterstitial() = 0;
    virtual void ShowInterstitial(AdPlacement placement) = 0;
    virtual void RequestRewardedVideo() = 0;
    virtual bool HasRewardedVideo() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void Utilize() = 0;
    virtual void UtilizeBanner() = 0;
    virtual void DisableAds() = 0;
    virtual void EnableAds() = 0;
};

/// The ad network and consent provider over the plug-in bridge; it also renames and enriches the plug-in's
/// ad events and keeps the rewarded-video counters moving.
class TAdsNetwork final : public IAds, public IConsentProvider {
public:
    static inline const std::string cfgRootKey = "ads";
    /// The plug-in's names of the attribution service's token and of the app-analytics service.
    static inline const std::string kAttributionService = "attribution_token";
    static inline const std::string kAppAnalyticsService = "app_analytics";

    core::Signal<>& RewardedComplete() override { return rewardedComplete_; }
    void Initialize(const std::string& cfg) override;
    void SetBannerPosition(BannerPosition position) override;
    void ShowBanner() override;
    void HideBanner() override;
    bool HasInterstitial() override { return TAdsAndroid::HasInterstitial(); }
    void ShowInterstitial(AdPlacement placement) override;
    void RequestRewardedVideo() override;
    bool HasRewardedVideo() override { return TAdsAndroid::HasRewarded(); }
    void ShowRewardedVideo() override;
    void Utilize() override {}
    void UtilizeBanner() override { TAdsAndroid::HideBanner(); }
    void DisableAds() override { TAdsAndroid::DisableAds(); }
    void EnableAds() override { TAdsAndroid::Enable(true); }

    core::Signal<>& ConsentInitialized() override { return consentInitialized_; }
    std::string PolicyURL() const override { return policyUrl_; }
    std::string VendorsURL() const override { return vendorsUrl_; }
    void InitForConsent() override;
    bool IsConsentInitialized() const override { return consentKnown_; }
    void GrantConsent() override { TAdsAndroid::GrantConsent(); }
    bool ShouldShowConsentDialog() const override { return TAdsAndroid::ShouldShowConsentDialog(); }
    std::optional<bool> IsGDPRApplicable() const override;

    static std::string ConnectionType() { return TAdsAndroid::GetConnectionType(); }
    /// The plug-in's event name as the analytics services know it.
    static std::string RenameEvent(const std::string& name);

    BannerPosition GetBannerPositionSet() const { return bannerPosition_; }
    const std::string& FsAdPlacement() const { return fsAdPlacement_; }

private:
    void InternalInit();
    void OnInitialized(const TAdsInitData& data);
    void OnRewardCompleted() { rewardedComplete_.Raise(); }
    void OnAdsEvent(const TAdsEventData* data);

    core::Signal<> consentInitialized_;
    core::Signal<> rewardedComplete_;
    std::string policyUrl_, vendorsUrl_;
    std::string fsAdPlacement_;
    BannerPosition bannerPosition_ = BannerPosition::None;
    bool inted_ = false;
    bool consentKnown_ = false;
    core::Subscriptions subscriptions_;
};
