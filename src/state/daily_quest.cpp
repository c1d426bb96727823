/*
 * Runs a set of daily quests built from the design rows, with a cooldown between sets. Each quest
 * turns its goal texts into conditions counted from baselines in the statistics, and announces its
 * completion once. The manager owns the quests and moves between a running set and the cooldown
 * through two time stamps in milliseconds. Claiming removes the baselines along with the quests,
 * while saves keep only ids, claim flags and stamps. Statistics must therefore be loaded before
 * the quests, or the goals would start from new baselines.
 */
#include "state/daily_quest.h"

#include "core/clock.h"
#include "state/adventure.h"
#include "state/extensions.h"
#include "state/stats.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace {
constexpr int64_t msPerSecond = 1000;
int64_t Now() { return core::Clock::Current().NowMs(); }
} // namespace

// Each goal needs its own baseline: for "q1" the first goal uses "q1" and the second "q1.goal2".
std::string DynamicQuest::BaselineKey(const std::string& id, int goalIndex) {
    return goalIndex == 0 ? id : id + ".goal" + std::to_string(goalIndex + 1);
}

void DynamicQuest::Init() {
    // Dropping the old connection keeps a repeated call from checking twice per completion.
    _recheck.Clear();
    _completeConditions.OnConditionCompleteEvent.Connect(_recheck, [this] { Check(); });
}

void DynamicQuest::InitAsDailyQuest(const std::string& id, bool) {
    Init();
    qdata = data::daily_quest::get(id, true);
    _id = id;
    if (qdata) {
        const std::string* goals[] = {&qdata->dynamic_goal1, &qdata->dynamic_goal2};
        for (int i = 0; i < 2; ++i)
            if (!goals[i]->empty())
                _completeConditions.AddCondition(ConditionFactory::Create(
                    _adventure, *goals[i], ConditionFactory::collect, BaselineKey(_id, i)));
    }
    // Goals already met while being built reached no listener, so they are caught here.
    Check();
}

void DynamicQuest::Check() {
    if (_isCompleted || !_completeConditions.IsCompleted())
        return;
    // Set before the event, so a listener that triggers another check does not announce the quest
    // again.
    _isCompleted = true;
    OnDynamicQuestCompletedEvent(*this);
}

// Reports the first goal only, even when the quest has two.
double DynamicQuest::GetCurrentValue() const {
    const auto& conditions = _completeConditions.GetConditions();
    return conditions.empty() ? 0.0 : conditions.front()->GetValue();
}

// Without the removal, the next quest with this id would find the old baseline and count progress
// from the earlier round. The keys are read from the conditions, so those are dropped last.
void DynamicQuest::ClearSavedValues() {
    Stats& stats = _adventure.GetStats();
    for (const auto& condition : _completeConditions.GetConditions())
        if (condition->IsDynamic())
            stats.RemoveSavedValue(condition->GetDynamicID());
    _completeConditions.Clear();
}

nlohmann::ordered_json DynamicQuest::ToDict() const {
    nlohmann::ordered_json dict = nlohmann::ordered_json::object();
    dict["id"] = _id;
    dict["isClaimed"] = _isClaimed;
    return dict;
}

bool DynamicQuest::FromDict(const nlohmann::ordered_json& dict) {
    const std::string id = ObjectExtensionsClass::TextAt(dict, "id");
    // A quest whose row no longer exists is refused, and the manager leaves it out of the loaded
    // set.
    if (!data::daily_quest::get(id, false))
        return false;
    // Whether the task's reward was taken cannot be guessed: granting it twice or never are both wrong.
    auto claimed = dict.find("isClaimed");
    if (claimed == dict.end() || !claimed->is_boolean())
        throw std::invalid_argument("daily quest " + id + " without \"isClaimed\"");
    // Restored before the goals are built, because that can raise the completion event at once and
    // listeners receive this quest.
    _isClaimed = claimed->get<bool>();
    InitAsDailyQuest(id, false);
    return true;
}

// Must run before the cooldown is asked for, since both timer methods add this duration.
void DailyQuestManager::Init() {
    duration = static_cast<int64_t>(data::general::daily::quest_duration) * msPerSecond;
}

void DailyQuestManager::Activate() {
    activatedAt = Now();
    _quests.clear();
    _quests.reserve(5);
    for (const auto& row : data::daily_quest::items) {
        auto quest = std::make_unique<DynamicQuest>(_adventure);
        quest->InitAsDailyQuest(row.id, false);
        _quests.push_back(std::move(quest));
    }
}

// A stamp of 0 or 1 counts as not running. With a finish at 1000 and a duration of 5000,
// activation opens at 6001, while the timer already shows 0 at 6000.
bool DailyQuestManager::CanActivate() const { return activatedAt <= 1 && finishedAt + duration < Now(); }

int64_t DailyQuestManager::GetTimerTime() const {
    return std::max<int64_t>(0, finishedAt + duration - Now());
}

// Starts the cooldown but keeps the quests and their baselines, unlike a claim.
void DailyQuestManager::Finish() {
    activatedAt = 0;
    finishedAt = Now();
}

void DailyQuestManager::ClaimReward() {
    for (auto& quest : _quests)
        quest->ClearSavedValues();
    _quests.clear();
    activatedAt = 0;
    finishedAt = Now();
    // Raised last, so listeners find the set empty and the cooldown running.
    OnClaimRewardAction();
}

void DailyQuestManager::Clear() {
    _quests.clear();
    activatedAt = 0;
    // With no finish time on record, the cooldown counts from 0 instead of from now.
    finishedAt = 0;
}

nlohmann::ordered_json DailyQuestManager::ToDict() const {
    nlohmann::ordered_json dict = nlohmann::ordered_json::object();
    dict["activatedAt"] = activatedAt;
    dict["finishedAt"] = finishedAt;
    nlohmann::ordered_json quests = nlohmann::ordered_json::array();
    for (const auto& quest : _quests)
        quests.push_back(quest->ToDict());
    dict["quest"] = std::move(quests);
    return dict;
}

// Replaces the present set. Entries that are not objects are skipped, but a quest without a valid
// claim flag throws, and the exception passes through here to the caller.
bool DailyQuestManager::FromDict(const nlohmann::ordered_json& dict) {
    Init();
    activatedAt = ObjectExtensionsClass::LongAt(dict, "activatedAt");
    finishedAt = ObjectExtensionsClass::LongAt(dict, "finishedAt");
    _quests.clear();
    auto stored = dict.find("quest");
    if (stored != dict.end() && stored->is_array()) {
        for (const auto& entry : *stored) {
            if (!entry.is_object())
                continue;
            auto quest = std::make_unique<DynamicQuest>(_adventure);
            if (quest->FromDict(entry))
                _quests.push_back(std::move(quest));
        }
    }
    return true;
}
