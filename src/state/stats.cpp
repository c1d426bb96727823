/*
 * Keeps the playthrough's counters, text parameters and saved baselines. Counters sit in a vector,
 * and a map from id to position must stay in step with it. Add and Set both run through
 * ChangeValue, which stores the number, raises the update event and then lifts a linked maximum
 * counter; Collect and Update feed that path from game actions and frame time. Init ties counters
 * to their design rows, and until then Get logs an error and returns zero.
 */
#include "state/stats.h"

#include "core/log.h"
#include "core/numeric.h"
#include "state/adventure.h"
#include "state/delta_time.h"
#include "state/extensions.h"
#include "state/statistics.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {
constexpr int kMinutesPerLevel = 20;
} // namespace

// Merges the design rows into the counters already held: a loaded counter keeps its number and
// text and only gains its row, while a row without a counter gets a new one at zero. A second run
// adds nothing, as each id is then found.
void Stats::Init() {
    for (const auto& row : data::stat::items) {
        StatData* counter = Find(row.id);
        if (!counter) {
            _index.emplace(row.id, _global.size());
            counter = &_global.emplace_back();
            counter->id = row.id;
        }
        counter->stat = &row;
        counter->IsParam = row.type == "param";
        counter->in_data = true;
        counter->max_id = row.max_id;
    }
}

// The pointer leads into the vector and holds only until that grows or is cleared; the index keeps
// positions, which growth does not change.
Stats::StatData* Stats::Find(const std::string& id) {
    const auto found = _index.find(id);
    return found == _index.end() ? nullptr : &_global[found->second];
}

const Stats::StatData* Stats::Find(const std::string& id) const {
    const auto found = _index.find(id);
    return found == _index.end() ? nullptr : &_global[found->second];
}

double Stats::Get(const std::string& id) const {
    const StatData* counter = Find(id);
    if (!counter) {
        core::Log::Error("Stats::Get does not contain key: {}", id);
        return 0.0;
    }
    if (!counter->stat) {
        core::Log::Error("Stats::Get:: stat is null for: {}", id);
        return 0.0;
    }
    // A calc counter is worked out on demand instead of read from storage; an id with no formula
    // here is logged and falls through to its stored value.
    if (counter->stat->type == "calc") {
        if (id == "ProfitPerSec")
            return _adventure ? _adventure->GetProfitPerSecond() : 0.0;
        core::Log::Error("Stats::Get::CalcType: unknwon ID: {}", id);
    }
    return counter->value;
}

// Integer division drops the unfinished minute: 125 seconds give 2.
int Stats::GetPlaytimeMinute() const { return core::SaturatingCast<int>(Get("gPlayTime")) / 60; }

void Stats::Add(const std::string& id, double value) { ChangeValue(id, value, Mode::Add); }

void Stats::Set(const std::string& id, double value) { ChangeValue(id, value, Mode::Set); }

void Stats::ChangeValue(const std::string& id, double value, Mode mode) {
    StatData* counter = Find(id);
    if (!counter) {
        core::Log::Error("Stats::{} does not contain key: {}", mode == Mode::Add ? "Add" : "Set", id);
        return;
    }
    const double oldValue = counter->value;
    const double newValue = mode == Mode::Add ? oldValue + value : value;
    counter->value = newValue;
    // Copied before the event, because a handler may change the set of counters and leave the
    // pointer dangling; nothing after the event goes through it.
    const std::string maxId = counter->max_id;
    OnValueUpdateEvent.Raise(ValueUpdateData{id, newValue, oldValue});
    // With a maximum of 10, a new value of 12 stores 12 there, and a later value of 3 leaves it at
    // 12. Set comes back through this method, so the maximum raises its own event and may have a
    // maximum in turn.
    if (!maxId.empty() && Get(maxId) < newValue)
        Set(maxId, newValue);
}

void Stats::Collect(const std::string& type, const std::string& value, double num) {
    // By index: handlers of the value event may count further actions while this walk runs.
    for (std::size_t i = 0; i < _global.size(); ++i) {
        const data::stat* row = _global[i].stat;
        if (!row) {
            core::Log::Error("Stats::Collect: some stat is null: {}", _global[i].id);
            continue;
        }
        if (row->type != "collect" || row->goal != type)
            continue;
        // The row's filter is searched for the value, so one text can list several: "wood,stone"
        // accepts "stone".
        if (row->value.empty() || row->value == "*" || row->value.find(value) != std::string::npos)
            Add(_global[i].id, num);
    }
}

bool Stats::SetParam(const std::string& id, const std::string& value) {
    StatData* counter = Find(id);
    if (!counter) {
        core::Log::Error("Stats::SetParam:: id does not exist:  {}", id);
        return false;
    }
    if (!counter->IsParam) {
        core::Log::Error("Stats::SetParam:: id is not param:   {}", id);
        return false;
    }
    counter->param_value = value;
    return true;
}

std::string Stats::GetParam(const std::string& id) const {
    const StatData* counter = Find(id);
    if (!counter) {
        core::Log::Error("Stats::GetParam:: id does not exist: {}", id);
        return {};
    }
    if (!counter->IsParam) {
        core::Log::Error("Stats::GetParam:: id is not param:{}", id);
        return {};
    }
    return counter->param_value;
}

bool Stats::IsSavedValueExists(const std::string& id) const {
    return std::any_of(_savedValues.begin(), _savedValues.end(),
                       [&](const SavedValue& v) { return v.id == id; });
}

double Stats::GetSavedValue(const std::string& id) const {
    for (const auto& saved : _savedValues)
        if (saved.id == id)
            return saved.value;
    return 0.0;
}

void Stats::SetSavedValue(const std::string& id, double value) {
    for (auto& saved : _savedValues)
        if (saved.id == id) {
            saved.value = value;
            return;
        }
    _savedValues.push_back({id, value});
}

void Stats::RemoveSavedValue(const std::string& id) {
    std::erase_if(_savedValues, [&](const SavedValue& v) { return v.id == id; });
}

// Without a playthrough or its frame time nothing is counted. Offline seconds go to their own
// total and skip play time and the minute events, while gFromStart takes both kinds.
void Stats::Update() {
    if (!_adventure)
        return;
    DeltaTime* deltaTime = _adventure->GetCurrentDeltaTime();
    if (!deltaTime)
        return;
    const double sec = deltaTime->GetSec();
    if (deltaTime->IsOffline()) {
        Add("gOfflineTotal", sec);
    } else {
        Add("gPlayTime", sec);
        const int minutes = GetPlaytimeMinute();
        Set("gPlayTimeMinutes", minutes);
        Add("gPlayTimeNotTotal", sec);
        // Reports once per change of minute, not per frame. The last minute is not saved and
        // starts at 0, so a game loaded with 45 played minutes reports 45 and level 45 / 20 = 2 on
        // its first online frame.
        if (minutes != _lastMinutes) {
            _lastMinutes = minutes;
            Statistics::EVENT_PLAYTIME(minutes);
            if (minutes >= kMinutesPerLevel)
                Statistics::EVENT_LEVEL_UP(minutes / kMinutesPerLevel);
        }
    }
    Add("gFromStart", sec);
}

// Counters without a design row keep their value. The zero is written directly, so no update event
// is raised, and a linked maximum is cleared only if its own row asks for it.
void Stats::Abdicate() {
    for (auto& counter : _global)
        if (counter.stat && counter.stat->reset)
            counter.value = 0.0;
    _savedValues.clear();
}

void Stats::DebugPrint() const {
    for (const auto& counter : _global)
        core::Log::Info("Stats: id:{}, in_data:{}, is_param: {}", counter.id,
                        counter.in_data ? "True" : "False", counter.IsParam ? "True" : "False");
}

nlohmann::ordered_json Stats::ToDict() const {
    auto global = nlohmann::ordered_json::object();
    for (const auto& counter : _global)
        global[counter.id] = {
            {"id", counter.id}, {"value", counter.value}, {"param_value", counter.param_value}};
    auto saved = nlohmann::ordered_json::object();
    for (const auto& value : _savedValues)
        saved[value.id] = {{"id", value.id}, {"value", value.value}};
    return {{"id", "stats"}, {"global", global}, {"savedValues", saved}};
}

namespace {

// The entries of a stored collection: none when absent; keyed records or, as earlier versions wrote them,
// a list.
const nlohmann::ordered_json& StoredEntries(const nlohmann::ordered_json& d, const char* key) {
    static const nlohmann::ordered_json none = nlohmann::ordered_json::array();
    const auto found = d.find(key);
    if (found == d.end() || found->is_null())
        return none;
    if (!found->is_structured())
        throw std::invalid_argument(std::string("stats: \"") + key + "\" is not a collection");
    return *found;
}

} // namespace

bool Stats::FromDict(const nlohmann::ordered_json& d) {
    _global.clear();
    _index.clear();
    _savedValues.clear();
    // Walking a keyed object yields its values, so both stored shapes are read alike and the id
    // comes from the record, not from its key.
    for (const auto& entry : StoredEntries(d, "global")) {
        // A counter is known by its id and a parameter counter by its text; a record without them is
        // not a counter of this game.
        if (!entry.is_object() || !entry.contains("id") || !entry.contains("param_value"))
            throw std::invalid_argument("stats: a counter without \"id\" or \"param_value\"");
        StatData counter;
        counter.id = ObjectExtensionsClass::TextAt(entry, "id");
        counter.param_value = ObjectExtensionsClass::TextAt(entry, "param_value");
        counter.value = ObjectExtensionsClass::DoubleAt(entry, "value");
        // The first record of a repeated id wins here; for the saved values below, the last one
        // does.
        if (_index.emplace(counter.id, _global.size()).second)
            _global.push_back(std::move(counter));
    }
    for (const auto& entry : StoredEntries(d, "savedValues"))
        SetSavedValue(ObjectExtensionsClass::TextAt(entry, "id"),
                      ObjectExtensionsClass::DoubleAt(entry, "value"));
    // Loaded counters have no row, parameter mark or maximum until this call attaches them.
    Init();
    return true;
}
