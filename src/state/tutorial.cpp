/*
 * Holds three small pieces of saved progress: completed tutorial tasks, a rate-us time stamp and
 * the position in the table of offline events. Each writes itself to JSON and reads itself back.
 * The event position moves forward through SetEventUsed, and Setup then copies the row's hours and
 * script for CheckEvent to use.
 */
#include "state/tutorial.h"

#include "core/log.h"
#include "core/numeric.h"
#include "state/extensions.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

using nlohmann::ordered_json;

bool Tutorial::IsTaskCompleted(const std::string& taskid) const {
    return std::find(completed.begin(), completed.end(), taskid) != completed.end();
}

void Tutorial::SetTaskCompleted(const std::string& taskid) {
    if (IsTaskCompleted(taskid)) {
        core::Log::Error("Tutorial::SetTaskCompleted:: already contains id: {}", taskid);
        return;
    }
    completed.push_back(taskid);
}

bool Tutorial::CanStartThread(int) const { return true; }

ordered_json Tutorial::ToDict() const { return ordered_json{{"id", id}, {"completed", completed}}; }

bool Tutorial::FromDict(const ordered_json& dict) {
    auto it = dict.find("completed");
    if (it == dict.end() || !it->is_array())
        throw std::invalid_argument("tutorial: \"completed\" is not a list");
    // Read into a separate list first, so an entry that is not text throws before the completed
    // tasks are touched.
    std::vector<std::string> read;
    for (const auto& item : *it)
        read.push_back(item.get<std::string>());
    completed = std::move(read);
    return true;
}

ordered_json RateUsTimer::ToDict() const { return ordered_json{{"id", _id}, {"timeNeed", _neededTimeStamp}}; }

bool RateUsTimer::FromDict(const ordered_json& dict) {
    _id = ObjectExtensionsClass::TextAt(dict, "id");
    _neededTimeStamp = ObjectExtensionsClass::LongAt(dict, "timeNeed");
    return true;
}

void GameEvent::Setup(int index) {
    const auto& rows = data::gameevent::items;
    if (index >= 0 && static_cast<size_t>(index) < rows.size()) {
        needOffline = rows[static_cast<size_t>(index)].delayHours;
        currentScript = rows[static_cast<size_t>(index)].script;
    } else {
        // Past the last row there is no event left: the empty script makes CheckEvent return ""
        // for any absence.
        needOffline = 0;
        currentScript.clear();
    }
}

std::string GameEvent::CheckEvent(double offlineTime) const {
    // Only whole hours count: 7,199,999 ms give 1, which does not yet meet a row that needs 2.
    const int hours = core::SaturatingCast<int32_t>(offlineTime) / 3600000;
    return hours < needOffline ? std::string() : currentScript;
}

void GameEvent::SetEventUsed() {
    current += 1;
    Setup(current);
}

ordered_json GameEvent::ToDict() const { return ordered_json{{"id", _id}, {"current", current}}; }

bool GameEvent::FromDict(const ordered_json& dict) {
    _id = ObjectExtensionsClass::TextAt(dict, "id");
    current = ObjectExtensionsClass::IntAt(dict, "current");
    // Only the index is saved, so the hours and script are taken afresh from the table.
    Setup(current);
    return true;
}
