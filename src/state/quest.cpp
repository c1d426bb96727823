/*
 * Builds quests and trophies from design rows and turns finished conditions into events. Init
 * fills the condition groups and connects their completion to Check, which sets a flag once and
 * announces it. A quest has separate groups for unlocking and completing; a trophy has one, and on
 * completion it enters the playthrough's record and is saved. Saves identify the design row and
 * hold no condition progress.
 */
#include "state/quest.h"

#include "core/json.h"
#include "core/log.h"
#include "core/number_format.h"
#include "state/adventure.h"
#include "state/extensions.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"

#include <nlohmann/json.hpp>

#include <exception>

std::shared_ptr<Quest> Quest::Create(Adventure& adventure, const std::string& id) {
    const data::quest* row = data::quest::get(id, true);
    if (!row)
        return nullptr;
    auto quest = std::make_shared<Quest>(adventure);
    quest->Init(*row);
    return quest;
}

void Quest::Init(const data::quest& row) {
    _id = row.id;
    qdata = &row;
    _location = row.location;
    _thread = row.thread;

    // A goal such as "gold:50" splits into the id "gold" and the value 50; without a colon the
    // whole text is the id, and the value is 0, as it is for an unreadable number.
    const auto colon = row.goal1.find(':');
    _goalOne_id = row.goal1.substr(0, colon);
    _goalOne_value = colon == std::string::npos
                         ? 0
                         : core::ParseInt32(std::string_view(row.goal1).substr(colon + 1)).value_or(0);

    // Emptied first so that a repeated Init does not gather the same conditions twice.
    _recheck.Clear();
    _unlockConditions.Clear();
    _completeConditions.Clear();

    _unlockConditions.OnConditionCompleteEvent.Connect(_recheck, [this] { Check(); });
    if (!row.condition1.empty())
        _unlockConditions.AddCondition(
            ConditionFactory::Create(_adventure, row.condition1, ConditionFactory::collect));

    _completeConditions.OnConditionCompleteEvent.Connect(_recheck, [this] { Check(); });
    for (const std::string* goal : {&row.goal1, &row.goal2})
        if (!goal->empty())
            _completeConditions.AddCondition(
                ConditionFactory::Create(_adventure, *goal, ConditionFactory::collect));

    if (!row.req_quest.empty())
        _unlockConditions.AddCondition(
            ConditionFactory::Create(_adventure, row.req_quest, ConditionFactory::have));

    // Catches conditions that were already met when they were added.
    Check();
}

// Unlocking is announced before completion when both are due. The flags are set before the events,
// so a handler that leads back here cannot raise the same event twice.
void Quest::Check() {
    if (_unlockConditions.IsCompleted() && !_isUnlocked) {
        _isUnlocked = true;
        OnQuestUnlockedEvent(*this);
    }
    if (_completeConditions.IsCompleted() && !_isCompleted) {
        _isCompleted = true;
        OnQuestCompletedEvent(*this);
    }
}

const std::string& Quest::GetBusinessID() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return qdata ? qdata->business : none;
}

nlohmann::ordered_json Quest::ToDict() const {
    nlohmann::ordered_json dict = nlohmann::ordered_json::object();
    dict["id"] = _id;
    dict["location"] = _location;
    return dict;
}

bool Quest::FromDict(const nlohmann::ordered_json& dict) {
    _id = ObjectExtensionsClass::TextAt(dict, "id");
    const data::quest* row = data::quest::get(_id, false);
    // An id without a design row is reported by false, not by an exception, and _id has already
    // changed by then.
    if (!row)
        return false;
    _location = ObjectExtensionsClass::TextAt(dict, "location");
    Init(*row);
    return true;
}

std::shared_ptr<Trophy> Trophy::Create(Adventure& adventure, const std::string& id) {
    const data::trophy* row = data::trophy::get(id, true);
    if (!row)
        return nullptr;
    // The shared pointer must exist before Init connects Check, since Check calls
    // shared_from_this.
    auto trophy = std::make_shared<Trophy>(adventure);
    trophy->Init(*row, false);
    return trophy;
}

void Trophy::Init(const data::trophy& row, bool isCompleted) {
    _id = row.id;
    _thread = row.thread;
    _isSecret = row.secret;
    _isCompleted = isCompleted;
    _data = &row;
    // An earned trophy needs no tracking, so it leaves without conditions or connections.
    if (_isCompleted)
        return;
    try {
        _completeConditions.OnConditionCompleteEvent.Connect(_recheck, [this] { Check(); });
        for (const std::string* condition : {&row.condition1, &row.condition2})
            if (!condition->empty())
                _completeConditions.AddCondition(
                    ConditionFactory::Create(_adventure, *condition, ConditionFactory::collect));
        if (!row.req_trophy.empty())
            _completeConditions.AddCondition(
                ConditionFactory::Create(_adventure, row.req_trophy, ConditionFactory::have));
    } catch (const std::exception& e) {
        // A condition that cannot be built is logged and goes no further, so Create still returns
        // the trophy.
        core::Log::Error("Cannot init trophy: {}", _id);
        core::Log::Exception(e, "Trophy::Init");
    }
}

void Trophy::Check() {
    if (_isCompleted || !_completeConditions.IsCompleted())
        return;
    _isCompleted = true;
    // The record holds the trophy from here on, so it outlives its leaving the tracked list.
    auto self = shared_from_this();
    // Added before saving so that the save includes the trophy; listeners hear of it last, when
    // the record is already written.
    _adventure.AddTrophy(self);
    _adventure.Save();
    OnTrophyCompletedEvent(*self);
}

nlohmann::ordered_json Trophy::ToDict() const {
    nlohmann::ordered_json dict = nlohmann::ordered_json::object();
    dict["id"] = _id;
    return dict;
}

bool Trophy::FromDict(const nlohmann::ordered_json& dict) {
    _id = ObjectExtensionsClass::TextAt(dict, "id");
    const data::trophy* row = data::trophy::get(_id, false);
    if (!row)
        return false;
    // Stored trophies are earned ones, so they load as completed and raise no event again.
    Init(*row, true);
    return true;
}
