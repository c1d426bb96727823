#pragma once

#include "services/ads/ads_manager.h"

/// An ad manager that shows nothing and answers every question with no: for builds and tests that want
/// no advertising at all. Its banner switch and settings are plain stored values.
class InertAdsManager : public IAdsManager {
public:
    core::Signal<>& RewardedVideoComplete() override { return rewardedVideoComplete_; }
    RewardEventData* rewardInfo() override { return rewardInfo_; }
    void SetRewardInfo(RewardEventData* info) { rewardInfo_ = info; }
    BannerPlacement CurrentBannerPlacement() const override { return currentBannerPlacement_; }
    void SetCurrentBannerPlacement(BannerPlacement placement) { currentBannerPlacement_ = placement; }
    RewardConfig GetRewardConfig() const override { return rewardConfig_; }
    bool IsTabletAdUnit() const override { return isTabletAdUnit_; }
    void SetTabletAdUnit(bool tablet) { isTabletAdUnit_ = tablet; }
    void SetParams(const std::string&, int32_t) override {}
    void Init() override {}
    BannerPosition GetBannerPosition() const override { return BannerPosition::None; }
    bool IsShowingBanner() const override { return isShowingBanner_; }
    void SkipAutoBannerShowOnAppResume() override {}
    bool HasBannerPlacement(BannerPlacement) const override { return false; }
    bool HasInterstitialPlacement(AdPlacement) const override { return false; }
    void ShowBanner(BannerPlacement) override { isShowingBanner_ = true; }
    void HideBanner(bool) override { isShowingBanner_ = false; }
    void ShowInterstitial(AdPlacement) override {}
    bool HasInterstitial(AdPlacement) override { return false; }
    void LoadRewardedVideo() override {}
    bool HasRewardedVideo() override { return false; }
    void ShowRewardedVideo() override {}
    void DisableAds() override {}
    void StartFsInterval() override {}
    int32_t CalcBannerHeight(int32_t) override { return 0; }
    void OnApplicationFocus(bool) override {}
    void OnDestroy() override {}
    IConsentProvider* ConsentProvider() override { return consentProvider_; }
    void SetConsentProvider(IConsentProvider* provider) { consentProvider_ = provider; }
    void FailedToProviceRewarded() override {}

private:
    core::Signal<> rewardedVideoComplete_;
    RewardEventData* rewardInfo_ = nullptr;
    BannerPlacement currentBannerPlacement_ = BannerPlacement::Unknown;
    RewardConfig rewardConfig_{};
    bool isTabletAdUnit_ = false;
    bool isShowingBanner_ = false;
    IConsentProvider* consentProvider_ = nullptr;
};

/// The inert manager under the name a build without an ad network uses.
class DummyAdsManager final : public InertAdsManager {};

/// The inert manager under the name a test build uses.
class FakeAdsManager final : public InertAdsManager {};
