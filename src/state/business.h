#pragma once

#include "state/upgradable.h"

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

class Adventure;
namespace data {
struct business;
}

/// One business of the city: its level, the price of the next levels, its profit per cycle and its
/// activation.
class Business final : public Upgradable {
public:
    static constexpr int max_level = 500;

    explicit Business(Adventure* adventure = nullptr) : _adventure(adventure) {}

    void Init(const std::string& id);

    const std::string& GetID() const { return _id; }
    int GetLevel() const { return _level; }
    int GetIndex() const;
    const std::string& GetAlignmentType() const { return _alignment; }
    std::string GetProfitAffect() const;
    double GetPrice() const { return _price; }
    double GetPow() const { return _pow; }
    double GetProfit() const { return _profit; }
    int GetProgressLevel() const { return _currentProgressLevel; }
    bool IsUnlockingByAlignment() const { return _unlockByAlignment; }
    bool IsMaxLevel() const { return _level >= max_level; }
    bool IsLocked() const { return _isLocked && _level == 0; }
    void Unlock() { _isLocked = false; }

    void AddLevel(int count);
    void CalcPow();
    void CalcProfit();
    /// Advances production by `dtMS` and gives the profit of the whole cycles completed.
    double Calculate(int64_t dtMS);
    /// How many levels one purchase buys and what they cost; `x` is 1, or -1 for as many as the money pays.
    void GetCountAndPrice(double& price, int& count, int x, double currentCurrency) const;
    double CalcPrice(int count) const;

    void StartActivation();
    bool IsActivating() const;
    bool IsActivated() const;
    int64_t GetActivationLeftTime() const;
    void HurryActivation() { _activationTime = 10; }

    void GetProgressValues(float& progress, int& current, int& need);
    void RecalcProgress();

    bool CalcCriticalClickChanceSimple() const;
    bool CalcCriticalClickChanceBoss() const;
    bool CalcCriticalClickChanceDiamond() const;
    bool CalcClickChanceBossDiamond() const;
    bool IsSecondManagerSkillAvailable() const { return true; }

    nlohmann::ordered_json ToDict() const;
    bool FromDict(const nlohmann::ordered_json& d);
    void Load(const std::string&) {}

private:
    static constexpr std::array<int, 11> progressValues{3, 5, 7, 10, 15, 25, 30, 50, 75, 100, 150};

    double BasePow() const;
    int MilestonesReached() const;

    Adventure* _adventure;
    std::string _id;
    std::string _alignment;
    const data::business* bdata = nullptr;
    int64_t _activationTime = 0;
    int64_t _activationDuration = 0;
    bool _isLocked = true;
    double _pow = 1.0;
    double _price = 0.0;
    double _basePrice = 0.0;
    double _profit = 0.0;
    double _baseProfit = 0.0;
    int64_t _duration = 1000;
    int _level = 0;
    double _dt = 0.0;
    bool _unlockByAlignment = false;
    int _currentProgressLevel = 0;
};
