/*
 * Keeps the streets populated and tracks who is in which shop. Customers arrive through the
 * load-time fill, the regular Step, waves near shops and the tutorial calls, and they all pass
 * through Place, which takes a figure from the pool and lists it in _customers; quest givers come
 * from the pool too but go to their own controller. RemoveHuman is the way back to the pool.
 * OnLoadScene opens spawning and OnBeforeUnloadScene closes it and clears the tallies, so spawn
 * calls outside that span do nothing. CollectData has to fill the spawn points before they are of
 * use.
 */
#include "city/people/humanoid_spawner.h"

#include "city/business_mono.h"
#include "city/city_host.h"
#include "city/main_controller.h"
#include "city/people/customer_human.h"
#include "city/people/questman.h"
#include "core/log.h"
#include "core/random.h"
#include "engine/scene/object.h"
#include "engine/scene/pool.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/delta_time.h"
#include "state/quest.h"
#include "state/tutorial.h"

#include <algorithm>

namespace city {

namespace {
constexpr const char* kCrowdTask = "tutor_9.1";
constexpr float kStreamMinSpeed = 8.0f;
constexpr float kStreamMaxSpeed = 10.0f;

template <typename T>
T* PickFrom(const std::vector<T*>& list) {
    // An empty list has no valid index to draw, so it gives null and the caller chooses the
    // fallback.
    return list.empty()
               ? nullptr
               : list[static_cast<std::size_t>(core::Random::Range(0, static_cast<int>(list.size())))];
}
} // namespace

void HumanoidSpawnerManager::Describe(engine::Fields& fields) {
    fields("holder", holder)("customerTemplate", customerTemplate);
    fields("neutralModels", neutralModels)("neutralDiamondModels", neutralDiamondModels);
    fields("traderModels", traderModels)("traderDiamondModels", traderDiamondModels);
    fields("apocalypseModels", apocalypseModels)("apocalypseDiamondModels", apocalypseDiamondModels);
    fields("questmanTemplate", questmanTemplate)("questmanModel", questmanModel)("managerTimer",
                                                                                 managerTimer);
}

void HumanoidSpawnerManager::Wake() {
    Singleton::Wake();
    Follow(MainController::OnBusinessOpenedEvent, [this](Business&) { ComputeCap(); });
    Follow(BusinessMono::OnSpawnCustomerNearShop,
           [this](const std::string& id) { SpawnRandomCustomerNearShop(id); });
}

// Two customers for each opened business on top of 15: four businesses give 23, none or no
// adventure gives 15. Step applies CUSTOMERS_AMOUNT_MAX as a second limit.
void HumanoidSpawnerManager::ComputeCap() {
    Adventure* game = CityHost::Current().GetAdventure();
    _maxCountCustomers = 2 * (game ? game->GetOpenedBusinessCount() : 0) + 15;
}

// A missing adventure counts as not done, which holds back the crowd until the game state exists.
bool HumanoidSpawnerManager::TutorialDone() const {
    Adventure* game = CityHost::Current().GetAdventure();
    return game && game->GetTutorial().IsTaskCompleted(kCrowdTask);
}

void HumanoidSpawnerManager::CollectData() {
    _diamondTutorSpawnPoint.Reset();
    _tutorSpawnPoints.clear();
    auto marks = GetWorld().FindAllWithTag("tutorial_waypoint");
    if (marks.empty())
        core::Log::Warning("Didn't find tutorial waypoints!");
    for (engine::Object* mark : marks) {
        // A mark placed directly under the jewelery shop becomes the diamond customer's starting
        // point, the last one found if there are several. Marks with another parent, or none, go
        // to the list that SpawnForTutor11 walks through.
        const engine::Object* parent = mark->Parent();
        auto* shop = parent ? parent->GetComponent<BusinessMono>() : nullptr;
        if (shop && shop->Id() == "jewelery")
            _diamondTutorSpawnPoint = engine::Ref<engine::Object>(*mark);
        else
            _tutorSpawnPoints.emplace_back(*mark);
    }
    _spawnPoints.clear();
    for (HumanoidSpawner* point : GetWorld().FindComponents<HumanoidSpawner>())
        _spawnPoints.emplace_back(point);
}

void HumanoidSpawnerManager::OnLoadScene(const std::string&) {
    SceneIsLoaded = true;
    // Unloading stops the routines, perhaps in the middle of a wave that had set this flag. Left
    // set, it would keep Step from spawning in the new scene.
    _spawningForShops = false;
    ComputeCap();
    Run(FillAtLoad());
}

// Adds customers one per frame, which spreads the cost of filling the street. A failed placement
// does not raise the count, so the loop tries again on the next frame, until the target is met or
// the scene goes away.
engine::Routine HumanoidSpawnerManager::FillAtLoad() {
    if (!TutorialDone())
        co_return;
    while (SceneIsLoaded && GetActiveCustomerCount() < CUSTOMERS_COUNT_ON_START) {
        SpawnRandomCustomer();
        co_await engine::EndOfFrame();
        co_await engine::NextFrame();
    }
}

// Places at most one customer per call, and none during a wave, before the crowd task is done, at
// either limit, or before nextSpawnTime has passed.
void HumanoidSpawnerManager::Step() {
    if (!SceneIsLoaded || _spawningForShops || !TutorialDone())
        return;
    const int count = GetActiveCustomerCount();
    if (count >= _maxCountCustomers || count >= CUSTOMERS_AMOUNT_MAX)
        return;
    if (nextSpawnTime >= static_cast<double>(DeltaTime::TimeStampMS()))
        return;
    // The total counts customers placed by all routes since the scene began. If kDiamondEvery were
    // 10, a diamond customer would come at totals of 0, 10 and 20. This branch leaves
    // nextSpawnTime as it is, so an ordinary customer can follow on the next call.
    if (totalCustomersCount % kDiamondEvery == 0) {
        if (CustomerHuman* customer = Place(GetRandomSpawnPoint(), true))
            customer->TryToGoShopOrWalk();
    } else {
        SpawnRandomCustomer();
    }
}

void HumanoidSpawnerManager::SetSpawnRateFor(double rate, double) { spawnRate = rate; }

void HumanoidSpawnerManager::GenerateCustomersNearShops(double spanSeconds) {
    Run(WaveNearShops(spanSeconds));
}

engine::Routine HumanoidSpawnerManager::WaveNearShops(double spanSeconds) {
    constexpr int kMostPerShop = 5;
    constexpr double kSecondsPerHour = 3600;
    Adventure* game = CityHost::Current().GetAdventure();
    // Leaving before the flag is set matters, since the end of the wave is what clears it.
    if (!game)
        co_return;
    _spawningForShops = true;
    // One round per full hour of the span plus one, up to five: 9000 seconds is 2.5 hours and
    // gives 3 rounds, and four hours or more give 5. A round sends one customer to each activated
    // business, with a second between rounds.
    const int perShop = std::min(static_cast<int>(spanSeconds / kSecondsPerHour) + 1, kMostPerShop);
    _maxCountCustomers = game->GetOpenedBusinessCount() * perShop;
    co_await engine::Seconds(1);
    for (int round = 0; round < perShop; ++round) {
        for (const auto& business : game->GetBusinessesAtCurrentLocation())
            if (business->IsActivated())
                SpawnRandomCustomerNearShop(business->GetID());
        co_await engine::Seconds(1);
    }
    // Hands spawning back to Step and replaces the wave's temporary cap with the usual one.
    _spawningForShops = false;
    ComputeCap();
}

void HumanoidSpawnerManager::SpawnRandomCustomer() {
    if (!SceneIsLoaded)
        return;
    // Set before the placement, so a failed attempt also waits out the delay instead of repeating
    // on the next step.
    nextSpawnTime = static_cast<double>(DeltaTime::TimeStampMS()) + kSpawnDelayMs;
    if (CustomerHuman* customer = Place(GetRandomSpawnPoint(), false))
        customer->TryToGoShopOrWalk();
}

// The result points into this object's own lists and must not be freed. It is null for an unknown
// location, which Place treats like an empty list.
const std::vector<engine::Prefab>* HumanoidSpawnerManager::ModelsFor(const std::string& location,
                                                                     bool diamond) const {
    if (location == "neutral")
        return diamond ? &neutralDiamondModels : &neutralModels;
    if (location == "trader")
        return diamond ? &traderDiamondModels : &traderModels;
    if (location == "apocalypse")
        return diamond ? &apocalypseDiamondModels : &apocalypseModels;
    if (diamond)
        core::Log::Warning("UNKNOWN ALIGMENT DIAMOND");
    else
        core::Log::Warning("UNKNOWN ALIGMENT CUSTOMER");
    return nullptr;
}

// Returns null when the scene, the adventure or the template is not ready. The figure belongs to
// the pool, so callers steer it but do not delete it. They have to set its goal, speed and
// tutorial mark after this call, because CustomerHuman's OnSpawned resets them.
CustomerHuman* HumanoidSpawnerManager::Place(const glm::vec3& position, bool diamond) {
    Adventure* game = CityHost::Current().GetAdventure();
    if (!SceneIsLoaded || !game || customerTemplate.Empty())
        return nullptr;
    engine::Ref<engine::Object> object = GetWorld().Pool().Take(customerTemplate, holder.Get());
    CustomerHuman* customer = object ? object->GetComponent<CustomerHuman>() : nullptr;
    if (!customer) {
        core::Log::Error("The customer template has no customer on it");
        return nullptr;
    }
    // Counted once a customer is certain. A missing model below is logged but does not cancel the
    // placement.
    ++totalCustomersCount;
    if (diamond)
        customer->SetDiamondMan();
    const std::string& location = game->GetCurrentLocation();
    const std::vector<engine::Prefab>* models = ModelsFor(location, diamond);
    if (!models || models->empty()) {
        core::Log::Error("No customer models for the location {}", location);
    } else {
        const engine::Prefab& model =
            (*models)[static_cast<std::size_t>(core::Random::Range(0, static_cast<int>(models->size())))];
        if (model.Empty())
            core::Log::Error("A customer model of the location {} is missing", location);
        else
            customer->SetHumanModel(GetWorld().Pool().Take(model).Get());
    }
    // The alignment goes in before Spawned because the walk animation is chosen by it.
    customer->SetAlignment(location);
    customer->Spawned();
    customer->Warp(position);
    _customers.emplace_back(customer);
    return customer;
}

void HumanoidSpawnerManager::SpawnRandomCustomerNearShop(const std::string& shopID) {
    if (!SceneIsLoaded)
        return;
    if (shopID.empty()) {
        core::Log::Warning("Shop ID is null!");
        return;
    }
    WaypointController* points = WaypointController::Instance();
    Waypoint* front = points ? points->GetShopPrezoneWaypoint(shopID) : nullptr;
    if (!front) {
        core::Log::Warning("Can't find prezone waypoint for shop: {}", shopID);
        return;
    }
    const glm::vec3 at = front->GetTransform().Position();
    // Above the limit no figure is added. The customer farthest from the shop is moved to its
    // front and sent in, so the shop still gets a visitor while the crowd stays the same size.
    if (GetActiveCustomerCount() > CUSTOMERS_AMOUNT_MAX) {
        MainController* main = MainController::Instance();
        BusinessMono* shop = main ? main->FindBusinessData(shopID)._mono.Get() : nullptr;
        const glm::vec3 shopAt = shop ? shop->GetTransform().Position() : at;
        CustomerHuman* farthest = nullptr;
        // Starting below zero lets a customer at distance 0 still be chosen.
        float best = -1;
        for (const auto& ref : _customers)
            if (CustomerHuman* c = ref.Get(); c && !c->IsDespawning()) {
                const float d = glm::distance(c->GetTransform().Position(), shopAt);
                if (d > best) {
                    best = d;
                    farthest = c;
                }
            }
        if (farthest) {
            farthest->Warp(at);
            farthest->GoTowardsShop(shopID);
            farthest->SetSpeed(WalkableHuman::defaultSpeed);
            farthest->SetAnimation(HumanAnimationState::Walk);
        }
        return;
    }
    if (CustomerHuman* customer = Place(at, false)) {
        customer->GoTowardsShop(shopID);
        // Newcomers run in at 8 to 10, while a moved customer walks at the default speed.
        // CustomerHuman's OnShopExit later puts the default back.
        customer->SetSpeed(core::Random::Range(kStreamMinSpeed, kStreamMaxSpeed));
        customer->SetAnimation(HumanAnimationState::Run);
    }
}

void HumanoidSpawnerManager::SpawnDiamondHumanForShop(const std::string& shopID) {
    if (!SceneIsLoaded)
        return;
    WaypointController* points = WaypointController::Instance();
    Waypoint* front = points ? points->GetShopPrezoneWaypoint(shopID) : nullptr;
    if (!front)
        return;
    if (CustomerHuman* customer = Place(front->GetTransform().Position(), true)) {
        customer->GoTowardsShop(shopID);
        customer->SetAnimation(HumanAnimationState::Walk);
    }
}

void HumanoidSpawnerManager::SpawnForTutor9() {
    if (IsSpawnedForTutor9_ || !SceneIsLoaded)
        return;
    // The point is set by CollectData, so until that has found the jewelery mark this call does
    // nothing and can be repeated.
    engine::Object* point = _diamondTutorSpawnPoint.Get();
    if (!point)
        return;
    CustomerHuman* customer = Place(point->GetTransform().Position(), true);
    if (!customer)
        return;
    // The mark makes the customer wait in the shop until it is dealt with, instead of wandering
    // off after a moment. Both the mark and the reach have to follow Place, since spawning resets
    // them.
    customer->SetTutorialIndex(0);
    customer->SetTargetReachDistance(kTutorialReach);
    customer->GoTowardsShop("jewelery");
    customer->SetAnimation(HumanAnimationState::Walk);
    // Marked done only once somebody was placed, so a call before the street exists is not lost.
    IsSpawnedForTutor9_ = true;
}

void HumanoidSpawnerManager::SpawnForTutor11() {
    if (IsSpawnedForTutor11_ || !SceneIsLoaded)
        return;
    int index = 0;
    bool placed = false;
    for (const auto& ref : _tutorSpawnPoints) {
        engine::Object* point = ref.Get();
        if (!point)
            continue;
        CustomerHuman* customer = Place(point->GetTransform().Position(), false);
        if (!customer)
            continue;
        // The index advances only for customers that were placed, so the numbers have no gaps:
        // with three marks and the second one gone, the customers get 0 and 1.
        customer->SetTutorialIndex(index++);
        customer->SetTargetReachDistance(kTutorialReach);
        customer->GoTowardsShop("bakery");
        customer->SetAnimation(HumanAnimationState::Walk);
        placed = true;
    }
    if (placed)
        IsSpawnedForTutor11_ = true;
}

void HumanoidSpawnerManager::SpawnQuestManForQuest(Quest& quest) {
    if (!SceneIsLoaded || questmanTemplate.Empty())
        return;
    Adventure* game = CityHost::Current().GetAdventure();
    std::string shopID = quest.GetBusinessID();
    // A quest that names no business sends its giver to the one GetMaxBusiness returns. If there
    // is none either, the id stays empty for the waypoint lookup below.
    if (shopID.empty() && game)
        if (auto max = game->GetMaxBusiness())
            shopID = max->GetID();
    WaypointController* points = WaypointController::Instance();
    Waypoint* front = points ? points->GetShopPrezoneWaypoint(shopID) : nullptr;
    if (!front) {
        core::Log::Warning("Can't find questman waypoint for quest: {} and bussiness: {}", quest.GetID(),
                           shopID);
        return;
    }
    engine::Ref<engine::Object> object = GetWorld().Pool().Take(questmanTemplate);
    QuestmanHuman* giver = object ? object->GetComponent<QuestmanHuman>() : nullptr;
    if (!giver) {
        core::Log::Error("The quest giver template has no quest giver on it");
        return;
    }
    if (!questmanModel.Empty())
        giver->SetHumanModel(GetWorld().Pool().Take(questmanModel).Get());
    giver->Spawned();
    giver->Stop();
    giver->Warp(front->GetTransform().Position());
    giver->Setup(quest);
    // The giver is registered with its controller and not added to _customers, so the loops over
    // that list in this class do not reach it.
    if (QuestmanController* controller = QuestmanController::Instance())
        controller->RegiesterQuestman(*giver);
}

// Also sweeps out references whose object is already gone. A human that is not in the list, such
// as a quest giver, is simply returned to the pool. The list is updated before the object is
// handed back.
void HumanoidSpawnerManager::RemoveHuman(BasicHuman& human) {
    std::erase_if(_customers, [&human](const engine::Ref<CustomerHuman>& ref) {
        return !ref || static_cast<BasicHuman*>(ref.Get()) == &human;
    });
    GetWorld().Pool().Return(human.GetObject());
    if (_customers.empty())
        IsPrefabsDespawned = true;
}

// Keeps two tallies: the shoppers inside now, which SetCutomerOutShop lowers, and the visits,
// which grow until the scene is unloaded.
void HumanoidSpawnerManager::SetCustomerInShop(const std::string& id) {
    ++_customersInShops[id];
    ++visits[id];
}

// Uses find because operator[] would add an entry and cannot be called on a const map.
int HumanoidSpawnerManager::VisitsTo(const std::string& id) const {
    auto found = visits.find(id);
    return found == visits.end() ? 0 : found->second;
}

void HumanoidSpawnerManager::SetCutomerOutShop(const std::string& id) {
    int& count = _customersInShops[id];
    // Stops at zero, so an exit reported after the tallies were cleared cannot make the count
    // negative and let extra shoppers in.
    count = std::max(0, count - 1);
}

int HumanoidSpawnerManager::GetCustomerCountIn(const std::string& id) const {
    auto found = _customersInShops.find(id);
    return found == _customersInShops.end() ? 0 : found->second;
}

void HumanoidSpawnerManager::RunOffCustomers(const std::string& shopID) {
    // Walks over a copy, so a customer removed from _customers during the loop cannot invalidate
    // the iteration.
    for (const auto& ref : std::vector<engine::Ref<CustomerHuman>>(_customers))
        if (CustomerHuman* customer = ref.Get(); customer && customer->CurrentShopID() == shopID)
            customer->RunOffShop(shopID);
}

// Points whose object is gone are left out of the draw. With none left the result is the world
// origin.
glm::vec3 HumanoidSpawnerManager::GetRandomSpawnPoint() const {
    std::vector<HumanoidSpawner*> points;
    for (const auto& ref : _spawnPoints)
        if (HumanoidSpawner* point = ref.Get())
            points.push_back(point);
    HumanoidSpawner* point = PickFrom(points);
    return point ? point->GetTransform().Position() : glm::vec3(0.0f);
}

engine::Object* HumanoidSpawnerManager::CreateManagerTimer() {
    if (managerTimer.Empty())
        return nullptr;
    return GetWorld().Instantiate(managerTimer).Get();
}

// Affects customers already on the street; later ones start at the default speed set on spawning.
void HumanoidSpawnerManager::SetExistsCustomersSpeed(float speed) {
    for (const auto& ref : _customers)
        if (CustomerHuman* customer = ref.Get())
            customer->SetSpeed(speed);
}

// Closing the scene flag first makes the spawn calls refuse while the street is emptied. With no
// customers IsPrefabsDespawned is true at once; otherwise RemoveHuman sets it when the list is
// empty.
void HumanoidSpawnerManager::OnBeforeUnloadScene() {
    SceneIsLoaded = false;
    IsPrefabsDespawned = _customers.empty();
    StopAllRoutines();
    // Despawning can lead to RemoveHuman, which erases from _customers, so the loop needs its own
    // copy.
    for (const auto& ref : std::vector<engine::Ref<CustomerHuman>>(_customers))
        if (CustomerHuman* customer = ref.Get(); customer && !customer->IsDespawning())
            customer->Despawn();
    _customers.clear();
    totalCustomersCount = 0;
    _spawnPoints.clear();
    // Customers despawned above do not pass through Leave and so do not give back their places
    // themselves. Clearing the counts keeps the shops of the next scene from starting out
    // occupied.
    _customersInShops.clear();
    visits.clear();
}

} // namespace city
