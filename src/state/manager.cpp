/*
 * Drives a manager's skill through Ready, Active and Cooldown on a countdown. Every transition
 * goes through ChangeState, which sets the timer and raises the event; Update makes the timed
 * ones, while Activate, SetReady and the tutorial calls force theirs. Only the id is saved, so
 * loading starts the cycle afresh.
 */
#include "state/manager.h"

#include "core/log.h"
#include "core/random.h"
#include "state/extensions.h"
#include "state/state_host.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"

#include <nlohmann/json.hpp>

namespace {
// A forced tutorial skill stays ready for as long as the tutorial needs it.
constexpr float kEndlessReady = 1e13f;
} // namespace

void Manager::Init(const std::string& id) {
    skills.clear();
    for (const auto& row : data::skill::items)
        skills.push_back(&row);
    _id = id;
    data::manager::get(id, true);
    _skillCost = data::general::manager::skill_cost;
    ChangeState(State::Ready, readyDuration * static_cast<float>(core::Random::Range(5, 10)), true);
}

// A new skill is drawn only on entering Ready, so Active and Cooldown keep the one that was
// offered.
void Manager::ChangeState(State newState, float duration, bool randomizeSkill) {
    _state = newState;
    if (newState == State::Ready && randomizeSkill && !skills.empty())
        _currentSkill =
            skills[static_cast<std::size_t>(core::Random::Range(0, static_cast<int>(skills.size())))];
    // Tested after the draw, so the newly drawn skill decides how the ready time is scaled during
    // a boss fight.
    if (_state == State::Ready && StateHost::Current().IsBossActive()) {
        if (IsScript("sellout"))
            duration *= 2.0f;
        else
            duration *= data::general::boss::skill_available_reduce;
    }
    _timeCurrent = _timeDuration = duration;
    OnStateChangedEvent.Raise(newState);
}

void Manager::Update(float frameSeconds) {
    if (_waitingTime)
        return;
    _timeCurrent -= frameSeconds;
    // Without a skill there are no durations to read, so the state holds while the timer runs on
    // below zero.
    if (_timeCurrent > 0.0f || !_currentSkill)
        return;
    const auto cooldown = static_cast<float>(_currentSkill->cooldown);
    switch (_state) {
    case State::Active:
        // A used skill rests longer than an ignored one: a cooldown of 100 becomes 170 to 300
        // here, but 80 to 120 when Ready runs out.
        ChangeState(State::Cooldown, core::Random::Range(1.7f, 3.0f) * cooldown, true);
        break;
    case State::Ready:
        ChangeState(State::Cooldown, core::Random::Range(0.8f, 1.2f) * cooldown, true);
        break;
    case State::Cooldown:
        // The ready time is read before ChangeState draws, so it comes from the previous skill.
        ChangeState(State::Ready, static_cast<float>(_currentSkill->ready), true);
        break;
    }
}

void Manager::SetReady() {
    ChangeState(State::Ready, _currentSkill ? static_cast<float>(_currentSkill->ready) : 0.0f, true);
}

void Manager::Activate() {
    const float duration = _currentSkill ? static_cast<float>(_currentSkill->duration) : 0.0f;
    ChangeState(State::Active, core::Random::Range(1.1f, 2.0f) * duration, true);
}

void Manager::SetForcedSkill(const char* skillId) {
    _currentSkill = data::skill::get(skillId, true);
    // Passing false keeps the draw from replacing the forced skill.
    ChangeState(State::Ready, kEndlessReady, false);
}

void Manager::SetTutorialSkill() { SetForcedSkill("sellout"); }

void Manager::SetTutorialSkill2() { SetForcedSkill("click"); }

std::string Manager::GetSkillScript() const {
    if (!_currentSkill) {
        core::Log::Error("Manager skill was not setuped!");
        return {};
    }
    return _currentSkill->id;
}

bool Manager::IsScript(const std::string& id) const { return _currentSkill && _currentSkill->id == id; }

nlohmann::ordered_json Manager::ToDict() const { return {{"id", _id}}; }

bool Manager::FromDict(const nlohmann::ordered_json& d) {
    _id = ObjectExtensionsClass::TextAt(d, "id");
    Init(_id);
    return true;
}
