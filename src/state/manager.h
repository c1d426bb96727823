#pragma once

#include "core/signal.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class Adventure;
namespace data {
struct skill;
}

/// The skill state machine of one business manager: offers a drawn skill, runs it when cast, then rests.
class Manager {
public:
    enum class State { Cooldown = 0, Ready = 1, Active = 2 };

    core::Signal<State> OnStateChangedEvent;

    /// The playthrough is not read: a manager's machine depends on the tables and the host only.
    explicit Manager(Adventure* = nullptr) {}

    void Init(const std::string& id);
    void ChangeState(State newState, float duration, bool randomizeSkill);
    /// One timer step of `frameSeconds`, the frame time of the figure that steps it.
    void Update(float frameSeconds);
    void SetReady();
    void Activate();
    void SetTutorialSkill();
    void SetTutorialSkill2();

    std::string GetSkillScript() const;
    bool IsScript(const std::string& id) const;
    bool IsCooldown() const { return _state == State::Cooldown; }
    bool IsReady() const { return _state == State::Ready; }
    bool IsActive() const { return _state == State::Active; }
    bool CanActivate() const { return _state == State::Ready; }
    State GetState() const { return _state; }
    int GetManaCost() const { return _skillCost; }
    const data::skill* GetCurrentSkillData() const { return _currentSkill; }
    const std::string& GetID() const { return _id; }
    float GetTimeCurrent() const { return _timeCurrent; }
    float GetTimeDuration() const { return _timeDuration; }

    void TimeWait(bool wait) { _waitingTime = wait; }
    void ReduceDuration(float value) { _timeCurrent -= value; }

    nlohmann::ordered_json ToDict() const;
    bool FromDict(const nlohmann::ordered_json& d);

private:
    void SetForcedSkill(const char* skillId);

    std::vector<const data::skill*> skills;
    std::string _id;
    int _skillCost = 0;
    float readyDuration = 6.0f;
    const data::skill* _currentSkill = nullptr;
    State _state = State::Cooldown;
    bool _waitingTime = false;
    float _timeCurrent = 0.0f;
    float _timeDuration = 0.0f;
};
