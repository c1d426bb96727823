/*
 * Passes game events to the analytics services through one sink, each service only after it has
 * reported its start. One-time events are first looked up in a list of ids already sent and then
 * added to it, which also saves the playthrough. Counted events add to a running total, and each
 * threshold the total crosses becomes a one-time event; the thresholds come from the event table,
 * so Init must run before anything is counted. All state is shared at file level and lasts until
 * Reset.
 */
#include "state/statistics.h"

#include "core/log.h"
#include "core/number_format.h"
#include "core/numeric.h"
#include "state/adventure.h"
#include "state/stats.h"
#include "tables/data_tables.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <limits>

namespace {

AnalyticsSink silentSink;
// Not owned: a sink or playthrough handed in must outlive its use here, or be replaced first. The
// sink pointer is never null, so it is called without a check.
AnalyticsSink* sink = &silentSink;
Adventure* adventure = nullptr;

// Ids of one-time events only; repeatable events leave no trace here.
std::vector<std::string> sentEvents;
// Running totals by counter name, part of the saved data. The thresholds below are rebuilt from
// the table by Init instead.
std::vector<std::pair<std::string, int32_t>> eventAccum;
std::vector<std::pair<std::string, std::vector<int32_t>>> eventAccumLevels;

// The app-analytics service reports its start from a thread of its own.
std::atomic<bool> isAppAnalyticsInitialized = false;
// Plain flags, so their setters belong on the thread that sends events.
bool isProductAnalyticsInitialized = false;
bool isSocialInitialized = false;
bool isAttributionInitialized = false;

// Works on both pair lists and returns end() for an unknown key. The result is an iterator into a
// vector, so adding an entry invalidates it.
template <typename Pairs>
auto FindKey(Pairs& pairs, const std::string& key) {
    return std::find_if(pairs.begin(), pairs.end(), [&](const auto& pair) { return pair.first == key; });
}

// Adds in 64 bits and clamps, so 2147483647 plus 1 stays 2147483647 instead of wrapping to a
// negative total.
int32_t AddClamped(int32_t total, int64_t add) {
    const int64_t sum = static_cast<int64_t>(total) + add;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool CheckService(bool initialized, const char* service, const std::string& eventID) {
    if (!initialized)
        core::Log::Warning("[STATISTICS] {} not initialized: {}", service, eventID);
    return initialized;
}

} // namespace

void Statistics::SetSink(AnalyticsSink* newSink) { sink = newSink ? newSink : &silentSink; }

AnalyticsSink& Statistics::GetSink() { return *sink; }

// Null is allowed: one-time events are then recorded without a save, and the playtime is sent as
// 0.
void Statistics::SetAdventure(Adventure* playthrough) { adventure = playthrough; }

void Statistics::EVENT(const std::string& id, bool isUniq) {
    // The result is not used: the lookup is there to log an unregistered id, and the event goes
    // out either way.
    CheckRegisteredEvent(id, true);
    if (isUniq && !CheckAndSave(id))
        return;
    SendToServices(id);
}

void Statistics::EVENT(const std::string& id, const std::string& paramter, bool isUniq) {
    std::string eventID = id + paramter;
    // Dots are replaced in the whole id, not just the parameter: "boss_" with "1.5" becomes
    // "boss_1_5".
    std::replace(eventID.begin(), eventID.end(), '.', '_');
    EVENT(eventID, isUniq);
}

void Statistics::SendToServices(const std::string& eventID) {
    if (CheckAppAnalytics(eventID))
        sink->AppAnalyticsEvent(eventID, {{PLAYTIME_MINUTE_PARAMETER, int64_t{GetPlaytimeMinute()}}});
    if (CheckProductAnalytics(eventID))
        sink->ProductDesignEvent(eventID);
    // The debug event does not depend on any service being up.
    sink->DebugEvent(eventID);
    if (CheckSocial(eventID))
        sink->SocialEvent(eventID, std::nullopt, {});
    SendAttributionEvent(eventID);
}

// Adds to a counter and raises every threshold passed on the way. With thresholds 10, 50 and 100,
// a total of 8 plus 45 gives 53 and raises the events for 10 and 50. An id without thresholds is
// not counted at all.
void Statistics::EVENT_ACC(const std::string& id, int addCount, bool showError) {
    auto levels = FindKey(eventAccumLevels, id);
    if (levels == eventAccumLevels.end()) {
        if (showError)
            core::Log::Error("[STATISTICS] EVENT_ACC id not found: {}", id);
        return;
    }
    auto total = FindKey(eventAccum, id);
    if (total == eventAccum.end()) {
        eventAccum.emplace_back(id, 0);
        // Adding may have moved the vector's storage, so the iterator is taken afresh.
        total = std::prev(eventAccum.end());
    }
    const int32_t oldTotal = total->second;
    const int32_t newTotal = AddClamped(oldTotal, addCount);
    // Stored before any event goes out, so a save triggered by EVENT already finds the new total.
    total->second = newTotal;
    // Copied: sending may save the playthrough, and nothing here must depend on the tables staying put.
    const std::vector<int32_t> thresholds = levels->second;
    for (int32_t threshold : thresholds)
        if (oldTotal < threshold && threshold <= newTotal)
            EVENT(id + std::to_string(threshold), true);
}

void Statistics::EVENT_PLAYTIME(int time) {
    const std::string id = PLAYTIME + std::to_string(time);
    // Stricter than EVENT: an unregistered or skipped id is dropped without an error. The order
    // matters, since such an id must not enter the list of sent events.
    if (!CheckRegisteredEvent(id, false) || !CheckAndSave(id))
        return;
    SendToServices(id);
}

// One-time per level: the id with the level, such as name_7, is what gets recorded. App analytics
// and attribution receive the bare name instead, so the event table is searched for that name.
void Statistics::EVENT_LEVEL_UP(int level) {
    const std::string name = sink->LevelUpEventName();
    const std::string id = name + "_" + std::to_string(level);
    if (!CheckAndSave(id))
        return;
    CheckRegisteredEvent(name, true);
    if (CheckAppAnalytics(id))
        sink->AppAnalyticsEvent(name, {{sink->LevelParameterName(), int64_t{level}},
                                       {PLAYTIME_MINUTE_PARAMETER, int64_t{GetPlaytimeMinute()}}});
    if (CheckProductAnalytics(id))
        sink->ProductDesignEvent(id);
    sink->DebugEvent(id);
    const std::string social = sink->SocialLevelAchievedEventName();
    if (CheckSocial(social))
        sink->SocialEvent(social, static_cast<double>(level), {});
    SendAttributionEvent(name);
}

// One-time per achievement, split like the level event: the recorded id joins name and
// achievement, while app analytics and social get the achievement id as a parameter.
void Statistics::EVENT_UNLOCK_ACHIEVMENT(const std::string& id) {
    const std::string name = sink->UnlockAchievementEventName();
    const std::string eventID = name + "_" + id;
    if (!CheckAndSave(eventID))
        return;
    const AnalyticsSink::Parameters parameters = {{sink->AchievementIdParameterName(), id},
                                                  {PLAYTIME_MINUTE_PARAMETER, int64_t{GetPlaytimeMinute()}}};
    if (CheckAppAnalytics(eventID))
        sink->AppAnalyticsEvent(name, parameters);
    if (CheckProductAnalytics(id))
        sink->ProductDesignEvent(eventID);
    sink->DebugEvent(eventID);
    const std::string social = sink->SocialAchievementUnlockedEventName();
    if (CheckSocial(social))
        sink->SocialEvent(social, std::nullopt, {{sink->SocialDescriptionParameterName(), id}});
    SendAttributionEvent(name);
}

// Ad events may repeat and are not recorded. One without a table row, or with a row marked skip,
// is ignored quietly.
void Statistics::TrackAdEvent(const TAdsEventData& event) {
    const data::statistics_events* row = data::statistics_events::get(event.eventName, false);
    if (!row || row->skip)
        return;
    // The plug-in pairs keys with values by position; a key without a value has nothing to send.
    AnalyticsSink::TextParameters pairs;
    const std::size_t count = std::min(event.eventKeys.size(), event.eventVals.size());
    for (std::size_t i = 0; i < count; ++i)
        pairs.emplace_back(event.eventKeys[i], event.eventVals[i]);

    // An empty service name addresses both services; otherwise only the one that matches gets the
    // event.
    if ((event.service.empty() || event.service == sink->AdPluginAppAnalyticsService()) &&
        CheckAppAnalytics(event.eventName)) {
        AnalyticsSink::Parameters parameters;
        for (const auto& [key, value] : pairs)
            parameters.emplace_back(key, value);
        parameters.emplace_back(PLAYTIME_MINUTE_PARAMETER, int64_t{GetPlaytimeMinute()});
        sink->AppAnalyticsEvent(event.eventName, parameters);
    }
    // Attribution identifies an event by its token, so a row without one is left out.
    if ((event.service.empty() || event.service == sink->AdPluginAttributionService()) &&
        CheckAttribution(row->id) && !row->adjust_token.empty())
        sink->AttributionEvent(row->adjust_token, pairs, pairs);
    sink->DebugEvent(event.eventName + " (" + event.service + ")");
}

// Builds the thresholds from the rows marked accum, whose ids are a name followed by a number:
// "build100" gives counter "build" with threshold 100. Running totals are not touched, so it can
// be called again.
void Statistics::Init() {
    eventAccumLevels.clear();
    for (const data::statistics_events& row : data::statistics_events::items) {
        if (!row.accum)
            continue;
        std::string counter;
        for (char c : row.id)
            if (!(c >= '0' && c <= '9') && c != '-')
                counter += c;
        // Takes the rest of the id after as many characters as the name has, which is the number
        // only if the digits come last. For "a1b2" the rest is "b2", which does not parse, and the
        // row is passed over.
        const auto threshold = core::ParseInt32(std::string_view(row.id).substr(counter.size()));
        if (!threshold || *threshold <= 0)
            continue;
        auto levels = FindKey(eventAccumLevels, counter);
        if (levels == eventAccumLevels.end()) {
            eventAccumLevels.emplace_back(counter, std::vector<int32_t>{});
            levels = std::prev(eventAccumLevels.end());
        }
        levels->second.push_back(*threshold);
    }
    core::Log::Debug("_eventAccumLevels");
}

void Statistics::SetAppAnalyticsInitialized() { isAppAnalyticsInitialized = true; }
void Statistics::SetProductAnalyticsInitialized() { isProductAnalyticsInitialized = true; }
void Statistics::SetSocialInitialized() { isSocialInitialized = true; }
void Statistics::SetAttributionInitialized() { isAttributionInitialized = true; }

const std::vector<std::string>& Statistics::GetSentEvents() { return sentEvents; }

const std::vector<std::pair<std::string, int32_t>>& Statistics::GetAccumData() { return eventAccum; }

nlohmann::ordered_json Statistics::SentEventsToJson() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const std::string& id : sentEvents)
        list.push_back(id);
    return list;
}

nlohmann::ordered_json Statistics::AccumDataToJson() {
    nlohmann::ordered_json dict = nlohmann::ordered_json::object();
    for (const auto& [id, count] : eventAccum)
        dict[id] = count;
    return dict;
}

// Replaces the list, so anything but an array leaves it empty. Entries that are not strings are
// dropped.
void Statistics::LoadSendEvents(const nlohmann::ordered_json& list) {
    sentEvents.clear();
    if (!list.is_array())
        return;
    for (const auto& entry : list)
        if (entry.is_string())
            sentEvents.push_back(entry.get<std::string>());
}

// Adds to the totals instead of replacing them, so counts made before loading survive: 5 counted
// and 40 stored give 45. Loading the same data twice would count it twice. No threshold events are
// raised here.
void Statistics::LoadAccumData(const nlohmann::ordered_json& accData) {
    if (!accData.is_object())
        return;
    for (const auto& [id, value] : accData.items()) {
        if (!value.is_number())
            continue;
        // Integers are read directly, since a detour through double loses digits above 2^53.
        const int64_t count = value.is_number_integer() ? value.get<int64_t>()
                                                        : core::SaturatingCast<int64_t>(value.get<double>());
        auto total = FindKey(eventAccum, id);
        if (total == eventAccum.end())
            eventAccum.emplace_back(id, AddClamped(0, count));
        else
            total->second = AddClamped(total->second, count);
    }
}

int Statistics::GetPlaytimeMinute() {
    if (!adventure) {
        core::Log::Error("Statistics::GetPlaytimeMinute some instance is null");
        return 0;
    }
    const int minutes = adventure->GetStats().GetPlaytimeMinute();
    core::Log::Debug("playtime_minute: {}", minutes);
    return minutes;
}

// False both for a missing row and for one marked skip.
bool Statistics::CheckRegisteredEvent(const std::string& id, bool showError) {
    const data::statistics_events* row = data::statistics_events::get(id, showError);
    return row && !row->skip;
}

// True only the first time an id is seen. The id is recorded and saved before the event is sent,
// whichever services are up at that moment.
bool Statistics::CheckAndSave(const std::string& eventID) {
    if (std::find(sentEvents.begin(), sentEvents.end(), eventID) != sentEvents.end())
        return false;
    sentEvents.push_back(eventID);
    if (adventure)
        adventure->Save();
    return true;
}

bool Statistics::CheckAppAnalytics(const std::string& eventID) {
    return CheckService(isAppAnalyticsInitialized, "App analytics", eventID);
}
bool Statistics::CheckProductAnalytics(const std::string& eventID) {
    return CheckService(isProductAnalyticsInitialized, "Product analytics", eventID);
}
bool Statistics::CheckSocial(const std::string& eventID) {
    return CheckService(isSocialInitialized, "Social", eventID);
}
bool Statistics::CheckAttribution(const std::string& eventID) {
    return CheckService(isAttributionInitialized, "Attribution", eventID);
}

// Needs a table row under exactly this id, since the token comes from there; without one nothing
// is sent.
void Statistics::SendAttributionEvent(const std::string& eventID) {
    if (!CheckAttribution(eventID))
        return;
    if (const data::statistics_events* row = data::statistics_events::get(eventID, true))
        sink->AttributionEvent(row->adjust_token, {}, {});
}

// Returns everything to the state at program start. The thresholds go as well, so EVENT_ACC counts
// nothing until Init has run again.
void Statistics::Reset() {
    sink = &silentSink;
    adventure = nullptr;
    sentEvents.clear();
    eventAccum.clear();
    eventAccumLevels.clear();
    isAppAnalyticsInitialized = false;
    isProductAnalyticsInitialized = false;
    isSocialInitialized = false;
    isAttributionInitialized = false;
}
