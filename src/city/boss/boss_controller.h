#pragma once

#include "city/scene_load.h"
#include "engine/scene/fields.h"
#include "engine/scene/singleton.h"
#include "state/adventure.h"

#include <memory>
#include <string>
#include <vector>

class Boss;
class Business;

namespace city {

class BossHuman;
class Waypoint;

/// The HUD panel with the boss's health; the interface provides it.
class BossHealthView {
public:
    virtual ~BossHealthView() = default;
    /// `icon` names the panel's sprite, `iconAddition` a second one or nothing.
    virtual void Show(BossHuman& boss, const std::string& icon, const std::string& iconAddition,
                      float healthMax) = 0;
    virtual void Hide() = 0;
    virtual engine::Object* BottomTarget() const = 0;
};

/// The pop-up that shows a defeated boss's reward; the interface provides it.
class BossDefeatedView {
public:
    virtual ~BossDefeatedView() = default;
    virtual void Show(const Adventure::RewardStruct& reward) = 0;
};

/// Puts the location's boss into the city: brings back the undefeated one, or the next once a business that
/// owns it is open; grants the reward when it falls and moves the location on to its next boss.
class BossController final : public engine::Singleton<BossController>,
                             public SceneLoadListener,
                             public PrefabsDespawnable {
public:
    static constexpr int BOSS_COUNT_MAX = 1;
    static constexpr float kRetrySeconds = 3.0f;
    static constexpr const char* kTutorialPoint = "WaypointStationaryTutorial1";

    void Describe(engine::Fields& fields) override;

    static bool IsBossActive();
    BossHuman* BossCurrent() const { return _bossCurrent.Get(); }
    engine::Object* BossViewerBottomPosition() const;

    void TrySpawnBoss();
    void SpawnBoss(std::shared_ptr<Boss> boss, Waypoint* waypoint);
    void SpawnBoss(const std::string& id);
    void KillBoss();
    void DespawnBoss(BossHuman* boss);
    void RemoveBoss(BossHuman* boss);
    /// How many defeats have been completed since the scene started, for checks that a reward came once.
    int DefeatsCompleted() const { return defeats; }

    void OnLoadScene(const std::string& scene) override;
    void OnBeforeUnloadScene() override;
    void OnUnloadScene() override { openedHandler.Clear(); }

private:
    void Wake() override;
    void OnBusinessStartOpening(Business& business);
    void BornToBeBoss(Waypoint* waypoint);
    engine::Object* TakeModel(const std::string& name);
    engine::Routine RetryLater();

    engine::Prefab bossTemplate;
    std::vector<engine::Prefab> neutralModels, fantasyModels, apocalypseModels;
    engine::Ref<BossHuman> _bossCurrent;
    engine::Ref<engine::Object> _holder;
    Adventure* _adventure = nullptr;
    core::Subscriptions openedHandler;
    int defeats = 0;
};

} // namespace city
