/*
 * Drives one shopper from spawn to despawn as a small state machine. Arrivals and zone events
 * choose the next step: a walking shopper picks a new target in TryToGoShopOrWalk, a shop's front
 * zone can start WatchShop, and entering a shop makes the shopper payable until an exit or Leave
 * ends that. The routines wait between steps and look the business up again afterwards, since it
 * may have changed meanwhile. _countedShopID mirrors the one place the shopper holds in the
 * spawner's per-shop count, so changes to that count have to go through CountIn and CountOut.
 */
#include "city/people/customer_human.h"

#include "city/business_mono.h"
#include "city/city_host.h"
#include "city/effects/particle_manager.h"
#include "city/people/humanoid_spawner.h"
#include "core/log.h"
#include "core/random.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/statistics.h"
#include "state/tutorial.h"
#include "tables/data_settings.h"

namespace city {

namespace {
constexpr float kTutorialWatchDelay = 0.1f;
constexpr float kThinkSeconds = 3.5f;
// The draw in WatchShop runs from 0 to 99 and is compared with 74, so 75 in 100 plain shoppers
// walk on after a glance and 25 in 100 stop to think.
constexpr int kConsiderChance = 75;
constexpr float kRetrySeconds = 5.0f;
constexpr int kDiamondFountainCount = 200;
constexpr const char* kHitLabelsTask = "tutor_8.03";

HumanoidSpawnerManager* Spawner() { return HumanoidSpawnerManager::Instance(); }
} // namespace

// Has to run before a pooled figure gets a shop to go to or a tutorial mark, because it wipes
// both. _countedShopID is cleared without touching the spawner's count, so the previous life must
// have given up its place by then, through CountOut or the spawner's reset on scene unload.
void CustomerHuman::OnSpawned() {
    WalkableHuman::OnSpawned();
    SetIsAlive(true);
    _currentShopID.clear();
    _currentPreShopZoneID.clear();
    _lastShopID.clear();
    _countedShopID.clear();
    // A pooled figure starts its new life as a plain shopper: no tutorial mark, a fresh reach.
    IsTutorial = false;
    TutorialIndex = 0;
    RollReachDistance();
    _speedOnStart = defaultSpeed;
    _state = State::Walking;
    wannaBuy = false;
    bd = {};
    SetSpeed(defaultSpeed);
    _adventure = CityHost::Current().GetAdventure();
    if (!Emoji())
        core::Log::Warning("Emoji controller not found!");
    SetTapDelay(300);
}

void CustomerHuman::SetTutorialIndex(int index) {
    IsTutorial = true;
    TutorialIndex = index;
}

// Without a main controller bd becomes empty instead of keeping the previous shop, so callers have
// to test bd._mono before use.
void CustomerHuman::UpdateBusinessData(const std::string& shopID) {
    if (MainController* main = Main())
        bd = main->FindBusinessData(shopID);
    else
        bd = {};
}

void CustomerHuman::Walk(Waypoint* target) {
    _state = State::Walking;
    SetAnimationWalk();
    Go(target);
}

void CustomerHuman::TryToGoShopOrWalk() {
    WaypointController* points = Waypoints();
    if (!points || !_adventure)
        return;
    // With two or more opened businesses the target comes from the opened shops; with one or none
    // it comes from the wider shop lookup.
    Waypoint* target = _adventure->GetOpenedBusinessCount() > 1
                           ? points->GetRandomOpenedShopWaypoint(false, CurrentDestination())
                           : points->GetRandomShopWaypoint(true, CurrentDestination());
    if (target)
        Walk(target);
    else
        TryToWalk();
}

void CustomerHuman::TryToWalk() {
    if (IsTrapped())
        return;
    WaypointController* points = Waypoints();
    if (Waypoint* street = points ? points->GetNextWaypointFor("*", false, CurrentDestination()) : nullptr) {
        Walk(street);
        return;
    }
    // With no street waypoint either, the shopper stands still and RetryLater makes the whole
    // choice again after 5 seconds.
    Stop();
    RunOwn(RetryLater());
}

engine::Routine CustomerHuman::RetryLater() {
    co_await engine::Seconds(kRetrySeconds);
    TryToGoShopOrWalk();
}

void CustomerHuman::GoTowardsShop(const std::string& shopID) {
    // Recording the shop makes OnPreShowZoneEnter ignore its front zone, so the shopper goes in
    // without stopping to think. The GoingShop state then lets OnArrived start StayInShop.
    _lastShopID = shopID;
    _state = State::GoingShop;
    UpdateBusinessData(shopID);
    WaypointController* points = Waypoints();
    if (Waypoint* target = points ? points->GetNextWaypointFor(shopID, false, CurrentDestination()) : nullptr)
        Go(target);
    else
        core::Log::Warning("Waypoint for business not found: {}", shopID);
}

void CustomerHuman::RunOffShop(const std::string& shopId) {
    if (IsDespawning() || shopId.empty() || shopId != _currentShopID)
        return;
    // A pending StayInShop would otherwise wake up during the flight and pick another target. The
    // doubled speed lasts until OnShopExit restores the default.
    StopAllRoutines();
    WaypointController* points = Waypoints();
    if (Waypoint* front = points ? points->GetNextWaypointFor(shopId, true, CurrentDestination()) : nullptr) {
        SetSpeed(_speedOnStart * kRunFactor);
        SetAnimationRun();
        Go(front);
    }
}

void CustomerHuman::GrabMoney() {
    if (IsDespawning())
        return;
    if (auto* effects = ParticleManager::Instance(); effects && _adventure)
        effects->EmmitMoneyFountan(GetTransform().Position(), true, _adventure->GetCurrentLocationCurrency(),
                                   kDiamondFountainCount);
    IsTutorial = false;
    PlayCitySound("chpok");
    Leave();
}

void CustomerHuman::OnArrived() {
    WalkableHuman::OnArrived();
    if (IsTrapped())
        return;
    // ThinkingAboutShop has no branch here, because WatchShop is then in charge and picks the next
    // move itself.
    if (_state == State::GoingShop)
        RunOwn(StayInShop());
    else if (_state == State::Walking)
        TryToGoShopOrWalk();
}

engine::Routine CustomerHuman::StayInShop() {
    Stop();
    if (IsTutorial) {
        // The tutorial's customers stop within reach of the counter; one held back behind another can come
        // to rest outside the shop's door zone, and would then wait there unserved for good.
        if (_currentShopID.empty() && !_lastShopID.empty())
            OnShopEnter(_lastShopID);
        co_return;
    }
    // An ordinary shopper lingers for 0.5 to 2 seconds and walks on. It stays payable until
    // OnShopExit, so the walk out still leaves time for a tap.
    co_await engine::Seconds(core::Random::Range(0.5f, 2.0f));
    TryToGoShopOrWalk();
}

void CustomerHuman::OnPreShowZoneEnter(const std::string& shopID) {
    _currentPreShopZoneID = shopID;
    // Keeps a shopper from thinking about the same shop twice in a row; another shop has to
    // replace _lastShopID first.
    if (_lastShopID == shopID)
        return;
    UpdateBusinessData(shopID);
    if (_state != State::Walking)
        return;
    RunOwn(WatchShop(shopID, IsTutorial ? kTutorialWatchDelay : core::Random::Range(0.5f, 3.0f)));
}

// shopID is taken by value because the routine outlives the call that started it, and a reference
// could dangle after the first wait.
engine::Routine CustomerHuman::WatchShop(std::string shopID, float delay) {
    BusinessMono* shop = bd._mono.Get();
    if (!shop) {
        TryToWalk();
        core::Log::Warning("Business Data Mono is null! {}", shopID);
        co_return;
    }
    _state = State::ThinkingAboutShop;
    _lastShopID = shopID;
    // The object may be destroyed during the waits, so it is held through a Ref that is tested
    // again before RotateTo.
    engine::Ref<engine::Object> shopObject(shop->GetObject());
    Look(*shopObject);
    co_await engine::Seconds(delay);
    StopLook();
    // Tutorial customers skip the draw and go on to the decision about the shop.
    if (!IsTutorial && core::Random::Range(0, 100) <= kConsiderChance - 1) {
        TryToGoShopOrWalk();
        co_return;
    }
    Stop();
    if (shopObject)
        RotateTo(*shopObject);
    co_await engine::Seconds(kThinkSeconds);

    // Looked up after the waits, so the decision rests on the present state of the shop. A missing
    // business or level 0 counts as closed. With three shoppers counted inside there is still
    // room; with four this one turns away.
    Business* business = _adventure ? _adventure->GetBusiness(shopID) : nullptr;
    HumanoidSpawnerManager* spawner = Spawner();
    WaypointController* points = Waypoints();
    const bool closed = !business || business->GetLevel() == 0;
    const bool full = !closed && spawner && spawner->GetCustomerCountIn(shopID) >= kShopCapacity;
    Waypoint* inside =
        closed || full || !points ? nullptr : points->GetNextWaypointFor(shopID, false, CurrentDestination());
    if (inside) {
        SetAnimationWalk();
        _state = State::GoingShop;
        _lastShopID = shopID;
        Go(inside);
        co_return;
    }
    // A full shop is only a disappointment; a closed one, or one with no room to walk to, angers.
    DoSadEmotion();
    if (!full)
        _state = State::Angry;
    TryToGoShopOrWalk();
}

// If a second shop's zone was entered before the first was left, the late exit must not erase the
// newer id.
void CustomerHuman::OnPreShopZoneExit(const std::string& shopID) {
    if (shopID == _currentPreShopZoneID)
        _currentPreShopZoneID.clear();
}

void CustomerHuman::OnShopEnter(const std::string& shopID) {
    if (IsDespawning())
        return;
    _currentShopID = shopID;
    BusinessMono* shop = bd._mono.Get();
    // bd may still describe another shop whose front zone was crossed on the way, so a different
    // id forces a new lookup before the crew is read.
    if (!shop || shop->Id() != shopID) {
        UpdateBusinessData(shopID);
        shop = bd._mono.Get();
    }
    if (!shop) {
        core::Log::Warning("Shop not found: {}", shopID);
        _lastShopID = shopID;
        _currentShopID.clear();
        return;
    }
    CountIn(shopID);
    wannaBuy = true;
    if (IsDiamondMan())
        DoDiamondEmotion();
    else if (_adventure)
        DoBuyEmotion(_adventure->GetCurrentLocationCurrency());
    AddToBusiness(shopID);
    const auto& crew = shop->GetCrew();
    if (!crew.empty()) {
        CrewMember* member =
            crew[static_cast<std::size_t>(core::Random::Range(0, static_cast<int>(crew.size())))];
        // A crew member that is not also a Component gives null here, and the shopper then looks
        // at nobody.
        if (auto* component = dynamic_cast<engine::Component*>(member))
            Look(component->GetObject());
    }
}

void CustomerHuman::OnShopExit(const std::string& shopID) {
    if (IsDespawning())
        return;
    RemoveFromBusiness(shopID);
    // Whoever walks out unpaid leaves the shop's count too, so the shop never fills with ghosts.
    if (shopID == _countedShopID)
        CountOut();
    // Ends both the doubled speed of RunOffShop and the faster pace of a customer newly spawned
    // near a shop.
    SetSpeed(defaultSpeed);
    wannaBuy = false;
    _currentShopID.clear();
    DoSadEmotion();
}

// Entering the same shop twice counts once. Entering B while still counted in A gives A's place
// back first, so one shopper takes up one place at most.
void CustomerHuman::CountIn(const std::string& shopID) {
    if (_countedShopID == shopID)
        return;
    CountOut();
    if (HumanoidSpawnerManager* spawner = Spawner())
        spawner->SetCustomerInShop(shopID);
    _countedShopID = shopID;
}

// Clearing the id makes a second call do nothing, so OnShopExit and Leave can both come here
// without lowering the count twice.
void CustomerHuman::CountOut() {
    if (_countedShopID.empty())
        return;
    if (HumanoidSpawnerManager* spawner = Spawner())
        spawner->SetCutomerOutShop(_countedShopID);
    _countedShopID.clear();
}

void CustomerHuman::OnTap() {
    if (!IsAlive() || IsDespawning() || !IsTapReady())
        return;
    if (!wannaBuy) {
        PlayCitySound("boing");
        return;
    }
    Pay();
}

void CustomerHuman::Pay() {
    Business* business = _adventure ? _adventure->GetBusiness(_currentShopID) : nullptr;
    // Finding a business also proves that _adventure is set, which PayDiamonds, PayMoney and the
    // rest of this method rely on without a test.
    if (!business)
        return;
    const glm::vec3 at = GetTransform().Position();
    if (IsDiamondMan())
        PayDiamonds(*business, at);
    else
        PayMoney(*business, at);
    IsTutorial = false;
    TapTimestamp();
    // A trapped shopper pays but stays, so later taps can pay again, spaced by the delay that
    // TapTimestamp restarts. The visit is not collected or added to the statistics while it is
    // trapped.
    if (IsTrapped()) {
        PlayCitySound("rustle");
        return;
    }
    SetIsAlive(false);
    _adventure->Collect("incustomer", _currentShopID, 1);
    PlayCitySound("chpok");
    Statistics::EVENT_ACC("acc_customer", 1, true);
    Leave();
}

void CustomerHuman::PayDiamonds(Business& business, glm::vec3 at) {
    const bool critical = business.CalcCriticalClickChanceDiamond();
    const int amount = critical ? 3 : 1;
    _adventure->AddCurrency(amount, "diamond");
    if (auto* effects = ParticleManager::Instance()) {
        effects->DiamondMove(ScreenPosition(), amount, 3.0f);
        // The floating label waits for this tutorial task; the diamonds and the fountain do not.
        if (_adventure->GetTutorial().IsTaskCompleted(kHitLabelsTask))
            effects->EmitHitInfoCustomer(at, amount, critical, true);
        effects->EmmitDiamondFountan(at, kDiamondFountainCount);
    }
    _adventure->Collect("customer", "diamond", 1);
    Statistics::EVENT("adsplace_inter_diamond", false);
}

void CustomerHuman::PayMoney(Business& business, glm::vec3 at) {
    const bool critical = business.CalcCriticalClickChanceSimple();
    // The cast comes before the multiplication, so the product is formed in 64 bits: a clickCost
    // of 20 becomes 20000. If Calculate gives 50 for that, the payment is 50, or 150 on a critical
    // tap.
    const int64_t clickMs = static_cast<int64_t>(data::general::customer::clickCost) * 1000;
    const double amount = (critical ? 3.0 : 1.0) * business.Calculate(clickMs);
    if (amount == 0)
        core::Log::Warning("Customer Human: currency amount is zero! {}", GetObject().Name());
    const std::string currency = _adventure->GetCurrentLocationCurrency();
    _adventure->AddCurrency(amount, currency);
    if (auto* effects = ParticleManager::Instance()) {
        if (_adventure->GetTutorial().IsTaskCompleted(kHitLabelsTask))
            effects->EmitHitInfoCustomer(at, amount, critical, false);
        effects->EmmitMoneyFountan(at, critical, currency, kDiamondFountainCount);
    }
    _adventure->Collect("customer", "simple", 1);
}

void CustomerHuman::Leave() {
    // Leaving ends the visit at once: out of the shop's count and the managers' lists, no longer payable.
    SetIsAlive(false);
    wannaBuy = false;
    // The place must be given back here, because OnShopExit returns early once the shopper is
    // despawning.
    CountOut();
    if (!_currentShopID.empty())
        RemoveFromBusiness(_currentShopID);
    Despawn();
}

void CustomerHuman::OnTrapStateChanged(bool trapped) {
    if (IsDespawning()) {
        _isTrapped = false;
        return;
    }
    if (trapped) {
        // Keeps a waiting routine such as StayInShop from walking the trapped shopper away.
        StopAllRoutines();
        Stop();
        DoEmotion(EmojiController::EMO_TRAPPED);
    } else {
        RunOffShop(_currentShopID);
        DoEmotion(EmojiController::EMO_ANGRY);
    }
}

// The spawner drops the figure from its list and returns the object to the pool, so it must not be
// destroyed here.
void CustomerHuman::DespawnMainObject() {
    if (HumanoidSpawnerManager* spawner = Spawner())
        spawner->RemoveHuman(*this);
}

// The alignment is the location name that the spawner's Place sets before spawning; names without
// a branch get the plain walk.
void CustomerHuman::SetAnimationWalk() {
    if (Alignment() == "trader")
        SetAnimation(HumanAnimationState::WalkHappy);
    else if (Alignment() == "apocalypse")
        SetAnimation(HumanAnimationState::WalkZombie);
    else
        SetAnimation(HumanAnimationState::Walk);
}

void CustomerHuman::SetAnimationRun() { SetAnimation(HumanAnimationState::Run); }

} // namespace city
