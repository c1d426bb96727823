#pragma once

#include "core/signal.h"
#include "services/ads/rewarded_videos.h"
#include "services/ads/tads_network.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class AdPlacement : int32_t {
    Unknown = 0,
    Solved = 1,
    GameboardBack = 2,
    GameboardStart = 3,
    MenuNav = 4,
    FeedNav = 5,
    LibNav = 6,
    AppResume = 7,
    AppLaunch = 8,
};

enum class BannerPlacement : int32_t { Unknown = 0, Gameboard = 1, Solved = 2, Menu = 3 };

/// The ad configuration in use; its JSON text is the cached copy in the preferences.
struct AdsConfig {
    bool adsDisabled = false;
    std::vector<AdPlacement> placements;
    std::vector<int32_t> chances;
    int32_t startInterval = 0;
    BannerPosition bannerPos = BannerPosition::None;
    std::optional<std::vector<BannerPlacement>> bannerPlaces;
    std::optional<RewardConfig> rewardConfig;
    int32_t appResumeFsBlockTime = 0;

    bool HasPlacement(AdPlacement placement) const;
    bool HasBannerPlacement(BannerPlacement placement) const;
    /// Draws against the placement's chance.
    bool WantToShowPlacement(AdPlacement placement) const;
    /// Takes the interval, placements, chances and resume block time of a newer configuration.
    void Update(const AdsConfig* newConfig);

    std::string ToJson() const;
    /// Nothing when the text is no record of this kind.
    static std::optional<AdsConfig> FromJson(const std::string& text);
};

/// Reading and writing the ad configuration and the texts of its enumerations.
namespace AdsUtils {
inline const std::string cfgKey = "ads_lite_config";
constexpr int32_t r_minTimingInterval = 30;

std::optional<AdsConfig> LoadAdsConfig();
void SaveConfig(const AdsConfig* config);
AdsConfig DefaultConfig();
RewardConfig DefaultRewardConfig();
AdPlacement ParsePlacement(const std::string& text);
std::string AdPlacementToString(AdPlacement placement);
BannerPlacement ParseBannerPlacement(const std::string& text);
BannerPosition ParseBannerPosition(const std::string& text);
/// The configuration that a reply of the configuration endpoint gives; raises for a text that is no object.
AdsConfig ConfigFromResponse(const std::string& responseText);
} // namespace AdsUtils

/// The one way the rest of the game reaches advertising.
class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    virtual core::Signal<>& RewardedVideoComplete() = 0;
    /// Nothing until SetParams has loaded the counters.
    virtual RewardEventData* rewardInfo() = 0;
    virtual BannerPlacement CurrentBannerPlacement() const = 0;
    virtual RewardConfig GetRewardConfig() const = 0;
    virtual bool IsTabletAdUnit() const = 0;
    virtual void SetParams(const std::string& adsId, int32_t adsLimited) = 0;
    virtual void Init() = 0;
    virtual BannerPosition GetBannerPosition() const = 0;
    virtual bool IsShowingBanner() const = 0;
    virtual void SkipAutoBannerShowOnAppResume() = 0;
    virtual bool HasBannerPlacement(BannerPlacement placement) const = 0;
    virtual bool HasInterstitialPlacement(AdPlacement placement) const = 0;
    virtual void ShowBanner(BannerPlacement placement) = 0;
    virtual void HideBanner(bool resetPlacement) = 0;
    virtual void ShowInterstitial(AdPlacement placement) = 0;
    virtual bool HasInterstitial(AdPlacement placement) = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual bool HasRewardedVideo() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void DisableAds() = 0;
    virtual void StartFsInterval() = 0;
    virtual int32_t CalcBannerHeight(int32_t canvasHeight) = 0;
    virtual void OnApplicationFocus(bool hasFocus) = 0;
    virtual void OnDestroy() = 0;
    virtual IConsentProvider* ConsentProvider() = 0;
    virtual void FailedToProviceRewarded() = 0;
};

/// The ad manager over the plug-in's network: keeps and requests the configuration, drives the network and
/// owns the rewarded-video counters.
class AdsManagerTAdsImpl final : public IAdsManager {
public:
    static inline const std::string kConfigPath = "/api/config";
    static inline const std::string kAppId = "quillmarsh";

    /// `endpoint` is the configuration server's address; empty means no request is ever made.
    explicit AdsManagerTAdsImpl(const std::string& endpoint);

    core::Signal<>& RewardedVideoComplete() override { return rewardedVideoComplete_; }
    RewardEventData* rewardInfo() override { return rewardInfo_ ? &*rewardInfo_ : nullptr; }
    BannerPlacement CurrentBannerPlacement() const override { return currentBannerPlacement_; }
    RewardConfig GetRewardConfig() const override;
    bool IsTabletAdUnit() const override { return isTablet_; }
    void SetParams(const std::string& adsId, int32_t adsLimited) override;
    void Init() override;
    BannerPosition GetBannerPosition() const override;
    bool IsShowingBanner() const override { return isShowingBanner_; }
    void SkipAutoBannerShowOnAppResume() override;
    bool HasBannerPlacement(BannerPlacement placement) const override;
    bool HasInterstitialPlacement(AdPlacement placement) const override;
    void ShowBanner(BannerPlacement placement) override;
    void HideBanner(bool resetPlacement) override;
    void ShowInterstitial(AdPlacement placement) override;
    bool HasInterstitial(AdPlacement placement) override;
    void LoadRewardedVideo() override;
    bool HasRewardedVideo() override;
    void ShowRewardedVideo() override;
    void DisableAds() override;
    void StartFsInterval() override;
    int32_t CalcBannerHeight(int32_t canvasHeight) override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;
    IConsentProvider* ConsentProvider() override;
    void FailedToProviceRewarded() override {}

    const AdsConfig* Config() const { return adsConfig_ ? &*adsConfig_ : nullptr; }
    bool AdsDisabled() const { return adsDisabled_; }
    const std::string& AdsUrl() const { return adsUrl_; }

private:
    void RequestConfig();
    void OnConfigReply(bool success, const std::string& text);
    IAds& CreateAdsNetwork();
    void SubscribeReward();
    double SecondsSinceStart() const;

    core::Signal<> rewardedVideoComplete_;
    std::unique_ptr<TAdsNetwork> consentProvider_;
    std::unique_ptr<TAdsNetwork> ownNetwork_;
    IAds* ads_ = nullptr;
    std::optional<RewardEventData> rewardInfo_;
    std::optional<AdsConfig> adsConfig_;
    std::string adsUrl_;
    bool isShowingBanner_ = false;
    bool skipBannerAutoResume_ = false;
    BannerPlacement currentBannerPlacement_ = BannerPlacement::Unknown;
    float fsInterval_ = 0;
    float lastShownTime_ = -1;
    int64_t appPauseTime_ = 0;
    int64_t startTime_ = 0;
    bool rewardVideoLoad_ = false;
    bool rewardInited_ = false;
    bool adsDisabled_ = false;
    bool isTablet_ = false;
    core::Subscription rewardSubscription_;
    /// Lets a configuration reply that outlives the manager find it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// Owns the ad manager for the whole run; the rest of the game reaches it through Instance.
class AdsManager {
public:
    /// Becomes the instance unless one is live already: then this one stays empty.
    explicit AdsManager(const std::string& endpoint);
    ~AdsManager();
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    /// The live manager's implementation, or nothing without a live manager.
    static IAdsManager* Instance();
    void OnApplicationFocus(bool hasFocus);

private:
    std::unique_ptr<IAdsManager> iAdsManager_;
};
