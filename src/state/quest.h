#pragma once

#include "core/signal.h"
#include "state/condition.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

class Adventure;
namespace data {
struct quest;
struct trophy;
} // namespace data

/// A running task of the player: unlocks and completes by its conditions, then is claimed for its reward.
class Quest : public std::enable_shared_from_this<Quest> {
public:
    explicit Quest(Adventure& adventure) : _adventure(adventure) {}
    Quest(const Quest&) = delete;
    Quest& operator=(const Quest&) = delete;

    static inline core::Signal<Quest&> OnQuestUnlockedEvent;
    static inline core::Signal<Quest&> OnQuestCompletedEvent;

    /// A new quest built from its design row; nullptr (logged by the lookup) when there is none.
    static std::shared_ptr<Quest> Create(Adventure& adventure, const std::string& id);

    void Init(const data::quest& row);
    /// Raises the unlocked and completed events the first time each group holds.
    void Check();

    const data::quest* GetQuestData() const { return qdata; }
    const std::string& GetBusinessID() const;
    const std::string& GetID() const { return _id; }
    const std::string& GetLocation() const { return _location; }
    const std::string& GetThread() const { return _thread; }
    const std::string& GetGoalOneId() const { return _goalOne_id; }
    int GetGoalOneValue() const { return _goalOne_value; }
    bool IsCompleted() const { return _isCompleted; }
    bool IsUnlocked() const { return _isUnlocked; }
    /// Only a quest that is both unlocked and completed may be claimed.
    bool IsClaimable() const { return _isUnlocked && _isCompleted; }

    nlohmann::ordered_json ToDict() const;
    /// False when the stored id is no longer a quest row; the id is kept all the same.
    bool FromDict(const nlohmann::ordered_json& dict);

private:
    Adventure& _adventure;
    std::string _id;
    ConditionsHandler _unlockConditions;
    ConditionsHandler _completeConditions;
    bool _isUnlocked = false;
    bool _isCompleted = false;
    const data::quest* qdata = nullptr;
    std::string _location;
    std::string _thread;
    std::string _goalOne_id;
    int _goalOne_value = 0;
    core::Subscriptions _recheck;
};

/// An achievement earned once per playthrough when its conditions hold; rows are chained in threads.
class Trophy : public std::enable_shared_from_this<Trophy> {
public:
    explicit Trophy(Adventure& adventure) : _adventure(adventure) {}
    Trophy(const Trophy&) = delete;
    Trophy& operator=(const Trophy&) = delete;

    static inline core::Signal<Trophy&> OnTrophyCompletedEvent;

    /// A new open trophy from its design row; nullptr (logged by the lookup) when there is none.
    static std::shared_ptr<Trophy> Create(Adventure& adventure, const std::string& id);

    /// An earned trophy builds no conditions; an open one is checked when it is taken under tracking.
    void Init(const data::trophy& row, bool isCompleted);
    /// Earns the trophy the first time its conditions hold: stores it, saves, then announces it.
    void Check();

    const data::trophy* GetTrophtData() const { return _data; }
    const std::string& GetID() const { return _id; }
    const std::string& GetThread() const { return _thread; }
    bool GetIsSecret() const { return _isSecret; }
    bool IsCompleted() const { return _isCompleted; }

    nlohmann::ordered_json ToDict() const;
    /// False when the stored id is no longer a trophy row; the id is kept all the same.
    bool FromDict(const nlohmann::ordered_json& dict);

private:
    Adventure& _adventure;
    std::string _id;
    std::string _thread;
    bool _isSecret = false;
    bool _isCompleted = false;
    const data::trophy* _data = nullptr;
    ConditionsHandler _completeConditions;
    core::Subscriptions _recheck;
};
