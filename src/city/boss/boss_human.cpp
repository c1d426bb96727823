/*
 * Moves the boss through the city, lets the player tap it for money while it shops, and plays its
 * death. BossHuman holds the figure's state, timers and effects, while a BossBehaviour component
 * decides what comes next and remembers the shops. They call each other: arrivals and shop zones
 * go from the figure to the behaviour, which answers with orders such as GoToWalk or
 * GoTowardsShop. _stateMovement says what the boss is doing and _stateInShop refines that inside a
 * shop. Setup comes before any other use, and death ends at the controller.
 */
#include "city/boss/boss_human.h"

#include "city/boss/boss_controller.h"
#include "city/business_mono.h"
#include "city/city_host.h"
#include "city/effects/particle_manager.h"
#include "city/people/customer_human.h"
#include "city/people/humanoid_spawner.h"
#include "city/people/manager_human.h"
#include "city/sound_player.h"
#include "core/log.h"
#include "core/random.h"
#include "engine/input/input.h"
#include "engine/motion/tween.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/location.h"
#include "state/statistics.h"
#include "tables/data_settings.h"

namespace city {

namespace {
constexpr float kStaySpeed = 3.5f;
constexpr float kHurrySpeed = 14.0f;
constexpr float kBossMusicSeconds = 30.0f;
constexpr float kDanceSeconds = 2.0f;
constexpr float kRayReach = 100.0f;
constexpr int64_t kDeathStepMs = 30000;
constexpr int kDeathFountainCount = 100;
constexpr const char* kTutorialShop = "stationary";

MusicController* Music() { return MusicController::Instance(); }
} // namespace

// Prepares a pooled figure for a new boss. Everything a former boss may have left, such as
// behaviour, shop data, tutorial wait and shop state, is replaced here before the figure is
// spawned and placed.
void BossHuman::Setup(BossController& controller, std::shared_ptr<Boss> data, glm::vec3 pos, float scale) {
    _bossController = engine::Ref<BossController>(controller);
    _bossData = std::move(data);
    _adventure = CityHost::Current().GetAdventure();
    // A pooled figure carries no temperament of an earlier boss into this one.
    for (BossBehaviour* old : GetObject().GetComponents<BossBehaviour>())
        old->Destroy();
    _behaviour.Reset();
    // The conditional yields a temporary string, and binding it to a const reference keeps it
    // alive until the method ends.
    const std::string& script = _bossData ? _bossData->GetBehaviour() : std::string();
    BossBehaviour* behaviour = nullptr;
    if (script == "neutral_easy")
        behaviour = &GetObject().AddComponent<BossBehaviourEasy>();
    else if (script == "neutral_medium")
        behaviour = &GetObject().AddComponent<BossBehaviourMedium>();
    else if (script == "neutral_hard")
        behaviour = &GetObject().AddComponent<BossBehaviourHard>();
    else
        core::Log::Error("Boss Behaviour not found!");
    // The behaviour must be in place before Spawned, since OnSpawned looks it up to clear its shop
    // memory. An unknown script leaves the reference empty, which is why later code tests it each
    // time.
    if (behaviour) {
        _behaviour = engine::Ref<BossBehaviour>(behaviour);
        behaviour->Setup(*this);
    }
    _speedOnStart = SPEED_ON_START;
    SetSpeed(SPEED_ON_START);
    GetTransform().SetLocalScale(glm::vec3(scale));
    _stateInShop = eStateInShop::None;
    _businessData = {};
    waitForTutorialTaskEnd = false;
    tutorialWait.Clear();
    Spawned();
    Warp(pos);
    SetTargetReachDistance(kReach);
    SetTapDelay(kTapDelayMs);
}

void BossHuman::OnSpawned() {
    WalkableHuman::OnSpawned();
    SetIsAlive(true);
    if (BossBehaviour* behaviour = _behaviour.Get())
        behaviour->OnSpawned();
    // The boss stands until OnUpdate finds an open business and asks the behaviour to start
    // walking.
    _stateMovement = eStateMovement::WaitOpenedShops;
}

// Holds the boss dancing until the tutorial is over. While the flag is set, OnUpdate skips the
// shop timers and the start of the walk, so nothing else sends it off.
void BossHuman::SetWaitForTutorialTaskEnd() {
    waitForTutorialTaskEnd = true;
    if (_adventure)
        _adventure->OnTutorialCompletedEvent.Connect(tutorialWait, [this](int) {
            // Another thread may take over at once to introduce the boss; it waits for that one too.
            if (CityHost::Current().IsTutorialActive())
                return;
            tutorialWait.Clear();
            waitForTutorialTaskEnd = false;
            GoTowardsShop(kTutorialShop, false);
        });
    SetAnimation(HumanAnimationState::Dance);
}

bool BossHuman::IsWounded() const { return _bossData && _bossData->GetHealth() < _bossData->GetHealthMax(); }

bool BossHuman::IsReadyToBuy() const {
    BossBehaviour* behaviour = _behaviour.Get();
    return behaviour && behaviour->WannaBuy() && IsAlive();
}

void BossHuman::OnUpdate() {
    WalkableHuman::OnUpdate();
    if (engine::Object* model = Model()) {
        // Keeps the model at the figure's base height in every frame, also while it waits for the
        // tutorial; x and z are left as they are.
        glm::vec3 local = model->GetTransform().LocalPosition();
        local.y = 0;
        model->GetTransform().SetLocalPosition(local);
    }
    if (waitForTutorialTaskEnd)
        return;
    const float dt = static_cast<float>(Time().delta);
    // Two clocks run in a shop: _timeInShop limits the whole visit, and _timeStayNearStall limits
    // the stop at one stall and runs only while standing there. The visit's clock is tested first,
    // so when both run out the boss leaves instead of choosing another stall.
    if (_stateMovement == eStateMovement::StayInShop) {
        _timeInShop -= dt;
        if (_timeInShop < 0) {
            _timeInShop = 0;
            OutOfShop();
        } else if (_stateInShop == eStateInShop::StayNearStall) {
            _timeStayNearStall -= dt;
            if (_timeStayNearStall < 0)
                GoToRandomStall();
        }
    }
    // The state changes only when GoToWalk finds a target, so a failed start is tried again in the
    // next frame.
    if (_stateMovement == eStateMovement::WaitOpenedShops && _adventure &&
        _adventure->GetOpenedBusinessCount() > 0)
        if (BossBehaviour* behaviour = _behaviour.Get())
            behaviour->StartWalk();
}

void BossHuman::GoToWalk() {
    WaypointController* points = Waypoints();
    Waypoint* target = points ? points->GetRandomOpenedShopWaypoint(true, CurrentDestination()) : nullptr;
    // Leaves before any state is touched, so the boss goes on with what it was doing.
    if (!target) {
        core::Log::Error("Waypoint is null!");
        return;
    }
    // Set before SetAnimationWalk, which reads the state to choose between running and walking.
    _stateMovement = eStateMovement::Walking;
    SetSpeed(SPEED_ON_START);
    if (BossBehaviour* behaviour = _behaviour.Get())
        behaviour->SetWalkingState();
    SetAnimationWalk();
    Go(target);
}

void BossHuman::GoToWalkOrShop() {
    WaypointController* points = Waypoints();
    Waypoint* target = points ? points->GetRandomOpenedShopWaypoint(false, CurrentDestination()) : nullptr;
    BossBehaviour* behaviour = _behaviour.Get();
    // Avoids returning straight to the shop visited last; in that case, or without a target, the
    // boss just walks.
    if (!target || (behaviour && target->Id() == behaviour->LastShopID()))
        GoToWalk();
    else
        GoTowardsShop(target->Id(), false);
}

void BossHuman::GoTowardsShop(const std::string& shopID, bool hurry) {
    if (!IsAlive())
        return;
    if (shopID.empty()) {
        core::Log::Error("Shop Id is null!");
        return;
    }
    // Comes before the animation for the same reason as in GoToWalk: hurrying selects the run. It
    // also stores the shop as the behaviour's target, which GoToRandomStall needs later.
    SetGoingShop(shopID, hurry);
    WaypointController* points = Waypoints();
    Waypoint* target = points ? points->GetNextWaypointFor(shopID, false, CurrentDestination()) : nullptr;
    if (!target) {
        core::Log::Error("Waypoint for business not found: {}", shopID);
        return;
    }
    SetAnimationWalk();
    Go(target);
}

void BossHuman::SetGoingShop(const std::string& shopId, bool hurry) {
    _stateMovement = hurry ? eStateMovement::GoingShopHurry : eStateMovement::GoingShop;
    SetSpeed(hurry ? kHurrySpeed : SPEED_ON_START);
    if (BossBehaviour* behaviour = _behaviour.Get())
        behaviour->SetGoingShop(shopId);
}

void BossHuman::TryComeInShop(const std::string& shopID) {
    HumanoidSpawnerManager* spawner = HumanoidSpawnerManager::Instance();
    WaypointController* points = Waypoints();
    Waypoint* target = points ? points->GetNextWaypointFor(shopID, false, CurrentDestination()) : nullptr;
    // Lets the boss in while at least one place is free: with a capacity of 5 it enters at 4
    // customers and turns away sadly at 5.
    if (spawner && spawner->GetCustomerCountIn(shopID) <= CustomerHuman::kShopCapacity - 1 && target) {
        SetAnimationWalk();
        Go(target);
        SetGoingShop(shopID, false);
    } else {
        DoSadEmotion();
        GoToWalkOrShop();
    }
}

// Looks at the shop held in _businessData; the id passed in is not used.
void BossHuman::SetThinkingAboutShop(const std::string&) {
    _stateMovement = eStateMovement::ThinkingAboutShop;
    Stop();
    if (BusinessMono* shop = _businessData._mono.Get())
        Look(shop->GetObject());
}

void BossHuman::SetStateDancing() {
    Stop();
    _stateMovement = eStateMovement::Dancing;
    SetAnimation(HumanAnimationState::Dance);
    // Stop has set the speed to 0; after two seconds GoToWalk sets it again along with the new
    // target.
    RunOwn(DanceThenWalk());
}

engine::Routine BossHuman::DanceThenWalk() {
    co_await engine::Seconds(kDanceSeconds);
    GoToWalk();
}

// Also takes the speed away, so whoever sends the boss on has to set it again, as GoToWalk,
// SetGoingShop and GoToRandomStall do.
void BossHuman::Stop() {
    SetSpeed(0);
    WalkableHuman::Stop();
}

void BossHuman::SetAnimationWalk() {
    SetAnimation(_stateMovement == eStateMovement::GoingShopHurry ? HumanAnimationState::Run
                                                                  : HumanAnimationState::WalkHappy);
}

// Starts the clock of the visit. OnArrived calls GoToRandomStall right after it, which sets the
// speed and the animation again for the way to the first stall.
void BossHuman::SetStayInShop() {
    SetSpeed(kStaySpeed);
    _timeInShop = static_cast<float>(data::general::boss::shoping_time);
    if (_bossData)
        DoBuyEmotion(_bossData->GetCurrency());
    SetAnimationWalk();
    _stateMovement = eStateMovement::StayInShop;
}

// What an arrival means depends on the state. The end of the way to a shop begins the visit, a
// reached stall begins the pause there, and the end of a walk lets the behaviour choose again. In
// a shop this forms a loop of going to a stall, standing and choosing the next, until OnUpdate
// ends the visit.
void BossHuman::OnArrived() {
    WalkableHuman::OnArrived();
    BossBehaviour* behaviour = _behaviour.Get();
    if (_stateMovement == eStateMovement::GoingShop || _stateMovement == eStateMovement::GoingShopHurry) {
        SetStayInShop();
        GoToRandomStall();
    } else if (_stateMovement == eStateMovement::StayInShop) {
        if (_stateInShop == eStateInShop::GoingToStall) {
            _timeStayNearStall = TIME_STAY_NEAR_STALL;
            _stateInShop = eStateInShop::StayNearStall;
            Stop();
        } else {
            core::Log::Error("Did nothing");
        }
    } else if (_stateMovement == eStateMovement::Walking && behaviour) {
        behaviour->TryToWalk();
    }
    if (behaviour)
        behaviour->OnArrived();
}

void BossHuman::GoToRandomStall() {
    BossBehaviour* behaviour = _behaviour.Get();
    if (!behaviour) {
        core::Log::Error("Boss Behaviour is null!");
        return;
    }
    if (behaviour->TargetShop().empty()) {
        core::Log::Error("Boss::GoToRandomStall _targetShop id is empty");
        return;
    }
    WaypointController* points = Waypoints();
    // Asks for the next point from the current destination, so the boss moves on inside the shop.
    Waypoint* target =
        points ? points->GetNextWaypointFor(behaviour->TargetShop(), false, CurrentDestination()) : nullptr;
    if (!target) {
        core::Log::Error("Waypoint for business not found: {}", behaviour->CurrentShopID());
        return;
    }
    _timeStayNearStall = TIME_STAY_NEAR_STALL;
    // OnArrived starts the pause at the stall only from this state, so it has to be set before the
    // boss sets off.
    _stateInShop = eStateInShop::GoingToStall;
    SetSpeed(SPEED_ON_START);
    SetAnimationWalk();
    Go(target);
}

void BossHuman::OnShopEnter(const std::string& businessID) {
    if (!IsAlive())
        return;
    // Allows the unhappy emotion once more for the new visit; OnTrapStateChanged shows it once
    // between two entries.
    wasTrapped = false;
    // The boss deals with the shop it stands in, never with one it passed earlier.
    MainController* main = Main();
    _businessData = main ? main->FindBusinessData(businessID) : MainController::BusinessData{};
    if (!_businessData.IsValid()) {
        core::Log::Error("Boss Business Data isn't Valid! Shop: {}", businessID);
        core::Log::Error("Not valid busines data for : {}", businessID);
        return;
    }
    BossBehaviour* behaviour = _behaviour.Get();
    // Must be asked before the behaviour hears of the entry, because its OnShopEnter turns the
    // wish to buy on. The music therefore starts with a fresh visit and not when a buying boss
    // enters again.
    if (behaviour && !behaviour->WannaBuy())
        if (MusicController* music = Music())
            music->PlayBossMusicFor(kBossMusicSeconds);
    // Relies on _businessData having been filled above: the behaviour checks it before it lets the
    // boss buy.
    if (behaviour)
        behaviour->OnShopEnter(businessID);
    SetSpeed(SPEED_ON_START);
    if (_bossData)
        DoBuyEmotion(_bossData->GetCurrency());
    AddToBusiness(businessID);
    const auto& crew = _businessData._mono->GetCrew();
    // The boss turns to a random member of the crew. A member that is not a component has no
    // object to look at and is passed over.
    if (!crew.empty())
        if (auto* member = dynamic_cast<engine::Component*>(
                crew[static_cast<std::size_t>(core::Random::Range(0, static_cast<int>(crew.size())))]))
            Look(member->GetObject());
}

void BossHuman::OnShopExit(const std::string& businessID) {
    BossBehaviour* behaviour = _behaviour.Get();
    BusinessMono* shop = _businessData._mono.Get();
    // An exit reported for another shop than the one held is ignored, so it cannot end the present
    // visit.
    if (!shop || shop->Id() != businessID)
        return;
    // Out of the shop's volume the boss is out of the shop, whatever it was doing there.
    if (behaviour)
        behaviour->OnShopExit(businessID);
    RemoveFromBusiness(businessID);
    _stateInShop = eStateInShop::None;
    _businessData = {};
}

void BossHuman::OnPreShowZoneEnter(const std::string& shopID) {
    if (BossBehaviour* behaviour = _behaviour.Get())
        behaviour->OnPreShopZoneEnter(shopID);
}

void BossHuman::OnPreShopZoneExit(const std::string& businessID) {
    if (BossBehaviour* behaviour = _behaviour.Get())
        behaviour->OnPreShopZoneExit(businessID);
}

// Ends the visit when its time is up, while the boss may still stand inside. The behaviour drops
// the wish to buy, so further taps bring no money, but _businessData stays until OnShopExit
// reports that the volume has been left.
void BossHuman::OutOfShop() {
    if (MusicController* music = Music())
        music->StopPlayBossMusic();
    _stateInShop = eStateInShop::None;
    if (BossBehaviour* behaviour = _behaviour.Get())
        behaviour->OutOfShop();
    StopEmotion();
    GoToWalk();
}

void BossHuman::OnTap() {
    // Hit uses the behaviour and the record without testing them, so both are checked here.
    if (!_behaviour || !_bossData || _bossData->GetHealth() <= 0 || !IsAlive())
        return;
    if (!IsTapReady())
        return;
    // Stamped before the outcome is known, so a tap that brings nothing also starts the delay.
    TapTimestamp();
    if (!_behaviour->WannaBuy() || _behaviour->CurrentShopID().empty()) {
        PlayCitySound("boing");
        return;
    }
    PlayCitySound("rustle");
    Hit();
}

// Pays the player and takes the same amount from the boss's health. The amount is what the shop's
// Calculate gives for clickCost times 2000 ms, tripled when critical: a clickCost of 3 means 6000
// ms, and a result of 50 becomes 150.
void BossHuman::Hit() {
    const std::string shopID = _behaviour->CurrentShopID();
    Business* business = _adventure ? _adventure->GetBusiness(shopID) : nullptr;
    if (!business)
        return;
    const bool critical = business->CalcCriticalClickChanceBoss();
    const int64_t ms = static_cast<int64_t>(data::general::customer::clickCost) * 2000;
    const double amount = business->Calculate(ms) * (critical ? 3.0 : 1.0);
    _adventure->AddCurrency(amount, _adventure->GetCurrentLocationCurrency());
    ParticleManager* effects = ParticleManager::Instance();
    if (effects) {
        if (engine::Camera* camera = engine::Camera::Main(GetWorld())) {
            auto physics = engine::Physics::Of(GetWorld());
            const engine::Ray ray = camera->ScreenPointToRay(engine::Input::PointerPosition());
            // The money effect needs the exact point under the pointer, so it is left out when the
            // ray meets nobody. The amount above the head is shown either way.
            if (auto hit = physics->RayCast(ray, kRayReach, physics->Mask({"People"})))
                effects->EmitHitMoneyFromBoss(hit->point, hit->normal, _bossData->GetCurrency());
        }
        effects->EmitHitInfoBoss(GetTopBoundBox() + glm::vec3(0, 1, 0), amount, critical, false);
    }
    // AddDiamond is asked only after the chance has come up, and it can still refuse for this
    // shop; then no diamond is paid or shown.
    if (business->CalcClickChanceBossDiamond() && _bossData->AddDiamond(shopID)) {
        _adventure->AddCurrency(1, "diamond");
        if (effects)
            effects->DiamondMove(ScreenPosition(), 1, 3.0f);
    }
    _bossData->SetHealth(_bossData->GetHealth() - static_cast<float>(amount));
    if (_bossData->GetHealth() <= 0) {
        SetIsAlive(false);
        if (MusicController* music = Music())
            music->StopPlayBossMusic();
        Kill();
    }
    // Raised after the killing blow as well, so listeners also get the final health.
    OnClickBossAction.Raise(_bossData->GetHealth(), critical);
}

void BossHuman::AddLeechedHealth() {
    if (!_bossData)
        return;
    // hp_restore is a percentage of full health: with a maximum of 200 and a value of 5 the boss
    // regains 10. Listeners are told through the same event as for a tap, marked as not critical.
    _bossData->SetHealth(_bossData->GetHealth() +
                         _bossData->GetHealthMax() / 100.0f * data::general::boss::hp_restore);
    OnClickBossAction.Raise(_bossData->GetHealth(), false);
}

void BossHuman::AttrackToShop(const std::string& shopID) {
    if (BossBehaviour* behaviour = _behaviour.Get())
        behaviour->AttrackToShop(shopID);
}

// The boss is not held by a trap: it shows its displeasure once per shop entry, and the trapped
// flag is cleared on every call.
void BossHuman::OnTrapStateChanged(bool trapped) {
    if (trapped && !wasTrapped) {
        DoEmotion(EmojiController::EMO_NOTHAPPY);
        wasTrapped = true;
    }
    _isTrapped = false;
}

void BossHuman::Kill() {
    // Both a final tap and the controller can lead here, so a second call must not start a second
    // death and pay twice.
    if (_stateMovement == eStateMovement::Dying || _stateMovement == eStateMovement::Dead)
        return;
    SetIsAlive(false);
    _stateMovement = eStateMovement::Dying;
    if (BusinessMono* shop = _businessData._mono.Get()) {
        RemoveFromBusiness(shop->Id());
    } else if (MainController* main = Main()) {
        if (BusinessMono* shown = main->GetCurrentBusines())
            _businessData = main->FindBusinessData(shown->Id());
    }
    Stop();
    StopEmotion();
    if (HumanoidSpawnerManager* spawner = HumanoidSpawnerManager::Instance())
        if (BusinessMono* shop = _businessData._mono.Get())
            spawner->RunOffCustomers(shop->Id());
    // From here the routine carries the death to its end, and SetStateDead reports to the
    // controller.
    RunOwn(Death());
}

// Pays what the business gives for 30 seconds, with effects and a sound. Without a business or an
// adventure the step passes silently.
void BossHuman::PayDeathStep(Business* business, int step) {
    if (!business || !_adventure)
        return;
    const double amount = business->Calculate(kDeathStepMs);
    _adventure->AddCurrency(amount, _adventure->GetCurrentLocationCurrency());
    if (ParticleManager* effects = ParticleManager::Instance()) {
        effects->EmitHitInfoBoss(GetTopBoundBox() + glm::vec3(0, 1, 0), amount, false, false);
        if (_bossData)
            effects->EmmitMoneyFountan(GetTransform().Position(), false, _bossData->GetCurrency(),
                                       kDeathFountainCount);
    }
    if (auto* sound = SoundPlayController::Instance())
        sound->Play("chpok", 1.5f - 0.05f * static_cast<float>(step));
}

engine::Routine BossHuman::Death() {
    BusinessMono* shop = _businessData._mono.Get();
    // Chosen once before the first wait, so all steps pay from the same business even if
    // _businessData changes meanwhile.
    Business* business = shop && _adventure ? _adventure->GetBusiness(shop->Id()) : nullptr;
    // Held as a reference that can be tested, because the model may disappear during the waits
    // below.
    engine::Ref<engine::Object> model(Model());
    const glm::vec3 start = model ? model->GetTransform().LocalScale() : glm::vec3(1.0f);
    for (int n = kDeathSteps; n >= 1; --n) {
        // The size is always taken from the starting scale and not from the last step: n = 10 is
        // full size, n = 5 half and n = 1 a tenth. Each change takes 0.5 seconds and the wait 0.8,
        // so one is finished before the next begins.
        if (model)
            engine::Tweens::Scale(model->GetTransform(), start * 0.1f * static_cast<float>(n), 0.5f);
        co_await engine::Seconds(0.8);
        PayDeathStep(business, n);
    }
    if (model)
        engine::Tweens::Scale(model->GetTransform(), glm::vec3(0.0f), 0.5f);
    co_await engine::Seconds(0.8);
    SetStateDead();
}

void BossHuman::SetStateDead() {
    _stateMovement = eStateMovement::Dead;
    // The behaviour is removed before the controller takes over, so it gives no more orders to a
    // dead figure.
    if (BossBehaviour* behaviour = _behaviour.Get())
        behaviour->Destroy();
    _behaviour.Reset();
    PlayCitySound("scream", false);
    if (BossController* controller = _bossController.Get())
        controller->DespawnBoss(this);
}

// Goes through the controller when there is one, since that also clears its current boss and
// reports the scene as cleared. Otherwise the figure returns itself to the pool.
void BossHuman::DespawnMainObject() {
    if (BossController* controller = _bossController.Get())
        controller->RemoveBoss(this);
    else
        GetWorld().Pool().Return(GetObject());
}

void BossBehaviour::Setup(BossHuman& boss) {
    _boss = engine::Ref<BossHuman>(boss);
    _wannaBuy = false;
}

// Forgets the shops of an earlier life; a remembered last shop would otherwise be avoided by
// GoToWalkOrShop.
void BossBehaviour::OnSpawned() {
    _currentShopID.clear();
    _currentPreShopZoneID.clear();
    _lastShopID.clear();
    _targetShop.clear();
    _wannaBuy = false;
}

void BossBehaviour::OnShopEnter(const std::string& businessID) {
    _currentShopID = businessID;
    _lastShopID = businessID;
    BossHuman* boss = _boss.Get();
    // The figure fills its business data before calling this. Taps earn money only after the wish
    // to buy is set here.
    if (boss && boss->BusinessData().IsValid()) {
        _wannaBuy = true;
    } else {
        _currentShopID.clear();
        core::Log::Error("Boss Business Data isn't Valid!");
    }
}

// Common end of a visit. `report` sends the statistics event, but only if a shop was really
// entered; `forgetShop` clears the current shop.
void BossBehaviour::LeaveShop(bool report, bool forgetShop) {
    // Read before the id is cleared, since the report depends on it.
    const bool wasInside = !_currentShopID.empty();
    _wannaBuy = false;
    if (forgetShop)
        _currentShopID.clear();
    if (report && wasInside)
        Statistics::EVENT("adsplace_inter_boss_left", false);
}

void BossBehaviour::OnShopExit(const std::string&) { LeaveShop(true, true); }

void BossBehaviour::OnPreShopZoneExit(const std::string& businessID) {
    // The boss may already be in the next shop's zone when the exit of the former one arrives, so
    // only a matching id is cleared.
    if (_currentPreShopZoneID == businessID)
        _currentPreShopZoneID.clear();
}

void BossBehaviour::OutOfShop() {
    _wannaBuy = false;
    // Only the target is dropped; the current shop stays known until the boss leaves its volume.
    _targetShop.clear();
}

void BossBehaviour::StartWalk() {
    if (BossHuman* boss = _boss.Get())
        boss->GoToWalk();
}

void BossBehaviour::AttrackToShop(const std::string& shopID) {
    BossHuman* boss = _boss.Get();
    if (!boss)
        return;
    // A routine still waiting would wake later and send the boss elsewhere, away from the shop
    // that attracted it.
    StopAllRoutines();
    boss->SetStateInShop(BossHuman::eStateInShop::None);
    boss->SetSpeed(kHurrySpeed);
    boss->GoTowardsShop(shopID, false);
}

void BossBehaviourEasy::TryToWalk() {
    BossHuman* boss = Figure();
    if (!boss)
        return;
    // Range gives 0 to 99, so 10 to 99 go on walking or shopping, 90 in 100, and 0 to 9 start a
    // dance.
    if (core::Random::Range(0, 100) > 9)
        boss->GoToWalkOrShop();
    else
        boss->SetStateDancing();
}

void BossBehaviourEasy::OnPreShopZoneEnter(const std::string& shopID) {
    if (_currentPreShopZoneID == shopID)
        _currentPreShopZoneID.clear();
    BossHuman* boss = Figure();
    // Considers a shop only during a plain walk and only if it was not the last one visited, so a
    // boss already on its way to a shop is not distracted.
    if (boss && _lastShopID != shopID && boss->StateMovement() == BossHuman::eStateMovement::Walking)
        Run(WatchToShopAndThinkAfter(shopID));
}

// Takes the id by value, because the routine runs on long after the caller's string may be gone.
engine::Routine BossBehaviourEasy::WatchToShopAndThinkAfter(std::string shopID) {
    BossHuman* boss = Figure();
    if (!boss)
        co_return;
    if (!boss->BusinessData().IsValid()) {
        boss->GoToWalk();
        co_return;
    }
    boss->SetThinkingAboutShop(shopID);
    co_await engine::Seconds(core::Random::Range(0.5f, 3.0f));
    boss->StopLook();
    if (core::Random::Range(0, 100) < static_cast<int>(data::general::boss::shoping_chance)) {
        boss->GoToWalkOrShop();
        co_return;
    }
    if (BusinessMono* shop = boss->BusinessData()._mono.Get())
        boss->RotateTo(shop->GetObject());
    co_await engine::Seconds(3.5);
    // Looked up after the waits, so the decision rests on the shop's level at this moment. A shop
    // without a level disappoints the boss; any other must still have room, which TryComeInShop
    // checks.
    Adventure* game = CityHost::Current().GetAdventure();
    Business* business = game ? game->GetBusiness(shopID) : nullptr;
    if (business && business->GetLevel() > 0) {
        boss->TryComeInShop(shopID);
    } else {
        boss->DoSadEmotion();
        boss->GoToWalkOrShop();
    }
}

void BossBehaviourMedium::Setup(BossHuman& boss) {
    BossBehaviour::Setup(boss);
    _isAttracted = false;
    Follow(ManagerHuman::OnSkillActivatedAction, [this](const std::string& shopID, const std::string& skill) {
        BossHuman* figure = Figure();
        // Reacts only to the skill named as this boss's attraction. The figure is looked up at
        // each event, as it may be gone by then.
        if (figure && figure->BossData() && skill == figure->BossData()->GetAttraction() && !_isAttracted)
            AttrackToShop(shopID);
    });
}

void BossBehaviourMedium::StartWalk() {
    BossBehaviour::StartWalk();
    if (BossHuman* boss = Figure())
        boss->DoSkillSelloutEmotion();
}

void BossBehaviourMedium::TryToWalk() {
    BossHuman* boss = Figure();
    if (!boss)
        return;
    // The same 90 to 10 split as for the easy boss, but the larger part only walks. An arrival in
    // the walking state does not begin a visit, so this boss enters shops when a matching skill
    // attracts it or the tutorial sends it.
    if (core::Random::Range(0, 100) > 9)
        boss->GoToWalk();
    else
        boss->SetStateDancing();
}

void BossBehaviourMedium::OnShopExit(const std::string& businessID) {
    BossBehaviour::OnShopExit(businessID);
    if (BossHuman* boss = Figure())
        boss->DoSkillSelloutEmotion();
    _isAttracted = false;
}

void BossBehaviourHard::StartWalk() {
    BossBehaviourMedium::StartWalk();
    if (BossHuman* boss = Figure())
        boss->DoSkillSelloutEmotion();
}

void BossBehaviourHard::OnShopExit(const std::string&) {
    // No event is sent and the shop id is kept. Taps stop earning all the same, because the wish
    // to buy is off and OnTap requires it.
    LeaveShop(false, false);
    if (BossHuman* boss = Figure())
        boss->DoSkillSelloutEmotion();
}

// GoToWalk calls this, so each new walk begins with a full wait of 1 to 3 seconds before a
// customer is robbed.
void BossBehaviourHard::SetWalkingState() { FillTheTime(); }

void BossBehaviourHard::FillTheTime() { _timeWating = core::Random::Range(1.0f, 3.0f); }

void BossBehaviourHard::Step() {
    BossHuman* boss = Figure();
    // The clock counts only for a wounded boss on a walk; any other state sets it to 0, and the
    // next GoToWalk fills it again.
    if (!boss || !boss->IsWounded() || boss->StateMovement() != BossHuman::eStateMovement::Walking) {
        _timeWating = 0;
        return;
    }
    _timeWating -= static_cast<float>(Time().delta);
    if (_timeWating <= 0)
        LeechCustomer();
}

// Takes money from one random customer nearby and heals the boss for it. Step has already checked
// the figure, so it is used here without a test.
void BossBehaviourHard::LeechCustomer() {
    BossHuman* boss = Figure();
    auto physics = engine::Physics::Of(GetWorld());
    std::vector<CustomerHuman*> near;
    for (engine::Collider* collider :
         physics->OverlapSphere(boss->GetTransform().Position(), kLeechRadius, physics->Mask({"People"}))) {
        auto* customer = collider->GetObject().GetComponentInParent<CustomerHuman>();
        // Several colliders may lead to the same customer; keeping each customer once gives all
        // the same chance. Colliders of other people yield null and are skipped, as are customers
        // already leaving.
        if (customer && !customer->IsDespawning() &&
            std::find(near.begin(), near.end(), customer) == near.end())
            near.push_back(customer);
    }
    if (!near.empty()) {
        near[static_cast<std::size_t>(core::Random::Range(0, static_cast<int>(near.size())))]->GrabMoney();
        boss->AddLeechedHealth();
    }
    // Refilled even when nobody was near, so the next search waits again instead of running in
    // every frame.
    FillTheTime();
}

} // namespace city
