#pragma once

#include <cstdint>
#include <string>

/// What the interface draws for a house advert: a card with a countdown and a close button. The ui layer
/// implements it; the close button calls HouseAdPlugin::CloseCard.
class HouseAdCard {
public:
    virtual ~HouseAdCard() = default;
    virtual void Open(int seconds) = 0;
    /// Each frame while open: whole seconds left and the fraction of the advert seen so far.
    virtual void Countdown(int secondsLeft, float fraction) = 0;
    virtual void Close() = 0;
};

/// The game's own ad plug-in behind the bridge's class names: it asks for consent, keeps one rewarded
/// video ready, shows it as a five-second card and rewards it only when watched to the end.
class HouseAdPlugin {
public:
    static constexpr int64_t kVideoMs = 5'000;
    static constexpr int64_t kNextVideoMs = 60'000;

    static HouseAdPlugin& Instance();
    /// Registers the plug-in's two classes on the bridge.
    static void Register();
    /// Forgets all state and the card (between tests).
    static void Reset();

    /// The card the interface draws; nothing means the advert runs unseen on its timer.
    void SetCard(HouseAdCard* card) { card_ = card; }
    /// The frame step: the countdown of a shown video and the loading of the next.
    void Update();
    /// The player closed the card before the end: no reward.
    void CloseCard();

    bool IsShowing() const { return showing_; }
    bool IsRewardedReady() const { return enabled_ && ready_ && !showing_; }
    bool ConsentGranted() const { return consentGranted_; }
    bool Enabled() const { return enabled_; }

private:
    friend class HousePluginObject;
    friend class HouseTAdsClass;

    void Initialize();
    void InitializeConfig(bool hasConfig);
    void RewardedNeed();
    void ShowRewarded();
    void Finish(bool watched);
    void SendEvent(const std::string& name);

    HouseAdCard* card_ = nullptr;
    bool started_ = false;
    bool sdkReported_ = false;
    bool consentGranted_ = false;
    bool enabled_ = true;
    bool wanted_ = false;
    bool ready_ = false;
    bool showing_ = false;
    int64_t shownAt_ = 0;
    int64_t nextReadyAt_ = -1;
};
