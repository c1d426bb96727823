/*
 * Runs the start-up as a chain of one-time steps driven by Wake, by service callbacks and by the
 * frame's Update. In the splash scene the path goes through the consent plug-in, the advertising
 * identifier, the GDPR state and perhaps the privacy window before Initialize; elsewhere Wake
 * calls Initialize directly. Steps that more than one route can reach are guarded by flags, so a
 * late or repeated answer changes nothing. One timer serves both the plug-in and the identifier,
 * and it expires only if Update keeps being called. Afterwards OnAppPause saves the game and keeps
 * the reminders.
 */
#include "services/boot/game_classes.h"

#include "core/clock.h"
#include "core/log.h"
#include "platform/app_settings.h"
#include "platform/device.h"
#include "services/ads/ads_manager.h"
#include "services/ads/rewarded_videos.h"
#include "services/analytics/analytics_client.h"
#include "services/sdk_sinks.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/statistics.h"
#include "state/tutorial.h"
#include "tables/local_tables.h"
#include "tables/reminders.h"
#include "tables/time_text.h"

namespace services {
namespace {

// Not an owner. Wake, Update and OnAppPause do nothing on an object that is not the one held here.
GameClasses* g_instance = nullptr;

/// The attribution service's token for this app.
const std::string kAttributionToken = "mrwb7k2q9x4z";

using GdprState = TARNOL::Data::GDRP_STATE;

int64_t NowMs() { return core::Clock::Current().NowMs(); }

} // namespace

GameClasses::GameClasses(Adventure& adventure) : adventure_(adventure) {
    if (!g_instance)
        g_instance = this;
    // This source answers on the first call, so FinalPreInit reaches PreInitialize without waiting
    // for another frame.
    adIdSource_ = [] {
        return std::optional<AdvertisingId>(AdvertisingId{platform::Device::AdvertisingIdentifier()});
    };
}

GameClasses::~GameClasses() {
    *alive_ = false;
    // An inert second object must not clear the slot of the live one.
    if (g_instance == this)
        g_instance = nullptr;
}

GameClasses* GameClasses::Instance() { return g_instance; }

void GameClasses::Report(const std::string& eventId) { TARNOL::Analytics::EVENT_EVENT(eventId); }

void GameClasses::Wake(bool inSplashScreen, PrivacyWindow* window) {
    if (g_instance != this || woken_)
        return;
    // Besides blocking a second start, this flag opens Update and OnAppPause, which ignore calls
    // until it is set.
    woken_ = true;
    core::Log::Info("GAME_CLASSES:: Awake");
    // Kept as a plain pointer and used again when the GDPR state arrives, so the window has to
    // live at least until then.
    window_ = window;
    if (window_)
        window_->Hide();
    TARNOL::Analytics::Initialize();
    Report("load_begin");
    core::Log::Info("GAME_CLASSES:: InitAdventure");
    // A save that cannot be read is logged and replaced by a new game inside.
    adventure_.LoadOrNewGame();
    Report("load_adventure_init");
    if (inSplashScreen) {
        InitForConsent();
    } else {
        core::Log::Info("GAME_CLASSES:: SKIP GDPR STUFF");
        Initialize();
    }
}

void GameClasses::InitForConsent() {
    core::Log::Info("GAME_CLASSES:: InitForConsent");
    Report("load_init_for_consent");
    // The deadline is set before the plug-in is asked. An answer given inside that request can run
    // on to PreInitialize, which stops the timer; arming it afterwards would start it again.
    consentTimerRunning_ = true;
    consentTimerAt_ = NowMs() + kConsentTimeoutMs;
    IAdsManager* ads = AdsManager::Instance();
    IConsentProvider* provider = ads ? ads->ConsentProvider() : nullptr;
    if (!provider) {
        // Without an ad layer there is no plug-in to wait for.
        OnConsentInitialized(false);
        return;
    }
    // Connected before the request, so that an answer raised from inside InitForConsent is not
    // missed.
    consentSubscription_ = provider->ConsentInitialized().Connect([this] { OnConsentInitialized(true); });
    provider->InitForConsent();
}

void GameClasses::Update() {
    if (g_instance != this || !woken_)
        return;
    // The source is polled on every Update until it returns a value. An empty id inside an answer
    // still counts as one and ends the wait.
    if (waitingForAdId_ && adIdSource_) {
        if (auto answer = adIdSource_()) {
            waitingForAdId_ = false;
            advertisingId_ = answer->id;
            isTrackingEnabled_ = answer->trackingEnabled;
            core::Log::Info("GAME_CLASSES:: FinalPreInit with: advID: {}", advertisingId_);
            PreInitialize();
        }
    }
    // The deadline ends whichever wait is still open. Woken at 0 ms with no answers at all, the
    // start gives up on the plug-in at 7000 and on the identifier at 14000, because FinalPreInit
    // arms the timer again. If the plug-in answers at 5000, the timer is still running and the
    // identifier gets the remaining 2000 ms.
    if (consentTimerRunning_ && NowMs() >= consentTimerAt_) {
        // Cleared before OnConsentInitialized is called, since FinalPreInit reads it to decide
        // whether a new wait is needed.
        consentTimerRunning_ = false;
        if (!isConsentInitialized_) {
            core::Log::Error("GAME_CLASSES:: InitForConsentTimer, SKIPPING ADS CONSENT CALLBACK");
            Report("load_consent_delay");
            // A plug-in that never answers must not hold the start: go on as if it asked for consent.
            OnConsentInitialized(false);
        } else if (waitingForAdId_) {
            core::Log::Warning("GAME_CLASSES:: no advertising identifier in time, going on without one");
            waitingForAdId_ = false;
            PreInitialize();
        }
    }
}

void GameClasses::OnConsentInitialized(bool fromPlugin) {
    // The plug-in's signal and the timeout may both get here; the first one decides needAskGDPR_.
    if (isConsentInitialized_)
        return;
    isConsentInitialized_ = true;
    consentSubscription_ = {};
    IAdsManager* ads = AdsManager::Instance();
    IConsentProvider* provider = ads ? ads->ConsentProvider() : nullptr;
    // The plug-in's own verdict is used only if it has really answered. After a timeout, or
    // without a provider, the result is true.
    needAskGDPR_ = fromPlugin && provider ? provider->ShouldShowConsentDialog() : true;
    core::Log::Info("GAME_CLASSES:: OnConsentInitialized: ads shouldshowdialog: {}",
                    needAskGDPR_ ? "True" : "False");
    Report("load_inited_for_consent");
    FinalPreInit();
}

void GameClasses::FinalPreInit() {
    core::Log::Info("GAME_CLASSES:: FinalPreInit");
    Report("load_adv_id_init");
    waitingForAdId_ = true;
    // A late plug-in answer uses up the timer; the identifier then gets a wait of its own.
    if (!consentTimerRunning_) {
        consentTimerRunning_ = true;
        consentTimerAt_ = NowMs() + kConsentTimeoutMs;
    }
    // Polls the source at once instead of a frame later. This call may be nested inside Update's
    // own timer branch, so the wait flag and the deadline must be set before it.
    Update();
}

void GameClasses::PreInitialize() {
    if (preInitialized_)
        return;
    preInitialized_ = true;
    // Both timed waits are over. From here the start depends on the GDPR callback, with no
    // deadline.
    consentTimerRunning_ = false;
    core::Log::Info("GAME_CLASSES:: PreInitialize: {}",
                    TARNOL::Data::StateName(TARNOL::Analytics::GetCurrentGDPRState()));
    Report("load_pre_init");
    // Set before the callback is registered, so it is in place even if the answer comes during
    // registration.
    if (needAskGDPR_ && TARNOL::Analytics::NeedToRequestGDPRStatus())
        TARNOL::Analytics::SetGDPR(true);
    // The callback can outlive this object. alive_ is the only shared owner, so the weak pointer
    // expires with the object and the captured this is then left alone.
    std::weak_ptr<bool> alive = alive_;
    TARNOL::Analytics::SetOnGetGDPRStatusCallback([this, alive](GdprState state) {
        if (!alive.expired())
            OnGetGDPRStatus(static_cast<int>(state));
    });
}

void GameClasses::OnGetGDPRStatus(int stateValue) {
    // Every later answer to the install report calls again; only the first one counts.
    if (gdprAnswered_)
        return;
    gdprAnswered_ = true;
    // The header declares the state as an int, which keeps the enum out of it; here it becomes the
    // enum again.
    const auto state = static_cast<GdprState>(stateValue);
    core::Log::Info("GAME_CLASSES:: OnGetGDPRStatus: {}", TARNOL::Data::StateName(state));
    Report("load_on_gdpr_state");
    // Only NeedToAsk leads to the window. Every other state is confirmed at once and the services
    // start.
    if (state != GdprState::NeedToAsk) {
        TARNOL::Analytics::EVENT_CONFIRM();
        Initialize();
        return;
    }
    const std::string title = GameUtils::GetLocalString("private_policy_title");
    const std::string text = GameUtils::GetLocalString("private_policy");
    Report("load_show_pp");
    if (!window_) {
        // With nothing to ask with, the start goes on rather than stopping here for good.
        core::Log::Error("GDPR window not found!");
        TARNOL::Analytics::EVENT_CONFIRM();
        Initialize();
        return;
    }
    privacyShown_ = true;
    std::weak_ptr<bool> alive = alive_;
    // The chain rests here until the window reports that it was accepted; Initialize then runs
    // from this callback.
    window_->Show(title, text, [this, alive] {
        if (alive.expired())
            return;
        Report("load_pp_confirmed");
        TARNOL::Analytics::EVENT_CONFIRM();
        Initialize();
    });
}

void GameClasses::Initialize() {
    if (initialized_)
        return;
    initialized_ = true;
    core::Log::Info("GAME_CLASSES:: Initialize");
    Report("load_initialize");
    AttributionSdk::Start(kAttributionToken, "production", "error");
    // Statistics is told of a service only after its Start has returned; the social and
    // app-analytics services are marked in their own callbacks.
    Statistics::SetAttributionInitialized();
    ProductAnalyticsSdk::Start();
    Statistics::SetProductAnalyticsInitialized();
    if (IAdsManager* ads = AdsManager::Instance()) {
        if (IConsentProvider* provider = ads->ConsentProvider())
            provider->GrantConsent();
        // Consent and parameters are handed over before Init, and the first video is requested
        // after it. The id is still empty if the identifier timed out or Wake skipped the consent
        // chain.
        ads->SetParams(advertisingId_, isTrackingEnabled_ ? 1 : 0);
        ads->Init();
        ads->LoadRewardedVideo();
    }
    if (AdsProxy* proxy = AdsProxy::Instance())
        proxy->RewardedSubscribe();
    SocialSdk::Start([] {
        SocialSdk::LogAppEvent("game_started", 0, {});
        Statistics::SetSocialInitialized();
    });
    std::weak_ptr<bool> alive = alive_;
    // The Statistics calls are static and need no live object; only the member does.
    // isAppAnalyticsLoaded_ turns true after a failed check too, so it means that the check has
    // finished, not that the service works.
    AppAnalyticsSdk::CheckDependencies([this, alive](AppAnalyticsSdk::DependencyStatus status) {
        if (status == AppAnalyticsSdk::DependencyStatus::Available)
            Statistics::SetAppAnalyticsInitialized();
        else
            core::Log::Error("Could not resolve all app-analytics dependencies: {}",
                             AppAnalyticsSdk::StatusName(status));
        if (!alive.expired())
            isAppAnalyticsLoaded_ = true;
    });
    platform::AppSettings::SetTargetFrameRate(kFrameRate);
    platform::AppSettings::SetMultiTouchEnabled(false);
    InitOtherClasses();
}

void GameClasses::InitOtherClasses() {
    core::Log::Info("GAME_CLASSES:: InitOtherClasses");
    Report("load_initialized");
    Statistics::Init();
    // Set before gameLoaded_ is raised, so a listener that asks IsGameLoaded gets true.
    isGameLoaded_ = true;
    core::Log::Info("GameClasses:: Game Loaded");
    adventure_.Collect("start", "", 1);
    // Reminders left from an earlier pause are pointless once the player is back.
    ReminderScheduler::Current().CancelAll();
    gameLoaded_.Raise();
}

void GameClasses::OnAppPause(bool paused) {
    // Before the playthrough is built there is nothing to keep, and saving would write a blank game.
    if (g_instance != this || !woken_)
        return;
    core::Log::Info("GAME_CLASSES:: OnApplicationPause: {}", paused ? "True" : "False");
    if (!paused) {
        ReminderScheduler::Current().CancelAll();
        // Lets the next pause schedule a new set in place of the cancelled one.
        notificationsSent_ = false;
        return;
    }
    adventure_.Save();
    // Two pauses with no resume between them save twice but schedule once, so reminders are not
    // doubled.
    if (!notificationsSent_) {
        ScheduleReminders();
        notificationsSent_ = true;
    }
}

void GameClasses::ScheduleReminders() {
    // An unknown business counts as level 0, the same as one that has no level yet.
    auto levelOf = [this](const std::string& id) {
        Business* business = adventure_.GetBusiness(id);
        return business ? business->GetLevel() : 0;
    };
    const bool noStationary = levelOf("stationary") == 0;
    // At most one branch applies, the unfinished tutorial first. The delays are in seconds, so its
    // two reminders come after 2 and 40 minutes.
    if (!adventure_.GetTutorial().IsTaskCompleted("tutor_investor")) {
        GameUtils::SendPush("tutor", 120, ReminderIcon::Star);
        GameUtils::SendPush("tutor", 2400, ReminderIcon::Star);
    } else if (noStationary) {
        GameUtils::SendPush("business_open", 600, ReminderIcon::Dollar);
    } else if (levelOf("electro") == 0) {
        GameUtils::SendPush("business_open", 1200, ReminderIcon::Dollar);
    }
    // Checked apart from the chain above, so it can add to it. With the tutorial done,
    // "stationary" at level 0 and a start count of 3, the set is business_open at 600, boss_defeat
    // at 300 and the three "back" reminders, which are sent in any case.
    if (noStationary || adventure_.GetCurrentBoss())
        GameUtils::SendPush("boss_defeat", 300, ReminderIcon::Crown);
    if (adventure_.GetStartCount() <= 2)
        GameUtils::SendPush("trap_diamond", 700, ReminderIcon::Diamond);
    GameUtils::SendPush("back3", GameUtils::GetLeftHoursInSecondsFor(20, 1), ReminderIcon::Dollar);
    GameUtils::SendPush("back5", GameUtils::GetLeftHoursInSecondsFor(20, 2), ReminderIcon::Dollar);
    GameUtils::SendPush("back7", GameUtils::GetLeftHoursInSecondsFor(20, 3), ReminderIcon::Dollar);
}

} // namespace services
