#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class Adventure;

/// Where game events leave the game: the outside analytics services and the debug panel's event list.
/// The services layer implements it; the default one drops everything.
class AnalyticsSink {
public:
    using Value = std::variant<int64_t, std::string>;
    using Parameters = std::vector<std::pair<std::string, Value>>;
    using TextParameters = std::vector<std::pair<std::string, std::string>>;

    virtual ~AnalyticsSink() = default;

    virtual void AppAnalyticsEvent(const std::string& /*name*/, const Parameters& /*parameters*/) {}
    virtual void ProductDesignEvent(const std::string& /*id*/) {}
    virtual void SocialEvent(const std::string& /*name*/, std::optional<double> /*value*/,
                             const TextParameters& /*parameters*/) {}
    /// `partner` and `callback` are the attribution event's two parameter lists.
    virtual void AttributionEvent(const std::string& /*token*/, const TextParameters& /*partner*/,
                                  const TextParameters& /*callback*/) {}
    virtual void DebugEvent(const std::string& /*text*/) {}

    /// The app-analytics service's standard names of level-ups and unlocked achievements.
    virtual std::string LevelUpEventName() const { return "level_up"; }
    virtual std::string LevelParameterName() const { return "level"; }
    virtual std::string UnlockAchievementEventName() const { return "unlock_achievement"; }
    virtual std::string AchievementIdParameterName() const { return "achievement_id"; }
    /// The social network's standard names of a reached level and an unlocked achievement.
    virtual std::string SocialLevelAchievedEventName() const { return "level_achieved"; }
    virtual std::string SocialAchievementUnlockedEventName() const { return "achievement_unlocked"; }
    virtual std::string SocialDescriptionParameterName() const { return "description"; }
    /// The names the ad plug-in gives the app-analytics and attribution services in its events.
    virtual std::string AdPluginAppAnalyticsService() const { return "app_analytics"; }
    virtual std::string AdPluginAttributionService() const { return "attribution"; }
};

/// One event of the ad plug-in, forwarded as it came.
struct TAdsEventData {
    std::string eventName;
    std::string service;
    std::vector<std::string> eventKeys;
    std::vector<std::string> eventVals;
};

/// The ad plug-in's own analytics reports, which the game leaves unsent.
class AnalyticsManager {
public:
    enum class Destination { Attribution = 0, AppAnalytics = 1, All = 2 };

    static void AdsEventLog(const std::string& /*eventName*/,
                            const std::vector<std::pair<std::string, std::string>>& /*parameters*/,
                            Destination /*destination*/) {}
    static void AdsEventLog(const std::string& /*eventName*/, Destination /*destination*/) {}
};

/// The fan-out of game events to the analytics services, with the once-only list and the counters that the
/// save keeps.
class Statistics {
public:
    static inline const std::string PLAYTIME_MINUTE_PARAMETER = "playtime_minute";

    static inline const std::string BUSINESS_ACTIVATE = "business_activate_";
    static inline const std::string BUSINESS_OPEN = "business_open_";
    static inline const std::string BOSS_KILLED = "boss_killed_";
    static inline const std::string ADS_MANA_WATCHED = "ads_mana_watched";
    static inline const std::string ADS_DIAMOND_WATCHED = "ads_diamond_watched";
    static inline const std::string ADS_DOUBLE_WATCHED = "ads_double_watched";
    static inline const std::string BUY = "buy_";
    static inline const std::string TUTORIAL_BEGIN = "tutorial_begin";
    static inline const std::string TUTORIAL_TASK_START = "tutorial_task_start_";
    static inline const std::string TUTORIAL_TASK_END = "tutorial_task_end_";
    static inline const std::string TUTORIAL_COMPLETE = "tutorial_complete";
    static inline const std::string INSTANT_OFFER_BUY = "instant_offer_buy_";
    static inline const std::string DAILY_QUEST_COMPLETED = "daily_quest_completed";
    static inline const std::string LOCATION_UNLOCK = "location_unlock_";
    static inline const std::string PLAYTIME = "playtime";
    static inline const std::string ADS_REWARDED_LOADED = "ads_rewarded_loaded";
    static inline const std::string ADS_BUTTON_ACTIVATED = "ads_button_activated";
    static inline const std::string ADS_ADNEEDED = "ads_adneeded";
    static inline const std::string ADSPLACEMENT_DIAMOND = "adsplace_inter_diamond";
    static inline const std::string ADSPLACEMENT_LOCATIONCHANGE = "adsplace_inter_locationchange";
    static inline const std::string ADSPLACEMENT_NOMANA_MANAGER = "adsplace_inter_nomanamanger";
    static inline const std::string ADSPLACEMENT_IO_CLOSE = "adsplace_inter_io_close";
    static inline const std::string ADSPLACEMENT_BOSS_LEFT = "adsplace_inter_boss_left";
    static inline const std::string ADSPLACEMENT_SE_SELLOUT = "adsplace_inter_se_sellout";
    static inline const std::string ADSPLACEMENT_SE_PROFIT = "adsplace_inter_se_profit";
    static inline const std::string ADSPLACEMENT_SE_AUTOCLICK = "adsplace_inter_se_autoclick";
    static inline const std::string ACC_CLICK = "acc_click";
    static inline const std::string ACC_CUSTOMER = "acc_customer";
    static inline const std::string ACC_UPGRADE = "acc_upgrade";
    static inline const std::string ACC_QUEST_CLAIM = "acc_quest_claim";
    static inline const std::string ACC_LEVELUP = "acc_levelup";
    static inline const std::string ACC_LEVELUP_BUSINESS = "acc_levelup_";
    static inline const std::string ACC_SKILL_USE = "acc_skill_use";
    static inline const std::string ACC_WATCH_AD = "acc_watch_ad";
    static inline const std::string ACC_INSTANT_OFFER_BUY = "acc_instant_offer_buy";
    static inline const std::string ACC_DAILY_QUEST_CLAIM = "acc_daily_quest_claim";
    static inline const std::string ACC_WINDOW_NOMANA = "acc_window_nomana";
    static inline const std::string ACC_WINDOW_WELCOME = "acc_window_welcome";
    static inline const std::string ACC_DIAMOND_SPEND_MANA = "acc_diamond_spend_mana";
    static inline const std::string ACC_DIAMOND_SPEND_OFFLINE = "acc_diamond_spend_offline";

    static inline const std::string LOAD_BEGIN = "load_begin";
    static inline const std::string LOAD_ADVENTURE_INIT = "load_adventure_init";
    static inline const std::string LOAD_INIT_FOR_CONSENT = "load_init_for_consent";
    static inline const std::string LOAD_CONSENT_DELAY = "load_consent_delay";
    static inline const std::string LOAD_INITED_FOR_CONSENT = "load_inited_for_consent";
    static inline const std::string LOAD_ADV_ID_INIT = "load_adv_id_init";
    static inline const std::string LOAD_PRE_INIZIALIZE = "load_pre_init";
    static inline const std::string LOAD_ON_GDPR_STATE = "load_on_gdpr_state";
    static inline const std::string LOAD_SHOW_PP = "load_show_pp";
    static inline const std::string LOAD_PP_CONFIRMED = "load_pp_confirmed";
    static inline const std::string LOAD_INITIALIZE = "load_initialize";
    static inline const std::string LOAD_INITIALIZED = "load_initialized";
    static inline const std::string LOAD_LOCATION = "load_location";
    static inline const std::string LOAD_LOCATION_LOADED = "load_location_loaded";
    static inline const std::string LOAD_FINISH = "load_finish";

    /// The services the events go to; nullptr restores the one that drops them.
    static void SetSink(AnalyticsSink* sink);
    static AnalyticsSink& GetSink();
    /// The playthrough whose play minutes the events carry and which a once-only event saves.
    static void SetAdventure(Adventure* playthrough);

    static void EVENT(const std::string& id, bool isUniq);
    /// Sends `id` + `paramter` with every "." of the joined id made "_".
    static void EVENT(const std::string& id, const std::string& paramter, bool isUniq);
    /// Adds to a counter and sends every threshold the total passes.
    static void EVENT_ACC(const std::string& id, int addCount, bool showError = true);
    static void EVENT_PLAYTIME(int time);
    static void EVENT_LEVEL_UP(int level);
    static void EVENT_UNLOCK_ACHIEVMENT(const std::string& id);
    static void TrackAdEvent(const TAdsEventData& event);

    /// Builds the counter thresholds from the threshold rows of the event table.
    static void Init();

    static void SetAppAnalyticsInitialized();
    static void SetProductAnalyticsInitialized();
    static void SetSocialInitialized();
    static void SetAttributionInitialized();

    static const std::vector<std::string>& GetSentEvents();
    /// The counters in the order they were first counted or loaded.
    static const std::vector<std::pair<std::string, int32_t>>& GetAccumData();
    /// The stored forms: a list of texts and an object of counter id to count.
    static nlohmann::ordered_json SentEventsToJson();
    static nlohmann::ordered_json AccumDataToJson();
    static void LoadSendEvents(const nlohmann::ordered_json& list);
    static void LoadAccumData(const nlohmann::ordered_json& accData);

    static int GetPlaytimeMinute();
    static bool CheckRegisteredEvent(const std::string& id, bool showError);
    static bool CheckAndSave(const std::string& eventID);
    static bool CheckAppAnalytics(const std::string& eventID);
    static bool CheckProductAnalytics(const std::string& eventID);
    static bool CheckSocial(const std::string& eventID);
    static bool CheckAttribution(const std::string& eventID);
    static void SendAttributionEvent(const std::string& eventID);

    /// Forgets everything: the lists, the thresholds, the service flags, the sink and the playthrough.
    static void Reset();

private:
    static void SendToServices(const std::string& eventID);
};
