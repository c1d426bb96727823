/*
 * Runs a shop manager figure and the cool-down label over its head. Each frame the figure advances
 * its shared manager object, mirrors that object's state in its own ready and activated flags, and
 * lets any running skill click or serve on its own. A tap either shortens the wait, opens a window
 * or spends mana to cast. Both a fresh cast and a skill resumed on return go through MakeActive,
 * and EndSkill undoes those effects once the manager object stops being active. The label only
 * displays what the figure tells it.
 */
#include "city/people/manager_human.h"

#include "city/city_host.h"
#include "city/effects/particle_manager.h"
#include "city/main_controller.h"
#include "city/people/humanoid_spawner.h"
#include "core/log.h"
#include "core/number_format.h"
#include "core/random.h"
#include "engine/render/drawn_components.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/mana.h"
#include "state/manager.h"
#include "state/statistics.h"
#include "state/tutorial.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"
#include "tables/time_text.h"
#include "ui/widgets/button_click_notify.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace city {

namespace {
// While this tutorial task is active the first manager is handed its tutorial skill; once it is
// completed, ordinary readiness and the cool-down label open up for both managers.
constexpr const char* kSkillsTask = "tutor_8.9";
constexpr const char* kTutorialShop = "clothing";
constexpr float kSalutSeconds = 5.0f;

Adventure* Game() { return CityHost::Current().GetAdventure(); }

// Returns null when there is no main controller or the shop has no live scene object, so callers
// must test the result.
BusinessMono* ShopOf(const std::string& id) {
    MainController* main = MainController::Instance();
    return main ? main->FindBusinessData(id)._mono.Get() : nullptr;
}
} // namespace

// The label starts hidden and empty until the figure makes it available.
void HumanManagerTimer::OnEnable() { Disable(); }

// Inactive children are searched too, because Disable switches the label object off and Enable
// must still find it.
engine::Object* HumanManagerTimer::Label() const {
    auto* text = GetObject().GetComponentInChildren<engine::WorldText>(engine::Include::Inactive);
    return text ? &text->GetObject() : nullptr;
}

// Availability is the figure's permission to show, while `_activated` says whether the label is on
// now. Disable can clear the latter for a finished cool-down without touching the former.
void HumanManagerTimer::SetAvialable(bool available) {
    _available = available;
    available ? Enable() : Disable();
}

void HumanManagerTimer::Enable() {
    _activated = true;
    if (engine::Object* label = Label(); label && !label->IsActive())
        label->SetActive(true);
}

void HumanManagerTimer::Disable() {
    _activated = false;
    text.clear();
    if (engine::Object* label = Label()) {
        if (auto* world = label->GetComponent<engine::WorldText>())
            world->SetText("");
        label->SetActive(false);
    }
}

void HumanManagerTimer::SetText(const std::string& time) {
    // Text that arrives while the label is off is dropped, so a late update can't bring a hidden
    // label back.
    if (!_activated)
        return;
    text = time;
    if (engine::Object* label = Label()) {
        label->SetActive(true);
        if (auto* world = label->GetComponent<engine::WorldText>())
            world->SetText(time);
    }
}

bool HumanManagerTimer::IsShown() const {
    engine::Object* label = Label();
    return _activated && label && label->ActiveInHierarchy();
}

void HumanManagerTimer::LateStep() {
    // Nothing is turned, and no camera is looked up, unless the label is on and available.
    engine::Object* label = _activated && _available ? Label() : nullptr;
    engine::Object* camera = label ? MainCameraObject(GetWorld(), _camera) : nullptr;
    if (!camera)
        return;
    // The label takes the camera's viewing direction instead of pointing at the camera's position,
    // which keeps it parallel to the screen. The length test keeps a zero vector out of normalize,
    // which would yield NaN.
    const glm::vec3 forward = camera->GetTransform().Forward();
    if (glm::length(forward) > 1e-6f)
        label->GetTransform().SetRotation(glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0, 1, 0)));
}

void ManagerHuman::Wake() {
    BasicHuman::Wake();
    if (engine::Object* look = model.Get())
        SetHumanModel(look);
}

void ManagerHuman::OnEnable() {
    BasicHuman::OnEnable();
    Stop();
}

void ManagerHuman::Start() {
    skill = Skill{};
    // Skill effects are attached to this child instead of the figure itself, so EndSkill can clear
    // them by destroying the holder's children and leave the figure's other children alone.
    engine::Object& holder = GetWorld().CreateObject("Effect Holder");
    holder.SetParent(&GetObject(), false);
    holder.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    _effectHolder = engine::Ref<engine::Object>(holder);
    if (HumanoidSpawnerManager* spawner = HumanoidSpawnerManager::Instance())
        if (engine::Object* label = spawner->CreateManagerTimer()) {
            label->SetParent(&GetObject(), false);
            label->GetTransform().SetLocalPosition(glm::vec3(0.0f));
            label->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
            _managerTimer = engine::Ref<HumanManagerTimer>(label->GetComponent<HumanManagerTimer>());
        }
    // The business has to be fetched before the forced check below, which treats a missing
    // business as "second skill available".
    if (Adventure* game = Game())
        _business = game->GetBusiness(businessID);
    Stop();
    CheckSecondSkillAvailable(true);
}

void ManagerHuman::OnDestroy() {
    // A skill still running when the location goes keeps its time in the playthrough, but no longer runs
    // in this scene: it leaves the effects' count here and is counted again when the figure returns.
    if (countedSkill)
        if (auto* effects = ParticleManager::Instance())
            effects->DecreaseActiveSkillCount();
    countedSkill = false;
    if (dialogOpen && _manager)
        _manager->TimeWait(false);
}

// Binds the figure to its manager object, whose key is the shop id followed by the index, such as
// "clothing2". A skill that is still active there is resumed through MakeActive, so returning to
// the location costs no mana and records no new use.
void ManagerHuman::SetIndex(int id) {
    index = id;
    if (id != 1 && id != 2) {
        core::Log::Error("Manager Human: index is not 1 or 2! id: {}", id);
        CheckSecondSkillAvailable(true);
        return;
    }
    Adventure* game = Game();
    _manager = game ? game->GetManagerShared(ManagerId()) : nullptr;
    if (!_manager)
        core::Log::Error("MANAGER HUMAN: Manager not found! id: {}, name: {}", index, GetObject().Name());
    else if (_manager->IsActive() && !skill.IsActivated)
        MakeActive();
    CheckSecondSkillAvailable(true);
}

// Concerns the second manager only. The emotion changes just when availability flips, which lets
// OnUpdate call this every frame; `force` applies it even without a change, for the first setup.
void ManagerHuman::CheckSecondSkillAvailable(bool force) {
    if (index != 2)
        return;
    const bool available = _business ? _business->IsSecondManagerSkillAvailable() : true;
    if (available == _isSecondSkillAvailable && !force)
        return;
    _isSecondSkillAvailable = available;
    if (available)
        StopEmotion();
    else
        DoSkillNotAvailableEmotion();
}

void ManagerHuman::AddCustomer(engine::Object& human) {
    auto* person = human.GetComponent<BasicHuman>();
    if (!person) {
        core::Log::Error("Manager can't add Customer! Customer is null!");
        return;
    }
    // A customer added twice is stored once, so it does not get a double chance in AutoServe's
    // random pick.
    const bool known = std::any_of(_servingCustomers.begin(), _servingCustomers.end(),
                                   [&human](const auto& ref) { return ref.Get() == &human; });
    if (!known)
        _servingCustomers.emplace_back(human);
    // The figure keeps looking at its first customer; later ones are listed but don't draw its
    // gaze until OnUpdate lets the target go.
    if (!_target) {
        _target = engine::Ref<engine::Object>(human);
        Look(human);
        // With a chance of 10, draws from 0 to 9 pass, which is about one greeting in ten.
        if (core::Random::Range(0, 100) <= kSalutChance - 1)
            RunOwn(
                PlayAnimationAndThen(HumanAnimationState::Salut, kSalutSeconds, HumanAnimationState::Idle));
    }
}

void ManagerHuman::RemoveCustomer(engine::Object& human) {
    // References to people who no longer exist are swept out along with the one asked for. The
    // look target is left alone; OnUpdate releases it by distance or when it is gone.
    std::erase_if(_servingCustomers, [&human](const auto& ref) { return !ref || ref.Get() == &human; });
}

void ManagerHuman::SetAutoServe(bool value) {
    // A counter instead of a flag, so overlapping requests each need their own release. The
    // customer list is emptied when the count returns to zero.
    autoServe += value ? 1 : -1;
    if (autoServe == 0)
        _servingCustomers.clear();
}

bool ManagerHuman::IsCanCast() const {
    Adventure* game = Game();
    // Mana exactly equal to the cost is enough.
    return game && _manager && game->GetMana().GetValue() >= static_cast<float>(_manager->GetManaCost());
}

std::vector<BasicHuman*> ManagerHuman::ReadyToBuy() const {
    std::vector<BasicHuman*> ready;
    for (const auto& ref : _servingCustomers)
        if (engine::Object* object = ref.Get())
            if (auto* person = object->GetComponent<BasicHuman>(); person && person->IsReadyToBuy())
                ready.push_back(person);
    return ready;
}

// Needs a manager object. The script is copied here because OnUpdate later compares this copy with
// the manager's current one to notice a swapped skill.
void ManagerHuman::MarkReady() {
    skill.SkillCurrent = _manager->GetSkillScript();
    skill.IsReady = true;
    noEnergy = false;
    StopLook();
}

void ManagerHuman::ShowSkillEmoji(const std::string& id) {
    if (id == "sellout")
        DoSkillSelloutEmotion();
    else if (id == "click")
        DoSkillClickEmotion();
    else if (id == "profitup")
        DoSkillProfitupEmotion();
    else if (id == "trap")
        DoSkillTrapEmotion();
}

void ManagerHuman::AutoClick(float frameMs) {
    if (autoClick <= 0)
        return;
    // The counter starts at 0, so the first click comes at once. After that the full delay is set
    // again and any overshoot is dropped: with 50 ms frames, 175 runs to 125, 75, 25 and -25, so a
    // click falls on every fourth frame.
    tillNextClick -= frameMs;
    if (tillNextClick > 0)
        return;
    tillNextClick = autoClickDelay;
    Adventure* game = Game();
    if (!game)
        return;
    game->Collect("click", "", 1);
    game->DoClick(game->GetCurrentLocation(), true);
    if (auto* effects = ParticleManager::Instance())
        effects->EmitOneShot(GetTransform());
}

void ManagerHuman::AutoServe(float frameSeconds) {
    if (autoServe == 0)
        return;
    // The wait below counts down only in frames where somebody is ready to buy, and it pauses
    // while nobody is.
    std::vector<BasicHuman*> ready = ReadyToBuy();
    if (ready.empty())
        return;
    BasicHuman* picked =
        ready[static_cast<std::size_t>(core::Random::Range(0, static_cast<int>(ready.size())))];
    _timeServingClick -= frameSeconds;
    if (_timeServingClick > 0)
        return;
    // With a duration of 1, the next customer is served after a random 0.05 to 0.45 seconds.
    _timeServingClick = _timeServingDuration * core::Random::Range(0.05f, 0.45f);
    picked->Tap();
}

void ManagerHuman::UpdateTimerLabel() {
    HumanManagerTimer* timer = _managerTimer.Get();
    if (!timer || !_manager)
        return;
    if (!_manager->IsCooldown()) {
        timer->Disable();
        return;
    }
    const float left = _manager->GetTimeCurrent();
    // Rounding up keeps the label from reading zero while time remains: 12.2 seconds show as 13,
    // and 0.3 as 1.
    if (left > 0)
        timer->SetText(GameUtils::SecondsToTimerFormat(static_cast<int32_t>(std::ceil(left))));
    else
        timer->Disable();
}

void ManagerHuman::OnUpdate() {
    Adventure* game = Game();
    if (!_manager || !game)
        return;
    // A target further than 25 units away is released and the figure stops looking. One that no
    // longer exists only has its reference cleared, so the next AddCustomer can choose anew.
    if (engine::Object* target = _target.Get();
        target && glm::distance(target->GetTransform().Position(), GetTransform().Position()) > kLookReach) {
        _target.Reset();
        StopLook();
    } else if (!target) {
        _target.Reset();
    }
    const float frame = static_cast<float>(Time().delta);
    AutoClick(frame * 1000.0f);
    AutoServe(frame);
    // The manager object advances before the checks below, so they see this frame's readiness,
    // cool-down and activity.
    _manager->Update(frame);

    const CityHost& host = CityHost::Current();
    // The tutorial skill must be set before MarkReady, which copies the script from the manager.
    // This path doesn't wait for the skills task to be completed, unlike the ordinary one further
    // down.
    if (businessID == kTutorialShop && !skill.IsActivated && !skill.IsReady) {
        if (index == 1 && host.IsActiveTutorialIs(kSkillsTask)) {
            _manager->SetTutorialSkill();
            MarkReady();
            DoSkillSelloutEmotion();
        } else if (index == 2 && host.IsTutorialActive()) {
            _manager->SetTutorialSkill2();
            MarkReady();
            DoSkillClickEmotion();
        }
    }
    CheckSecondSkillAvailable(false);
    const bool eligible = index == 1 || (index == 2 && _isSecondSkillAvailable);
    const bool open = game->GetTutorial().IsTaskCompleted(kSkillsTask);
    if (HumanManagerTimer* timer = _managerTimer.Get()) {
        // Must come before UpdateTimerLabel: it switches the label on or off, and SetText ignores
        // a label that is off. Outside a cool-down UpdateTimerLabel then hides it again.
        timer->SetAvialable(open && eligible && !noEnergy);
        UpdateTimerLabel();
    }
    if (!skill.IsActivated && !skill.IsReady && open && eligible && _manager->IsReady()) {
        MarkReady();
        ShowSkillEmoji(skill.SkillCurrent);
    }
    // While `noEnergy` is set the label stays hidden; as soon as the mana covers the cost, the
    // manager is made ready again.
    if (noEnergy && IsCanCast()) {
        noEnergy = false;
        _manager->SetReady();
        skill.IsReady = true;
    }
    // A ready skill that the manager has swapped for another shows the new one from the next frame on.
    if (skill.IsReady && (!_manager->IsReady() || skill.SkillCurrent != _manager->GetSkillScript())) {
        skill.IsReady = false;
        StopEmotion();
    }
    // The manager object decides when a skill is over; the figure merely notices and cleans up.
    if (skill.IsActivated && !_manager->IsActive())
        EndSkill();
}

void ManagerHuman::OnTap() {
    // The notification goes out for every tap, even one that is ignored because a skill is
    // running.
    ui::ButtonClickNotify::Notify(ManagerId());
    if (skill.IsActivated || !_manager)
        return;
    // Mana is checked before readiness, so a tap during the cool-down also opens the no-mana
    // window if the cost isn't covered, and shortens nothing.
    if (!IsCanCast()) {
        Statistics::EVENT("adsplace_inter_nomanamanger", false);
        CityHost::Current().ShowWindow("WindowNoMana");
        return;
    }
    if (!skill.IsReady) {
        _manager->ReduceDuration(1.0f);
        PlayCitySound("boing");
    } else if (skill.SkillCurrent == "trap" && _servingCustomers.empty()) {
        // With nobody being served a trap would catch no one, so the window opens with casting
        // disabled.
        ShowSkillInfoWindow(false);
    } else if (Game()->SkillAlreadyUsed(skill.SkillCurrent)) {
        // A skill used before is cast straight away; one not used yet goes through the window
        // first.
        ActivateSkill();
    } else {
        ShowSkillInfoWindow(true);
    }
    // Comes in addition to the branches above: a tap on a second manager whose skill is still
    // locked also leads to the upgrades, except during a tutorial.
    if (index == 2 && !_isSecondSkillAvailable && !CityHost::Current().IsTutorialActive())
        ShowUpgradesDialog();
}

void ManagerHuman::ShowUpgradesDialog() { CityHost::Current().ShowWindow("WindowUpgradesPanel"); }

void ManagerHuman::ShowSkillInfoWindow(bool canActivate) {
    SkillInfoWindow* window = GetWorld().FindComponent<SkillInfoWindow>(engine::Include::Inactive);
    if (!window) {
        core::Log::Error("The skill window is missing");
        return;
    }
    // The callback holds a reference that can be tested instead of a bare `this`, since the figure
    // may be destroyed before the window answers.
    engine::Ref<ManagerHuman> self(this);
    dialogOpen = true;
    // Set only after the window was found, because the wait is lifted by the window's answer or,
    // if the figure goes first, by OnDestroy.
    _manager->TimeWait(true);
    window->Setup(skill.SkillCurrent, canActivate, [self](bool activate) {
        if (ManagerHuman* figure = self.Get())
            figure->ActivateSkillFromDialog(activate);
    });
    CityHost::Current().ShowWindow("WindowInfoSkill");
}

void ManagerHuman::ActivateSkillFromDialog(bool activate) {
    if (_manager)
        _manager->TimeWait(false);
    dialogOpen = false;
    // The window may answer long after it opened: cast only what is still ready and paid for.
    if (activate && skill.IsReady && !skill.IsActivated && _manager && _manager->IsReady() && IsCanCast())
        ActivateSkill();
}

// Callers have already made sure that there is a manager object, a ready skill and enough mana.
// The manager must be activated here, since OnUpdate ends any running skill whose manager isn't
// active.
void ManagerHuman::ActivateSkill() {
    Adventure* game = Game();
    game->Collect("skill", businessID, 1);
    game->GetMana().Dec(static_cast<float>(_manager->GetManaCost()));
    game->AddSkill(skill.SkillCurrent);
    _manager->Activate();
    Statistics::EVENT_ACC("acc_skill_use", 1, true);
    Statistics::EVENT_ACC("acc_skill_use_" + skill.SkillCurrent, 1, true);
    PlayCitySound(skill.SkillCurrent + "_skill");
    MakeActive();
}

// Joins the business's affect and the skill's value with a colon; a missing skill row counts as 0.
// Removal has to use the same string as application, which is why MakeActive stores it.
std::string ManagerHuman::ProfitSignature() const {
    const data::skill* row = _manager ? _manager->GetCurrentSkillData() : nullptr;
    return (_business ? _business->GetProfitAffect() : std::string()) + ":" +
           core::FormatGeneral(row ? row->value : 0.0f);
}

// Switches on everything a running skill does, for a new cast and a resumed one alike, so payment
// and statistics stay in ActivateSkill. Whatever is added here per skill needs its counterpart in
// EndSkill.
void ManagerHuman::MakeActive() {
    skill.IsActivated = true;
    skill.SkillCurrent = _manager->GetSkillScript();
    StopEmotion();
    ParticleManager* effects = ParticleManager::Instance();
    engine::Object* holder = _effectHolder.Get();
    auto aura = [&](ParticleManager::Effect effect) {
        if (effects && holder)
            effects->AddEffect(*holder, effect);
    };
    const std::string& id = skill.SkillCurrent;
    if (id == "click") {
        SetAnimation(HumanAnimationState::Throw);
        aura(ParticleManager::Effect::Click);
        SetAutoServe(true);
        ++autoClick;
    } else if (id == "trap") {
        aura(ParticleManager::Effect::Trap);
        ++trapActive;
        // Only customers ready to buy at this moment are trapped here.
        for (BasicHuman* person : ReadyToBuy())
            if (!person->IsTrapped())
                person->SetTrapped(true);
    } else if (id == "sellout") {
        SetAnimation(HumanAnimationState::Salut);
        aura(ParticleManager::Effect::Sellout);
        if (BusinessMono* shop = ShopOf(businessID))
            shop->SetSelloutActivate(true);
    } else if (id == "profitup") {
        SetAnimation(HumanAnimationState::DanceSexy);
        aura(ParticleManager::Effect::Profitup);
        // Taken off before it is put on, so a skill resumed on return holds one bonus, never two.
        appliedProfit = ProfitSignature();
        Game()->RemoveAffect(appliedProfit, ManagerId());
        Game()->ApplyAffect(appliedProfit, ManagerId());
    }
    // The flag makes each figure count once, and tells EndSkill and OnDestroy whether there is a
    // count to give back.
    if (effects && !countedSkill) {
        effects->IncreaseActiveSkillCount();
        countedSkill = true;
    }
    OnSkillActivatedAction.Raise(_business ? _business->GetID() : businessID, id);
}

void ManagerHuman::EndSkill() {
    skill.IsActivated = false;
    skill.IsReady = false;
    Stop();
    if (engine::Object* holder = _effectHolder.Get())
        for (std::size_t i = 0; i < holder->ChildCount(); ++i)
            holder->Child(i).Destroy();
    // This is still the skill that was cast, because OnUpdate doesn't call MarkReady while one is
    // activated. The right effects are therefore undone.
    const std::string& id = skill.SkillCurrent;
    if (id == "sellout") {
        if (BusinessMono* shop = ShopOf(businessID))
            shop->SetSelloutActivate(false);
        Statistics::EVENT("adsplace_inter_se_sellout", false);
    } else if (id == "profitup") {
        // The stored signature is preferred because the business's affect or the skill's value may
        // have changed since the cast, and a newly built string would then not match the bonus
        // applied.
        Game()->RemoveAffect(appliedProfit.empty() ? ProfitSignature() : appliedProfit, ManagerId());
        appliedProfit.clear();
        Statistics::EVENT("adsplace_inter_se_profit", false);
    } else if (id == "click") {
        SetAutoServe(false);
        --autoClick;
        Statistics::EVENT("adsplace_inter_se_autoclick", false);
    } else if (id == "trap") {
        // Customers are released only when the last trap ends: from 2 the count drops to 1 and
        // they stay trapped, from 1 it reaches 0 and they are freed.
        if (--trapActive <= 0) {
            trapActive = 0;
            // Walks a copy of the list, so the loop stays valid even if freeing someone changes
            // the list of served customers.
            for (const auto& ref : std::vector<engine::Ref<engine::Object>>(_servingCustomers))
                if (engine::Object* object = ref.Get())
                    if (auto* person = object->GetComponent<BasicHuman>(); person && person->IsTrapped())
                        person->SetTrapped(false);
        }
    }
    if (auto* effects = ParticleManager::Instance(); effects && countedSkill) {
        effects->DecreaseActiveSkillCount();
        countedSkill = false;
    }
    OnSkillDeactivatedAction.Raise(businessID, id);
}

} // namespace city
