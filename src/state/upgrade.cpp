/*
 * Builds upgrades from their design rows and carries them from locked to unlocked to applied.
 * Create and FromDict look up the row and hand it to Init; an upgrade not yet applied then listens
 * to its condition handler, and Check raises the shared unlock event when the conditions are
 * complete. SetApplied ends the listening and clears the conditions.
 */
#include "state/upgrade.h"

#include "core/log.h"
#include "state/adventure.h"
#include "state/condition.h"
#include "state/extensions.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"

#include <nlohmann/json.hpp>

Upgrade::Upgrade(Adventure& adventure)
    : _adventure(adventure), _unlockConditions(std::make_unique<ConditionsHandler>()) {}

// Defined here because unique_ptr needs the complete ConditionsHandler type to delete it.
Upgrade::~Upgrade() = default;

std::shared_ptr<Upgrade> Upgrade::Create(Adventure& adventure, const std::string& id) {
    const data::upgrade* row = data::upgrade::get(id, true);
    if (!row)
        return nullptr;
    auto upgrade = std::make_shared<Upgrade>(adventure);
    upgrade->Init(*row, false);
    return upgrade;
}

void Upgrade::Init(const data::upgrade& upgdata, bool applied) {
    _id = upgdata.id;
    _window = upgdata.window;
    _icon = upgdata.icon;
    _script = upgdata.script;
    // An exception during the setup is logged and goes no further, so the object keeps whatever
    // fields were set before the throw.
    try {
        SetUpFromRow(upgdata, applied);
    } catch (const std::exception& e) {
        core::Log::Error("Failed to init upgrade: {}", _id);
        core::Log::Exception(e, "Upgrade::Init");
    }
}

void Upgrade::SetUpFromRow(const data::upgrade& upgdata, bool applied) {
    _cost.Setup(upgdata.cost, Adventure::GetLocationCurrency(upgdata.location));
    _group = upgdata.group;
    _location = upgdata.location;
    _progress = upgdata.progress;
    _thread = upgdata.thread;
    _business = upgdata.business;
    _levelRequiredForUpgrade = upgdata.req_level;
    if (data::debug::upgrades::free)
        _cost.Reset();
    _isApplied = applied;
    _affects = upgdata.affects;
    // An applied upgrade gets no conditions and no subscription, and _isUnlocked is left as it
    // was.
    if (_isApplied)
        return;
    _conditionsSubscription = _unlockConditions->OnConditionCompleteEvent.Connect([this] { Check(); });
    const auto addCondition = [this](const std::string& signature, const std::string& defaultType) {
        if (!signature.empty())
            _unlockConditions->AddCondition(ConditionFactory::Create(_adventure, signature, defaultType, ""));
    };
    addCondition(upgdata.condition1, ConditionFactory::collect);
    addCondition(upgdata.req_upgrade, ConditionFactory::have);
    addCondition(upgdata.req_param, ConditionFactory::param);
    // Catches conditions that were already met when they were added.
    Check();
}

void Upgrade::Check() {
    if (_unlockConditions->IsCompleted() && !_isUnlocked) {
        // Set before the event goes out, so a listener that calls Check again cannot raise it
        // twice.
        _isUnlocked = true;
        _isNew = true;
        OnUpgradeUnlockedEvent.Raise(this);
    }
}

void Upgrade::SetApplied() {
    _isApplied = true;
    // Dropped before the clear, so that emptying the handler cannot lead back into Check.
    _conditionsSubscription.Reset();
    _unlockConditions->Clear();
}

bool Upgrade::HasConditions() const { return _unlockConditions->GetCount() > 0; }

// Only the id and location are saved; FromDict takes the rest from the table row and marks the
// upgrade applied.
nlohmann::ordered_json Upgrade::ToDict() const { return {{"id", _id}, {"location", _location}}; }

bool Upgrade::FromDict(const nlohmann::ordered_json& d) {
    _id = ObjectExtensionsClass::TextAt(d, "id");
    _location = ObjectExtensionsClass::TextAt(d, "location");
    if (const data::upgrade* row = data::upgrade::get(_id, true))
        Init(*row, true);
    return true;
}
