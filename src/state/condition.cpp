/*
 * Turns text signatures into conditions that watch statistics, added objects or params, and groups
 * them under a handler that needs all of them. Each condition tests its goal while it is being
 * built and then waits for events until it holds. On completion it drops its subscription and
 * raises its signal. A condition already met at construction raises that signal before anyone can
 * connect, so owners must ask for completion themselves after adding conditions.
 */
#include "state/condition.h"

#include "core/log.h"
#include "state/adventure.h"
#include "state/quest.h"
#include "state/stats.h"
#include "state/upgrade.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"
#include "tables/number_text.h"

// Only records the key and looks it up; storing a first baseline is left to the caller.
bool Condition::SetDynamic(Stats& stats, const std::string& id) {
    _dynamicID = id;
    return !stats.IsSavedValueExists(id);
}

ConditionGlobalCollect::ConditionGlobalCollect(Adventure& adventure, const data::stat& row,
                                               const std::string& value, const std::string& dynamicID)
    : _adventure(adventure), stat(&row), _need(GameUtils::str2double(value)) {
    Stats& stats = _adventure.GetStats();
    _statsSubscription = stats.OnValueUpdateEvent.Connect([this](const Stats::ValueUpdateData& data) {
        if (data.id != stat->id)
            return;
        UpdateCurrent();
        Check();
    });
    if (!dynamicID.empty()) {
        _isDynamic = true;
        // The baseline is taken once per key and reused when the condition is rebuilt. With the
        // counter at 120 and a need of 50, 120 is stored and the goal is met at 170, also after a
        // reload in between.
        if (SetDynamic(stats, dynamicID)) {
            _savedValue = stats.Get(stat->id);
            stats.SetSavedValue(dynamicID, _savedValue);
        } else {
            _savedValue = stats.GetSavedValue(dynamicID);
        }
    }
    UpdateCurrent();
    Check();
}

const std::string& ConditionGlobalCollect::GetStatID() const { return stat->id; }

void ConditionGlobalCollect::UpdateCurrent() {
    _current = _adventure.GetStats().Get(stat->id);
    if (_isDynamic)
        _current -= _savedValue;
}

bool ConditionGlobalCollect::Check() {
    // A need of 0 is met at once by a counter at 0. Callers must not touch members after a true
    // result.
    _isComplete = _need <= _current;
    if (!_isComplete)
        return false;
    // Stop listening before telling anyone: a listener may destroy this condition.
    _statsSubscription.Reset();
    Complete();
    return true;
}

// Here the type is the kind of object: "upgrade", "quest" or "trophy". Another kind connects to
// nothing and stays incomplete.
ConditionHave::ConditionHave(Adventure& adventure, const std::string& type, const std::string& id)
    : _type(type), _id(id) {
    auto onAdded = [this](const auto& object) { OnAdded(object.GetID()); };
    if (_type == "upgrade") {
        adventure.OnUpgradedAddedEvent.Connect(_subscriptions, onAdded);
        _isCompleted = adventure.IsUpgradeExists(_id);
    } else if (_type == "quest") {
        adventure.OnQuestAddedEvent.Connect(_subscriptions, onAdded);
        _isCompleted = adventure.IsQuestExists(_id);
    } else if (_type == "trophy") {
        adventure.OnTrophyAddedEvent.Connect(_subscriptions, onAdded);
        _isCompleted = adventure.IsTrophyExists(_id);
    }
    if (_isCompleted) {
        Unsubscribe();
        Complete();
    }
}

void ConditionHave::OnAdded(const std::string& id) {
    if (_isCompleted || id != _id)
        return;
    // The flag is set before the signal goes out, so a listener asking for completion gets true.
    _isCompleted = true;
    Unsubscribe();
    Complete();
}

ConditionParam::ConditionParam(Adventure& adventure, const std::string& param, const std::string& value)
    : _adventure(adventure), _param(param), _value(value) {
    _isCompleted = Holds();
    if (_isCompleted) {
        Complete();
        return;
    }
    // The event's arguments are ignored: each param update reads the watched param again.
    _subscription = _adventure.OnParamUpdatedEvent.Connect(
        [this](const std::string&, const std::string&) { OnParamUpdated(); });
}

bool ConditionParam::Holds() const {
    const std::string current = _adventure.GetParam(_param);
    // An unset param fails "*", because the comparison below then sets empty text against "*". An
    // empty wanted value matches an empty param.
    if (_value == "*" && !current.empty())
        return true;
    return current == _value;
}

void ConditionParam::OnParamUpdated() {
    if (_isCompleted || !Holds())
        return;
    _isCompleted = true;
    _subscription.Reset();
    Complete();
}

std::unique_ptr<Condition> ConditionFactory::Create(Adventure& adventure, const std::string& sig,
                                                    const std::string& defaultType,
                                                    const std::string& dynamicID) {
    if (sig == noCondition)
        return nullptr;

    std::string type = defaultType;
    std::string id = sig;
    std::string value;
    // One colon splits id and value and keeps the default type: "kills:50" is id "kills", value
    // "50". Two colons name the type first: "have:upgrade:u1" is type "have", id "upgrade", value
    // "u1". Further colons stay in the value.
    if (auto first = sig.find(':'); first != std::string::npos) {
        const std::string head = sig.substr(0, first);
        const std::string rest = sig.substr(first + 1);
        if (auto second = rest.find(':'); second != std::string::npos) {
            type = head;
            id = rest.substr(0, second);
            value = rest.substr(second + 1);
        } else {
            id = head;
            value = rest;
        }
    }

    std::unique_ptr<Condition> condition;
    if (type == collect) {
        const data::stat* row = data::stat::get(id, true);
        if (!row) {
            core::Log::Error("ConditionFactory::Create::data.stat is null for {}  def: {}", sig, defaultType);
            return nullptr;
        }
        condition = std::make_unique<ConditionGlobalCollect>(adventure, *row, value, dynamicID);
    } else if (type == have) {
        // For this type the id slot carries the kind of object and the value slot the object's own
        // id.
        condition = std::make_unique<ConditionHave>(adventure, id, value);
    } else if (type == param) {
        condition = std::make_unique<ConditionParam>(adventure, id, value);
    } else {
        core::Log::Error("ConditionFactory::Create:: unknown condition type for {}  def: {}", sig,
                         defaultType);
        return nullptr;
    }
    condition->SetSignature(sig);
    return condition;
}

void ConditionsHandler::AddCondition(std::unique_ptr<Condition> condition) {
    if (!condition) {
        core::Log::Error("ConditionsHandler::AddCondition:: condition is null");
        return;
    }
    condition->OnCompleteEvent.Connect(_forwarding, [this] { OnConditionCompleteEvent(); });
    conditions.push_back(std::move(condition));
}

// A handler without conditions counts as completed.
bool ConditionsHandler::IsCompleted() const {
    for (const auto& condition : conditions)
        if (!condition->IsComplete())
            return false;
    return true;
}

void ConditionsHandler::Clear() {
    // Forwarding is cut while the signals it is connected to still exist.
    _forwarding.Clear();
    conditions.clear();
}
