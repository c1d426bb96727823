#pragma once

#include "state/delta_time.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace data {
struct boss;
}

/// A boss of a location: its health and the diamonds it has dropped at each business.
class Boss {
public:
    Boss() = default;
    /// A boss from its design row; nullptr is logged and leaves an empty boss.
    explicit Boss(const data::boss* row);

    const std::string& GetId() const { return Id; }
    const std::string& GetPrefabName() const { return PrefabName; }
    const std::string& GetBehaviour() const { return Behaviour; }
    const std::string& GetAttraction() const { return Attraction; }
    const std::string& GetCurrency() const { return Currency; }
    float GetHealthMax() const { return HealthMax; }
    float GetHealth() const { return _health; }
    /// Clamped to 0 .. the maximum.
    void SetHealth(float value);
    /// Counts a diamond dropped at a business; false once three were dropped there.
    bool AddDiamond(const std::string& busId);
    int GetDroppedDiamonds(const std::string& busId) const;

    nlohmann::ordered_json ToDict() const;
    /// Throws when the boss has no design row.
    bool FromDict(const nlohmann::ordered_json& dict);

private:
    std::string PrefabName;
    std::string Id;
    float HealthMax = 0.0f;
    float _health = 0.0f;
    std::string Behaviour;
    std::string Attraction;
    std::string Currency;
    std::vector<std::pair<std::string, int>> _droppedDiamonds;
};

/// One location of the playthrough: whether it is open, its own time accounting and its chain of bosses.
class Location {
public:
    std::string Align = "neutral";
    int BossID = 0;
    bool Unlocked = false;

    DeltaTime& GetTime() { return *Time; }
    const DeltaTime& GetTime() const { return *Time; }
    /// The active boss, shared with the city's figure; nullptr when none.
    const std::shared_ptr<Boss>& GetBossCurrent() const { return BossCurrent; }

    bool IsCanSpawnBoss(const std::string& business);
    void FetchBossData();
    std::shared_ptr<Boss> GetNextBoss() { return CreateBoss(); }
    /// The boss at the chain's index becomes current; nullptr once every boss was defeated.
    std::shared_ptr<Boss> CreateBoss();
    void KillBoss();

    nlohmann::ordered_json ToDict() const;
    bool FromDict(const nlohmann::ordered_json& dict);

private:
    std::unique_ptr<DeltaTime> Time = std::make_unique<DeltaTime>();
    std::shared_ptr<Boss> BossCurrent;
    std::vector<const data::boss*> _bossData;
};
