/*
 * Turns affect rows into modifier objects and works out their results from the state of a
 * playthrough. Create finds the maker for the spec's type, builds the subclass, gives it the
 * playthrough, runs Init and then sets a separate stack action if the spec has one. From then on
 * Add changes only the stored value, while GetResultValue runs the subclass formula on every call,
 * so a result follows trophies, levels and statistics without being told that they changed.
 */
#include "state/affect.h"

#include "core/log.h"
#include "state/affect_inputs.h"
#include "tables/data_tables.h"
#include "tables/number_text.h"

#include <cmath>
#include <functional>
#include <map>

AffectSpec AffectSpec::From(const data::affect& row) {
    return {row.type, row.action, row.param, row.stackAction};
}

// The stack action starts out equal to the action, so SetStackAction has to come after this call
// or it is overwritten. PostInit runs last so that an override finds all the fields filled.
void Affect::Init(const std::string& type, const std::string& action, const std::string& param,
                  double value) {
    _action = action;
    _param = param;
    _value = value;
    _type = type;
    _stackAction = action;
    PostInit();
}

// Folds a further value into the stored one. From 2, adding 3 gives 5 under "bonus", 6 under
// "multiplier" and 3 under "max". OnValueChanged runs even if the value stayed the same.
void Affect::Add(double value) {
    DoAction(_value, value, _stackAction);
    OnValueChanged();
}

void Affect::DoAction(double& result, double value, const std::string& action) {
    if (action == act_multiplier)
        result *= value;
    else if (action == act_bonus)
        result += value;
    else if (action == act_max) {
        // A NaN fails this comparison, so it does not replace the result.
        if (value > result)
            result = value;
    } else
        core::Log::Error("Unknown action: {} {} {}", result, value, action);
}

std::string Affect::ToString() const {
    // Shows the stored value, not the formula's result, and leaves out the tag and the stack
    // action.
    return _type + " : " + _param + " : " + _action + " : " + GameUtils::formatbig(_value);
}

namespace {

class AffectSimple final : public Affect {
public:
    double GetResultValue() const override { return GetValue(); }
};

// The added 1 makes this a neutral factor without trophies: a value of 0.02 gives 1.0 at none and
// 1.2 at ten.
class AffectPerTrophy final : public Affect {
public:
    double GetResultValue() const override { return GetValue() * TrophyCount(GetAdventure()) + 1.0; }
};

// The same product without the added 1, so no trophies give 0: a value of 0.02 with ten trophies
// gives 0.2.
class AffectTrophyPercent final : public Affect {
public:
    double GetResultValue() const override { return GetValue() * TrophyCount(GetAdventure()); }
};

class AffectPerAssistant final : public Affect {
public:
    double GetResultValue() const override { return GetValue() * AssistantCount(GetAdventure()) + 1.0; }
};

// The value is the share of profit per second: 0.05 at 200 a second gives 10.
class AffectPPSPercent final : public Affect {
public:
    double GetResultValue() const override { return ProfitPerSecond(GetAdventure()) * GetValue(); }
};

/// The affects whose result follows the level of one business.
class BusinessBoundAffect : public Affect {
protected:
    // The business is fixed by the subclass constructor and does not come from the row's param.
    explicit BusinessBoundAffect(std::string business) : business_id(std::move(business)) {}
    double Level() const { return BusinessLevel(GetAdventure(), business_id); }

    const std::string business_id;
};

class AffectHolyBells final : public BusinessBoundAffect {
public:
    AffectHolyBells() : BusinessBoundAffect("armory") {}
    // Level 1 gives 1 and level 100 about 3.63; the stored value plays no part. The exponent is
    // the float nearest 0.28 widened to double, so changing the constant's type would shift
    // results slightly.
    double GetResultValue() const override { return std::pow(Level(), static_cast<double>(pow_value)); }

private:
    static constexpr float pow_value = 0.28f;
};

class AffectSlaveTrading final : public BusinessBoundAffect {
public:
    AffectSlaveTrading() : BusinessBoundAffect("fastfood") {}
    // Linear in the level and independent of the stored value: level 4 gives 4.0.
    double GetResultValue() const override { return Level() * 0.75 + 1.0; }
};

class AffectDeadenedMuscles final : public BusinessBoundAffect {
public:
    AffectDeadenedMuscles() : BusinessBoundAffect("furniture") {}
    double GetResultValue() const override { return Level() * 0.0135 + 1.0; }
};

class AffectEvilConquerors final : public BusinessBoundAffect {
public:
    AffectEvilConquerors() : BusinessBoundAffect("toys") {}
    double GetResultValue() const override { return Level() * 0.015 + 1.0; }
};

class AffectDeathTemples final : public BusinessBoundAffect {
public:
    AffectDeathTemples() : BusinessBoundAffect("gunshop") {}
    double GetResultValue() const override { return std::pow(Level(), 0.275); }
};

class AffectCheapMaterials final : public BusinessBoundAffect {
public:
    AffectCheapMaterials() : BusinessBoundAffect("zombie") {}
    double GetResultValue() const override {
        // A missing business prices at 0, and the 1 inside the logarithm turns that into a result
        // of 1. A price of 99 gives 2 x ln 100 = 9.21, rounded to 9, plus 1 = 10.
        const double price = AffordableLevelsPrice(GetAdventure(), business_id);
        // Halves go to the even neighbour, as the default floating rounding mode does.
        return std::nearbyint(2.0 * std::log(price + 1.0)) + 1.0;
    }
};

class AffectAngelicDetermination final : public Affect {
public:
    double GetResultValue() const override {
        // Grows more slowly than the count: 0 gives 1, and 100 gives about 50.1 x 1.5 + 1 = 76.2.
        return std::pow(StatValue(GetAdventure(), "gspellsused"), 0.85) * 1.5 + 1.0;
    }
};

class AffectStrongCurrency final : public Affect {
public:
    double GetResultValue() const override {
        const double coins = StatValue(GetAdventure(), "gfractionCoins");
        // Below 1 the logarithm is negative, and at 0 it is minus infinity, so the result is held
        // at 1 there.
        if (coins < 1.0)
            return 1.0;
        constexpr double lnThree = 1.0986122886681098;
        // Dividing by ln 3 makes this a base 3 logarithm, so 9 coins give about 2 + 1 = 3.
        return std::log(coins) / lnThree + 1.0;
    }
};

class AffectElvenTreasureCasing final : public Affect {
public:
    double GetResultValue() const override {
        // The floor makes the result climb in steps of 0.01: 20 trophies give floor(1.9) / 100 =
        // 0.01, and 100 give floor(5.7) / 100 = 0.05.
        return std::floor((TrophyCount(GetAdventure()) * 0.05 + 1.0) * 0.95) / 100.0;
    }
};

struct FactoryData {
    std::function<std::unique_ptr<Affect>()> method;
};

// T needs a default constructor and must derive from Affect, since the new pointer is converted to
// the base type.
template <typename T>
FactoryData Maker() {
    return {[] { return std::make_unique<T>(); }};
}

const std::map<std::string, FactoryData>& FactoryTable() {
    // Built on the first call and shared afterwards. A row's type has to match a key exactly,
    // including case and spaces; a new subclass cannot be created until it has an entry here.
    static const std::map<std::string, FactoryData> table{
        {AffectFactory::af_simple, Maker<AffectSimple>()},
        {AffectFactory::af_pertrophy, Maker<AffectPerTrophy>()},
        {AffectFactory::af_tpercent, Maker<AffectTrophyPercent>()},
        {AffectFactory::af_perassistants, Maker<AffectPerAssistant>()},
        {AffectFactory::af_ppspercent, Maker<AffectPPSPercent>()},
        {AffectFactory::af_hollybells, Maker<AffectHolyBells>()},
        {AffectFactory::af_angelicdetermenetion, Maker<AffectAngelicDetermination>()},
        {AffectFactory::af_strongcurrency, Maker<AffectStrongCurrency>()},
        {AffectFactory::af_slavetrading, Maker<AffectSlaveTrading>()},
        {AffectFactory::af_cheapmaterials, Maker<AffectCheapMaterials>()},
        {AffectFactory::af_deadenedmuscles, Maker<AffectDeadenedMuscles>()},
        {AffectFactory::af_evilconquerors, Maker<AffectEvilConquerors>()},
        {AffectFactory::af_deathtemples, Maker<AffectDeathTemples>()},
        {AffectFactory::af_elventreasurecasing, Maker<AffectElvenTreasureCasing>()},
    };
    return table;
}

} // namespace

std::unique_ptr<Affect> AffectFactory::Create(const data::affect& afdata, double value,
                                              Adventure* adventure) {
    return Create(AffectSpec::From(afdata), value, adventure);
}

std::unique_ptr<Affect> AffectFactory::Create(const AffectSpec& spec, double value, Adventure* adventure) {
    const auto& table = FactoryTable();
    const auto entry = table.find(spec.type);
    if (entry == table.end()) {
        core::Log::Error("Affect factory not found: {}", spec.type);
        return nullptr;
    }
    auto affect = entry->second.method();
    if (!affect) {
        core::Log::Error("Affect null after create method: {}", spec.type);
        return nullptr;
    }
    // Set before Init so that a PostInit override can already reach the playthrough.
    affect->SetAdventure(adventure);
    affect->Init(spec.type, spec.action, spec.param, value);
    // Comes after Init, which resets the stack action. With action "multiplier" and stack action
    // "bonus", values 2 and 3 add up to 5, while the affect still counts as a multiplier.
    if (!spec.stackAction.empty())
        affect->SetStackAction(spec.stackAction);
    return affect;
}
