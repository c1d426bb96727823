#pragma once

#include "core/signal.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

/// The reward settings carried inside the ad configuration.
struct RewardConfig {
    int32_t dailyBonus = 0;
    int32_t timingBonus = 0;
    int32_t timingBonusShowTime = 0;
    int32_t timingInterval = 0;
    float colorSelectedTime = 0;
    float emptyHintsTime = 0;
    float hintStreakTime = 0;
    float hintStreakCheckerTime = 0;
    bool actionTimersEnabled = false;

    bool IsValid() const { return dailyBonus != 0 && timingBonus != 0 && timingInterval > 9; }
};

/// Rewarded-video requests, impressions and loads counted per day (stored) and per run.
class RewardEventData {
public:
    enum class Place : int32_t { Hint = 0, Magic = 1 };
    static inline const std::string kPrefKey = "rewardEventData";

    int32_t date = 0;
    int32_t ReqDay = 0, ImpDay = 0, LoadedDay = 0;
    Place place = Place::Hint;
    int32_t ReqSession = 0, ImpSession = 0, LoadedSession = 0;

    /// Today's counters: the stored record when it is of today, else a new one, stored at once.
    static RewardEventData LoadEventData();
    void SaveEventData() const;
    /// The day of the year of the current UTC date, 1 to 366.
    static int32_t GetCurrentDate();

    void IterateRequest();
    void IterateImpression();
    void IterateLoaded();

    std::string ToJson() const;
    /// Nothing when the text is no record of this kind.
    static std::optional<RewardEventData> FromJson(const std::string& text);
};

/// The rewarded-video facade every screen uses: is a video ready, and show one with a reward.
class AdsProxy {
public:
    /// Becomes the instance unless one is live already: then this one stays inert.
    AdsProxy();
    ~AdsProxy();
    AdsProxy(const AdsProxy&) = delete;
    AdsProxy& operator=(const AdsProxy&) = delete;

    static AdsProxy* Instance();

    bool HasRewarded();
    void ShowRewardedWithCallback(std::function<void()> rewardCallback);
    /// Follows the ad manager's reward event; the start-up calls it once when it starts the services.
    void RewardedSubscribe();

private:
    void OnRewardedCompleted();

    bool isRewardedLoaded_ = false;
    std::function<void()> rewardCallback_;
    core::Subscription rewardSubscription_;
};
