#pragma once

#include "core/signal.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class Adventure;

namespace services {

/// The privacy window of the splash scene as the start-up uses it; the interface draws it.
class PrivacyWindow {
public:
    virtual ~PrivacyWindow() = default;
    /// Opens with the title and text; `onClose` runs once the player has accepted and the window has gone.
    virtual void Show(const std::string& title, const std::string& text, std::function<void()> onClose) = 0;
    virtual void Hide() = 0;
};

/// The start-up of a run: builds the playthrough, asks for consent on the splash screen, starts the outside
/// services and raises the flag the loading screen waits for; while the app runs it keeps the save and the
/// reminders across pauses.
class GameClasses {
public:
    /// How long the ad plug-in and the identifier question may keep the start waiting.
    static constexpr int64_t kConsentTimeoutMs = 7'000;
    static constexpr int kFrameRate = 35;

    /// The identifier answer: the advertising id and whether tracking is allowed; nothing while still out.
    struct AdvertisingId {
        std::string id;
        bool trackingEnabled = true;
    };
    using AdvertisingIdSource = std::function<std::optional<AdvertisingId>()>;

    /// Becomes the instance unless one is live already: then this one stays inert.
    explicit GameClasses(Adventure& adventure);
    ~GameClasses();
    GameClasses(const GameClasses&) = delete;
    GameClasses& operator=(const GameClasses&) = delete;

    static GameClasses* Instance();
    Adventure& GetAdventure() { return adventure_; }

    /// Runs the start-up; in the splash scene through the consent chain with its privacy window (which may be
    /// missing), elsewhere straight on to the services.
    void Wake(bool inSplashScreen, PrivacyWindow* window);
    /// The frame step: the consent timer and the identifier's arrival.
    void Update();
    void OnAppPause(bool paused);

    /// Where the advertising identifier comes from; the default answers at once with the device's.
    void SetAdvertisingIdSource(AdvertisingIdSource source) { adIdSource_ = std::move(source); }

    bool IsGameLoaded() const { return isGameLoaded_; }
    bool IsAppAnalyticsLoaded() const { return isAppAnalyticsLoaded_; }
    bool IsPrivacyWindowShown() const { return privacyShown_; }
    bool IsInitialized() const { return initialized_; }
    /// Raised when the start-up has finished and the game may load.
    core::Signal<>& OnGameLoaded() { return gameLoaded_; }

private:
    void Report(const std::string& eventId);
    void InitForConsent();
    void OnConsentInitialized(bool fromPlugin);
    void FinalPreInit();
    void PreInitialize();
    void OnGetGDPRStatus(int state);
    void Initialize();
    void InitOtherClasses();
    void ScheduleReminders();

    Adventure& adventure_;
    PrivacyWindow* window_ = nullptr;
    AdvertisingIdSource adIdSource_;
    std::string advertisingId_;
    bool isTrackingEnabled_ = true;
    bool woken_ = false;
    bool needAskGDPR_ = true;
    bool isConsentInitialized_ = false;
    bool consentTimerRunning_ = false;
    int64_t consentTimerAt_ = 0;
    bool waitingForAdId_ = false;
    bool preInitialized_ = false;
    bool gdprAnswered_ = false;
    bool privacyShown_ = false;
    bool initialized_ = false;
    bool notificationsSent_ = false;
    std::atomic<bool> isGameLoaded_{false};
    std::atomic<bool> isAppAnalyticsLoaded_{false};
    core::Signal<> gameLoaded_;
    core::Subscription consentSubscription_;
    /// Lets answers that arrive after the start-up object has gone find it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace services
