#pragma once

#include "core/signal.h"
#include "state/condition.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Adventure;
namespace data {
struct daily_quest;
}

/// One task of the daily set, measured from the statistics' values at the moment the set started.
class DynamicQuest {
public:
    explicit DynamicQuest(Adventure& adventure) : _adventure(adventure) {}
    DynamicQuest(const DynamicQuest&) = delete;
    DynamicQuest& operator=(const DynamicQuest&) = delete;

    static inline core::Signal<DynamicQuest&> OnDynamicQuestCompletedEvent;

    /// The key under which a goal keeps its baseline: the task id for the first goal, so stored sets read
    /// back, and a key of its own for the second, so that it counts from its own statistic's start.
    static std::string BaselineKey(const std::string& id, int goalIndex);

    void InitAsDailyQuest(const std::string& id, bool isNew);
    void Init();
    void Check();

    bool IsCompleted() const { return _isCompleted; }
    bool IsClaimed() const { return _isClaimed; }
    void CLaim() { _isClaimed = true; }
    const std::string& GetID() const { return _id; }
    const data::daily_quest* GetQuestData() const { return qdata; }
    /// Progress of the first goal from its baseline; 0 for a task without goals.
    double GetCurrentValue() const;
    /// Forgets the baselines and drops the conditions, which stop listening.
    void ClearSavedValues();

    nlohmann::ordered_json ToDict() const;
    bool FromDict(const nlohmann::ordered_json& dict);

private:
    Adventure& _adventure;
    ConditionsHandler _completeConditions;
    bool _isClaimed = false;
    bool _isCompleted = false;
    const data::daily_quest* qdata = nullptr;
    std::string _id;
    core::Subscriptions _recheck;
};

/// The current set of daily quests with its start, claim and waiting times.
class DailyQuestManager {
public:
    static inline core::Signal<> OnClaimRewardAction;

    explicit DailyQuestManager(Adventure& adventure) : _adventure(adventure) {}

    void Init();
    /// Starts a new set: one task per design row, measured from now.
    void Activate();
    const std::vector<std::unique_ptr<DynamicQuest>>& GetQuests() const { return _quests; }
    /// No set runs and the wait after the last claimed set is over.
    bool CanActivate() const;
    int64_t GetTimerTime() const;
    bool IsActivated() const { return activatedAt > 1; }
    void Finish();
    /// Closes the set: baselines dropped, list emptied, waiting time started.
    void ClaimReward();
    /// Forgets the set and both times (a new playthrough).
    void Clear();

    int64_t GetActivatedAt() const { return activatedAt; }
    int64_t GetFinishedAt() const { return finishedAt; }
    int64_t GetDuration() const { return duration; }

    nlohmann::ordered_json ToDict() const;
    bool FromDict(const nlohmann::ordered_json& dict);

private:
    Adventure& _adventure;
    int64_t activatedAt = 0;
    int64_t finishedAt = 0;
    int64_t duration = 0;
    int currentThread = 1;
    std::vector<std::unique_ptr<DynamicQuest>> _quests;
};
