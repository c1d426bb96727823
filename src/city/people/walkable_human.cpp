/*
 * Sorts a location's waypoints into lists and moves figures between them. CollectData fills the
 * lists, the getters choose one and Pick draws a random point from it. A figure is then sent with
 * Go, which hands the position to the navigation agent, and OnUpdate measures the distance each
 * update until OnArrived ends the walk. The agent can be missing, so movement code checks _ai
 * first.
 */
#include "city/people/walkable_human.h"

#include "city/business_mono.h"
#include "city/city_host.h"
#include "city/main_controller.h"
#include "core/log.h"
#include "core/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "state/adventure.h"
#include "state/business.h"

namespace city {

// Rebuilds the lists from scratch, so points of the previous location do not linger. The order of
// the tests matters: a pre-zone point with id "*" goes to prezoneWaypoints, not to the spawn list,
// and a point with both flags counts as pre-zone.
void WaypointController::CollectData() {
    waypoints.clear();
    prezoneWaypoints.clear();
    questWaypoints.clear();
    spawnWaypoints.clear();
    for (Waypoint* point : GetWorld().FindComponents<Waypoint>()) {
        engine::Ref<Waypoint> ref(point);
        if (point->IsPreZone())
            prezoneWaypoints[point->Id()].push_back(ref);
        else if (point->IsQuestman())
            questWaypoints[point->Id()].push_back(ref);
        else if (point->Id() == "*")
            spawnWaypoints.push_back(ref);
        else
            waypoints[point->Id()].push_back(ref);
    }
}

// Gives each remaining point the same chance and returns null if none remains. With three points
// of which one is current, two candidates are left and Range(0, 2) yields index 0 or 1, the upper
// end being excluded.
Waypoint* WaypointController::Pick(const List& list, engine::Object* current, bool freeOnly) {
    std::vector<Waypoint*> candidates;
    for (const auto& ref : list) {
        Waypoint* point = ref.Get();
        // Skips points that are gone, the one the figure is already at, and, for quest givers
        // only, points another giver holds.
        if (!point || &point->GetObject() == current || (freeOnly && point->IsUsed()))
            continue;
        candidates.push_back(point);
    }
    if (candidates.empty())
        return nullptr;
    return candidates[static_cast<std::size_t>(core::Random::Range(0, static_cast<int>(candidates.size())))];
}

Waypoint* WaypointController::GetNextWaypointFor(const std::string& id, bool prezone,
                                                 engine::Object* current) {
    // Street points have a single list, so the prezone flag has no effect for "*".
    if (id == "*")
        return Pick(spawnWaypoints, current, false);
    const auto& lists = prezone ? prezoneWaypoints : waypoints;
    auto found = lists.find(id);
    if (found == lists.end()) {
        core::Log::Warning("Waypoints not contain that ID: {}", id);
        return nullptr;
    }
    return Pick(found->second, current, false);
}

// Chooses the business first and the point second, so a shop with many waypoints is no likelier
// than one with few. Null means no opened business here or no usable point for the chosen one.
Waypoint* WaypointController::GetRandomOpenedShopWaypoint(bool prezone, engine::Object* current) {
    Adventure& adventure = Playthrough();
    if (adventure.GetOpenedBusinessCount() == 0)
        return nullptr;
    auto opened = adventure.GetOpenedBusinessesAtCurrentLocation();
    if (opened.empty())
        return nullptr;
    const auto& business =
        opened[static_cast<std::size_t>(core::Random::Range(0, static_cast<int>(opened.size())))];
    return GetNextWaypointFor(business->GetID(), prezone, current);
}

// Unlike GetRandomOpenedShopWaypoint, this also considers businesses that are not opened.
Waypoint* WaypointController::GetRandomShopWaypoint(bool prezone, engine::Object* current) {
    auto all = Playthrough().GetBusinessesAtCurrentLocation();
    if (all.empty())
        return nullptr;
    const auto& business =
        all[static_cast<std::size_t>(core::Random::Range(0, static_cast<int>(all.size())))];
    return GetNextWaypointFor(business->GetID(), prezone, current);
}

// Does the same lookup as GetNextWaypointFor with prezone set, but an unknown shop returns null
// without a warning.
Waypoint* WaypointController::GetShopPrezoneWaypoint(const std::string& shopID, engine::Object* current) {
    auto found = prezoneWaypoints.find(shopID);
    return found == prezoneWaypoints.end() ? nullptr : Pick(found->second, current, false);
}

// An empty id stands for the playthrough's maximum business. Only unused points qualify: with two
// points for a shop, a third giver gets null until one of the others releases its point.
Waypoint* WaypointController::GetQuestWaypoint(const std::string& shopID, engine::Object* current) {
    std::string id = shopID;
    if (id.empty()) {
        auto max = Playthrough().GetMaxBusiness();
        if (!max)
            return nullptr;
        id = max->GetID();
    }
    auto found = questWaypoints.find(id);
    if (found == questWaypoints.end())
        return nullptr;
    Waypoint* point = Pick(found->second, current, true);
    if (!point)
        core::Log::Warning("GetQuestWaypoint::Waypoints not found");
    return point;
}

std::vector<Waypoint*> WaypointController::All() const {
    std::vector<Waypoint*> all;
    auto add = [&all](const List& list) {
        // References to destroyed points are left out, so callers get no null entries.
        for (const auto& ref : list)
            if (Waypoint* point = ref.Get())
                all.push_back(point);
    };
    for (const auto* lists : {&waypoints, &prezoneWaypoints, &questWaypoints})
        for (const auto& [id, list] : *lists)
            add(list);
    add(spawnWaypoints);
    return all;
}

int Waypoint::GetAction() const {
    constexpr int kActions = 9;
    return core::Random::Range(0, kActions);
}

// Tests each unordered pair once: 4 points make 6 pairs, and the work grows with the square of the
// count. Points come straight from the world, so CollectData need not have run.
int CheckWaypathTool::Check() {
    const std::vector<Waypoint*> points = GetWorld().FindComponents<Waypoint>();
    core::Log::Info("Waypoints cnt: {}", points.size());
    auto navigation = engine::Navigation::Of(GetWorld());
    int impossible = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            const glm::vec3 from = points[i]->GetTransform().Position();
            const glm::vec3 to = points[j]->GetTransform().Position();
            // Both ends must first have a nearest point on the mesh; a point without one fails in
            // all its pairs.
            if (navigation->NearestPoint(from) && navigation->NearestPoint(to) &&
                navigation->IsPathPossible(from, to))
                continue;
            ++impossible;
            core::Log::Error("Path not possible: NODE1: id:{}, name:{}, NODE2: id:{}, name:{}",
                             points[i]->Id(), points[i]->GetObject().Name(), points[j]->Id(),
                             points[j]->GetObject().Name());
        }
    core::Log::Info("Check is done!");
    return impossible;
}

void WalkableHuman::Wake() {
    BasicHuman::Wake();
    RollReachDistance();
    // Cached once as a plain pointer; it stays null for a figure without an agent, which the other
    // methods allow for.
    _ai = GetObject().GetComponent<engine::NavAgent>();
}

void WalkableHuman::RollReachDistance() { _targetReachDistance = core::Random::Range(3.5f, 5.0f); }

void WalkableHuman::OnEnable() {
    if (!_ai) {
        core::Log::Error("Walkable human {} has no path-finding agent", GetObject().Name());
        return;
    }
    _ai->SetEnabled(true);
    // Cleared before connecting, so enabling the figure again does not leave two handlers on the
    // signal.
    searchSubscription.Clear();
    _ai->OnSearchPath.Connect(searchSubscription, [this] { OnSearchPath(); });
}

void WalkableHuman::OnDisable() {
    _currentDestination.Reset();
    searchSubscription.Clear();
    BasicHuman::OnDisable();
}

// Sends the stored target again whenever the agent asks for a path, but only during a walk, so a
// stopped figure is not set off again.
void WalkableHuman::OnSearchPath() {
    if (_isMoving && _ai)
        _ai->SetDestination(_targetPosition);
}

// A null target leaves a walk already in progress unchanged. The target's position is copied here,
// so the figure does not follow an object that moves afterwards.
void WalkableHuman::Go(engine::Object* target) {
    if (!target) {
        core::Log::Warning("Target Waypoint is null! {}", GetObject().Name());
        return;
    }
    _currentDestination = engine::Ref<engine::Object>(*target);
    _targetPosition = target->GetTransform().Position();
    _isMoving = true;
    if (_ai) {
        // Stop leaves the agent halted, so it must be released before the new destination can take
        // effect.
        _ai->SetStopped(false);
        _ai->SetDestination(_targetPosition);
    }
}

void WalkableHuman::OnUpdate() {
    // Measures the straight line, height included, not the remaining path. With a reach of 1.5, a
    // distance of 1.4 arrives and exactly 1.5 does not.
    if (_isMoving && glm::distance(GetTransform().Position(), _targetPosition) < _targetReachDistance)
        OnArrived();
}

// Aims the agent at its own position to end the walk. Clearing _isMoving keeps OnUpdate from
// reporting the same arrival again, so overrides should call this base version.
void WalkableHuman::OnArrived() {
    if (_ai)
        _ai->SetDestination(GetTransform().Position());
    _currentDestination.Reset();
    _isMoving = false;
}

void WalkableHuman::SetSpeed(float speed) {
    BasicHuman::SetSpeed(speed);
    if (_ai)
        _ai->SetSpeed(speed);
}

void WalkableHuman::Stop() {
    _isMoving = false;
    if (_ai) {
        _ai->ClearDestination();
        _ai->SetStopped(true);
    }
    BasicHuman::Stop();
}

// Snaps to the nearest mesh point, or keeps the requested position if there is none. If the agent
// refuses the teleport, the transform is set directly.
void WalkableHuman::Warp(const glm::vec3& position) {
    if (!_ai) {
        GetTransform().SetPosition(position);
        return;
    }
    auto nearest = engine::Navigation::Of(GetWorld())->NearestPoint(position);
    const glm::vec3 at = nearest.value_or(position);
    if (!_ai->Teleport(at))
        GetTransform().SetPosition(at);
    // Without this the agent could walk on from the new place towards its old destination.
    _ai->ClearDestination();
    _ai->SetSlowWhenNotFacing(true);
}

void WalkableHuman::OnSpawned() {
    _isTrapped = false;
    _currentDestination.Reset();
    _isMoving = false;
}

// Leaves the speed at 0 and the agent disabled. OnEnable switches the agent on again, but the next
// life has to set its own speed.
void WalkableHuman::Despawn() {
    SetSpeed(0.0f);
    Stop();
    if (_ai)
        _ai->SetEnabled(false);
    BasicHuman::Despawn();
}

// Having no main controller and having no shop object for the id both end in the warning below,
// with nothing added.
void WalkableHuman::AddToBusiness(const std::string& shopId) {
    if (shopId.empty()) {
        core::Log::Warning("Can't add to business: shop ID is null!");
        return;
    }
    MainController* main = Main();
    auto data = main ? main->FindBusinessData(shopId) : MainController::BusinessData{};
    if (BusinessMono* shop = data._mono.Get())
        shop->AddCustomer(GetObject());
    else
        core::Log::Warning("Can't add to business: data not found: {}, customer: {}", shopId,
                           GetObject().Name());
}

void WalkableHuman::RemoveFromBusiness(const std::string& shopId) {
    if (shopId.empty()) {
        core::Log::Warning("Can't remove from business: shop ID is null!");
        return;
    }
    MainController* main = Main();
    auto data = main ? main->FindBusinessData(shopId) : MainController::BusinessData{};
    if (BusinessMono* shop = data._mono.Get())
        shop->RemoveCustomer(GetObject());
    else
        core::Log::Warning("Can't remove from business: data not found: {}, customer: {}", shopId,
                           GetObject().Name());
}

} // namespace city
