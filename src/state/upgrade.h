#pragma once

#include "core/signal.h"
#include "state/cost.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class Adventure;
class ConditionsHandler;
namespace data {
struct upgrade;
}

/// A one-time purchase that, once bought, applies its affect signatures for the rest of the playthrough.
class Upgrade {
public:
    /// Raised once for every upgrade whose unlock conditions have all been met.
    static inline core::Signal<Upgrade*> OnUpgradeUnlockedEvent;

    explicit Upgrade(Adventure& adventure);
    ~Upgrade();
    Upgrade(const Upgrade&) = delete;
    Upgrade& operator=(const Upgrade&) = delete;

    /// A new upgrade, not bought, set up from its row; nullptr when the row is missing.
    static std::shared_ptr<Upgrade> Create(Adventure& adventure, const std::string& id);
    void Init(const data::upgrade& upgdata, bool applied);
    /// Unlocks the upgrade once its conditions are complete.
    void Check();
    void SetApplied();
    void SetWatched() { _isNew = false; }
    bool IsNew() const { return _isNew; }
    bool isUnlocked() const { return _isUnlocked; }
    bool IsApplied() const { return _isApplied; }
    bool HasConditions() const;
    bool HaveGroup() const { return !_group.empty(); }

    const std::string& GetID() const { return _id; }
    const std::vector<std::string>& GetAffects() const { return _affects; }
    const Cost& GetCost() const { return _cost; }
    const std::string& GetIcon() const { return _icon; }
    const std::string& GetScript() const { return _script; }
    const std::string& GetWindow() const { return _window; }
    const std::string& GetGroup() const { return _group; }
    const std::string& GetLocation() const { return _location; }
    const std::string& GetProgress() const { return _progress; }
    const std::string& GetThread() const { return _thread; }
    const std::string& GetBusiness() const { return _business; }
    int GetLevelRequiredForUpgrade() const { return _levelRequiredForUpgrade; }
    int GetWeight() const { return weight; }
    void SetWeight(int value) { weight = value; }
    const ConditionsHandler& GetConditions() const { return *_unlockConditions; }

    nlohmann::ordered_json ToDict() const;
    bool FromDict(const nlohmann::ordered_json& d);

private:
    void SetUpFromRow(const data::upgrade& upgdata, bool applied);

    Adventure& _adventure;
    std::string _id;
    std::vector<std::string> _affects;
    bool _isUnlocked = false;
    std::string _window;
    Cost _cost;
    std::string _icon;
    std::string _script;
    bool _isNew = false;
    bool _isApplied = false;
    std::string _group;
    std::string _location;
    std::string _progress;
    std::string _thread;
    std::string _business;
    int _levelRequiredForUpgrade = 0;
    int weight = 0;
    std::unique_ptr<ConditionsHandler> _unlockConditions;
    core::Subscription _conditionsSubscription;
};
