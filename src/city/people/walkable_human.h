#pragma once

#include "city/people/basic_human.h"
#include "city/scene_load.h"
#include "engine/scene/singleton.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class NavAgent;
} // namespace engine

namespace city {

class WaypointController;

/// A marker in a location scene where figures walk to: in a shop, in front of it, where a quest giver stands,
/// or out on the street ("*").
class Waypoint final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override {
        fields("id", id)("isPreZone", isPreZone)("isQuestman", isQuestman)("actions", actions);
    }
    const std::string& Id() const { return id; }
    bool IsPreZone() const { return isPreZone; }
    bool IsQuestman() const { return isQuestman; }
    void SetUsed(bool value) { isUsed = value; }
    bool IsUsed() const { return isUsed; }
    /// A random action number from 0 to 8, for points that offer a choice; no figure asks yet.
    int GetAction() const;

private:
    std::string id;
    bool isPreZone = false;
    bool isQuestman = false;
    std::vector<int> actions;
    bool isUsed = false;
};

/// The loaded location's waypoints, sorted by business and kind, with random picks among them.
class WaypointController final : public engine::Singleton<WaypointController>, public DataCollector {
public:
    void CollectData() override;

    Waypoint* GetNextWaypointFor(const std::string& id, bool prezoneWaypoint,
                                 engine::Object* current = nullptr);
    Waypoint* GetRandomOpenedShopWaypoint(bool prezoneWaypoint, engine::Object* current = nullptr);
    Waypoint* GetRandomShopWaypoint(bool prezoneWaypoint, engine::Object* current = nullptr);
    Waypoint* GetShopPrezoneWaypoint(const std::string& shopID, engine::Object* current = nullptr);
    Waypoint* GetQuestWaypoint(const std::string& shopID, engine::Object* current = nullptr);
    /// Every waypoint of the location, for checks that they can all be reached.
    std::vector<Waypoint*> All() const;

private:
    using List = std::vector<engine::Ref<Waypoint>>;
    static Waypoint* Pick(const List& list, engine::Object* current, bool freeOnly);

    std::map<std::string, List> waypoints;
    std::map<std::string, List> prezoneWaypoints;
    std::map<std::string, List> questWaypoints;
    List spawnWaypoints;
};

/// A developer check, run on a loaded location, that every two of its waypoints are joined on the walkable
/// floor; each pair that is not is logged as an error.
class CheckWaypathTool final : public engine::Component {
public:
    /// The number of pairs of waypoints with no walk between them.
    int Check();
};

/// A figure that walks the navigation mesh from waypoint to waypoint and knows when it has arrived.
class WalkableHuman : public BasicHuman {
public:
    static constexpr float defaultSpeed = 3.5f;

    void Go(engine::Object* target);
    void Go(Waypoint* target) { Go(target ? &target->GetObject() : nullptr); }
    void SetTargetReachDistance(float distance) { _targetReachDistance = distance; }
    float TargetReachDistance() const { return _targetReachDistance; }
    void Warp(const glm::vec3& position);
    void Stop() override;
    void SetSpeed(float speed) override;
    void Despawn() override;
    bool IsMoving() const { return _isMoving; }
    engine::Object* CurrentDestination() const { return _currentDestination.Get(); }

    void AddToBusiness(const std::string& shopId);
    void RemoveFromBusiness(const std::string& shopId);

protected:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnSpawned() override;

    virtual void OnArrived();
    virtual void SetAnimationWalk() {}
    virtual void SetAnimationRun() {}
    /// The outcome of a path search; no figure reacts to it.
    virtual void OnPathFound(bool) {}

    WaypointController* Waypoints() const { return WaypointController::Instance(); }
    /// A fresh random reach distance, as every figure gets when it wakes and at each new life.
    void RollReachDistance();

    float _speedOnStart = 0.0f;

private:
    void OnSearchPath();

    engine::Ref<engine::Object> _currentDestination;
    bool _isMoving = false;
    engine::NavAgent* _ai = nullptr;
    glm::vec3 _targetPosition{0.0f};
    float _targetReachDistance = 4.0f;
    core::Subscriptions searchSubscription;
};

} // namespace city
