#pragma once

#include "core/signal.h"
#include "state/condition.h"
#include "state/upgradable.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Adventure;
namespace data {
struct spell;
}

/// A power cast for mana: runs for a number of seconds and holds its affects under its own id meanwhile.
class Spell : public Upgradable {
public:
    explicit Spell(Adventure& adventure) : _adventure(adventure) {}
    Spell(const Spell&) = delete;
    Spell& operator=(const Spell&) = delete;

    static inline core::Signal<Spell&> OnSpellUnlockedEvent;

    void Init(const std::string& id);
    void Check();
    /// Refreshes the price and the time left; ends the run once its time is used up.
    void Update();
    bool CanCast() const;
    /// The cast: starts a run, or extends the one in progress by a duration.
    void Activate();
    /// Applies the affects of a run that was in progress when the game was closed.
    void Reactivate();
    bool IsActive() const { return _leftTime > 0; }
    bool IsUnlocked() const { return _isUnlocked; }
    const std::string& GetID() const { return _id; }
    double GetDuration() const { return static_cast<double>(_duration); }
    int64_t GetLeftTime() const { return _leftTime; }
    int GetCost() const { return _cost; }
    /// 1 at the start of a run, 0 at its end.
    float GetProgress() const;
    void ResetTimer();
    int64_t CalcDuration() const;
    int CalcCost() const;
    const data::spell* GetData() const { return _row; }
    const std::string& GetSignature() const { return _sig; }

    virtual nlohmann::ordered_json ToDict() const;
    virtual bool FromDict(const nlohmann::ordered_json& dict);

protected:
    virtual void OnPreActivate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}

    /// Applies `sig` under the spell's id and remembers it for the end of the run.
    void ApplySignature(const std::string& sig);
    void RemoveSignature();
    Adventure& GetAdventure() const { return _adventure; }
    const data::spell& Row() const { return *_row; }

private:
    Adventure& _adventure;
    const data::spell* _row = nullptr;
    std::string _id = "spell";
    int _baseDuration = 0;
    int64_t _duration = 0;
    int64_t _addedDuration = 0;
    int64_t _leftTime = 0;
    bool _ended = true;
    int64_t _starterAt = 0;
    int _baseCost = 0;
    int _cost = 0;
    std::string _sig = "undefined:sig";
    bool _isUnlocked = false;
    ConditionsHandler _unlockConditions;
    core::Subscriptions _recheck;
};

/// Grants the current location's profit of a few seconds at once.
class TaxCollectionSpell final : public Spell {
public:
    static inline const std::string ID = "tax_collection";
    using Spell::Spell;

private:
    void OnActivate() override;
};

/// Raises every business's profit by the number of levels bought.
class CallToArmSpell final : public Spell {
public:
    static inline const std::string ID = "call_to_arm";
    using Spell::Spell;
    static float GetDescValue(Adventure& adventure);

private:
    void OnActivate() override;
    void OnDeactivate() override { RemoveSignature(); }
};

/// Raises the treasure found.
class HollyLight final : public Spell {
public:
    static inline const std::string ID = "holy_light";
    using Spell::Spell;

private:
    void OnActivate() override;
    void OnDeactivate() override { RemoveSignature(); }
};

/// Raises the profit of the apocalypse businesses.
class BloodFrenzySpell final : public Spell {
public:
    static inline const std::string ID = "blood_frenzy";
    using Spell::Spell;
    static float GetDescValue() { return 0.0f; }

private:
    void OnActivate() override;
    void OnDeactivate() override { RemoveSignature(); }
};

/// Applies a list of whole signatures from its row.
class FaireChantingSpell final : public Spell {
public:
    static inline const std::string ID = "faire_chanting";
    using Spell::Spell;

private:
    void OnActivate() override;
    void OnDeactivate() override;
    std::vector<std::string> _applied;
};

/// Raises every business's profit by the taps made.
class MoonBlessingSpell final : public Spell {
public:
    static inline const std::string ID = "moon_blessing";
    using Spell::Spell;
    static float GetDescValue(Adventure& adventure);

private:
    void OnActivate() override;
    void OnDeactivate() override { RemoveSignature(); }
};

/// Raises every business's profit by the mana regeneration.
class GodsHandSpell final : public Spell {
public:
    static inline const std::string ID = "gods_hand";
    using Spell::Spell;
    static float GetDescValue(Adventure& adventure);

private:
    void OnActivate() override;
    void OnDeactivate() override { RemoveSignature(); }
};

/// Works by the level of the furniture business.
class NightTimeSpell final : public Spell {
public:
    static inline const std::string ID = "night_time";
    using Spell::Spell;

private:
    void OnActivate() override;
    void OnDeactivate() override { RemoveSignature(); }
};

/// Works by the number of trophies earned.
class HellfireBlastSpell final : public Spell {
public:
    static inline const std::string ID = "hellfire_blast";
    using Spell::Spell;
    static float GetDescValue(Adventure& adventure);

private:
    void OnActivate() override;
    void OnDeactivate() override { RemoveSignature(); }
};

/// Grants faction currency on every cast and raises profit by the treasure found while it runs.
class GoblinsGreedSpell final : public Spell {
public:
    static inline const std::string ID = "goblins_greed";
    using Spell::Spell;
    static float GetDescValue(Adventure& adventure);
    static float GetDescValue2(Adventure& adventure);

private:
    void OnPreActivate() override;
    void OnActivate() override;
    void OnDeactivate() override { RemoveSignature(); }
};

/// Makes the spell object of a spell id.
class SpellFactory {
public:
    /// A new spell initialised from its row, or nullptr (logged) for an id without a spell class.
    static std::unique_ptr<Spell> Create(Adventure& adventure, const std::string& id);
    /// The spell ids that have a class, in the factory's order.
    static std::vector<std::string> Ids();
};
