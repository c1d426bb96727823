#pragma once

#include "city/business_mono.h"
#include "city/people/basic_human.h"
#include "core/signal.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Adventure;
class Business;
class Manager;

namespace city {

/// The window that tells about a manager's skill before its first cast; the interface provides it.
class SkillInfoWindow {
public:
    virtual ~SkillInfoWindow() = default;
    /// Fills the window for a skill; `onClose` hears true when the player casts from it, and false on every
    /// way out (a cast included), after which the window forgets it.
    virtual void Setup(const std::string& skillId, bool canActivate, std::function<void(bool)> onClose) = 0;
};

/// The world-space label over a manager that counts its skill's cool-down down.
class HumanManagerTimer final : public engine::Component {
public:
    void SetAvialable(bool available);
    void Enable();
    void Disable();
    void SetText(const std::string& time);
    bool IsShown() const;
    const std::string& Text() const { return text; }

private:
    void OnEnable() override;
    void LateStep() override;
    engine::Object* Label() const;

    bool _activated = false;
    bool _available = false;
    std::string text;
    engine::Ref<engine::Object> _camera;
};

/// A business manager behind a shop's counter: steps the manager's skill machine, shows the skill's
/// readiness over its head, and casts the skill for mana when tapped.
class ManagerHuman final : public BasicHuman, public CrewMember {
public:
    struct Skill {
        bool IsReady = false;
        bool IsActivated = false;
        std::string SkillCurrent = "sellout";
    };

    static inline core::Signal<const std::string&, const std::string&> OnSkillActivatedAction;
    static inline core::Signal<const std::string&, const std::string&> OnSkillDeactivatedAction;

    static constexpr double autoClickDelay = 175;
    static constexpr float kLookReach = 25.0f;
    static constexpr int kSalutChance = 10;

    void Describe(engine::Fields& fields) override {
        fields("businessID", businessID)("noEnergy", noEnergy)("model", model);
    }

    const std::string& BusinessID() const override { return businessID; }
    void SetIndex(int id) override;
    void AddCustomer(engine::Object& human) override;
    void RemoveCustomer(engine::Object& human) override;

    const Skill& SkillCurrent() const { return skill; }
    void SetAutoServe(bool value);
    void SetAutoClick(bool value) { autoClick += value ? 1 : -1; }
    void SetTrapActive(bool value) { trapActive += value ? 1 : -1; }
    bool IsCanCast() const;
    void ActivateSkillFromDialog(bool activate);
    Manager* GetManager() const { return _manager.get(); }
    int Index() const { return index; }
    engine::Object* EffectHolder() const { return _effectHolder.Get(); }
    HumanManagerTimer* Timer() const { return _managerTimer.Get(); }
    std::size_t ServingCount() const { return _servingCustomers.size(); }

protected:
    void Wake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnTap() override;

private:
    void CheckSecondSkillAvailable(bool force);
    void MarkReady();
    void ShowSkillEmoji(const std::string& id);
    void AutoClick(float frameMs);
    void AutoServe(float frameSeconds);
    void UpdateTimerLabel();
    void ActivateSkill();
    void MakeActive();
    void EndSkill();
    void ShowSkillInfoWindow(bool canActivate);
    void ShowUpgradesDialog();
    std::string ProfitSignature() const;
    std::string ManagerId() const { return businessID + std::to_string(index); }
    std::vector<BasicHuman*> ReadyToBuy() const;

    std::string businessID;
    /// The look the figure wears from the start; a manager never goes back to the pool.
    engine::Ref<engine::Object> model;
    int index = 0;
    Skill skill;
    std::shared_ptr<Manager> _manager;
    Business* _business = nullptr;
    engine::Ref<engine::Object> _target;
    engine::Ref<engine::Object> _effectHolder;
    engine::Ref<HumanManagerTimer> _managerTimer;
    std::vector<engine::Ref<engine::Object>> _servingCustomers;
    int autoClick = 0;
    int autoServe = 0;
    int trapActive = 0;
    double tillNextClick = 0;
    float _timeServingDuration = 1.0f;
    float _timeServingClick = 0;
    bool noEnergy = false;
    bool _isSecondSkillAvailable = false;
    /// The profit bonus this figure holds in the playthrough, so it is applied once however often it starts.
    std::string appliedProfit;
    bool countedSkill = false;
    bool dialogOpen = false;
};

} // namespace city
