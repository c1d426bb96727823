#pragma once

#include "city/scene_load.h"
#include "engine/scene/fields.h"
#include "engine/scene/singleton.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace city {

/// A place of a location scene where a gift may land, with the shop it belongs to.
class GiftSpawnPoint final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("shopID", shopID); }
    const std::string& GetShopID() const { return shopID; }

private:
    std::string shopID;
};

/// Drops the one gift of the street from the sky now and then; tapped within its time it pays the tap
/// income fourteen times over a few seconds and then a handful of diamonds.
class GiftSpawnerManager final : public engine::Singleton<GiftSpawnerManager>,
                                 public SceneLoadListener,
                                 public DataCollector {
public:
    static constexpr double existsTime = 30.0;
    static constexpr double kLookAgainSeconds = 5.0;
    static constexpr float kDropHeight = 25.0f;
    static constexpr float kFallSeconds = 1.5f;
    static constexpr int kTicks = 15;
    static constexpr double kTickSeconds = 0.25;

    void Describe(engine::Fields& fields) override { fields("gift", gift); }

    void CollectData() override;
    void OnLoadScene(const std::string& scene) override;
    void OnBeforeUnloadScene() override;
    void OnUnloadScene() override {}

    void Found(engine::Transform& hit);
    void SpawnGiftAtRandomPoint();
    void SpawnGiftForShop(const std::string& shopId);
    void SpawnGift(GiftSpawnPoint& point);
    void ResetSpawner(bool wasClicked);

    engine::Object* Gift() const { return gift.Get(); }
    double Left() const { return left; }
    /// Payouts still paying, for checks that a tapped gift pays out in full.
    int PayoutsRunning() const { return payouts; }

private:
    void Step() override;
    void Spawn(const std::vector<GiftSpawnPoint*>& candidates);
    engine::Routine AddGiftMoney(double value, glm::vec3 where, std::string currency);

    engine::Ref<engine::Object> gift;
    std::vector<engine::Ref<GiftSpawnPoint>> _points;
    double left = 5;
    double exists = 0;
    int payouts = 0;
};

/// A floating diamond in the city: rises and turns, and shrinks away when tapped.
class DiamondMono final : public engine::Component {
public:
    void Tap();
    void Spawned();
    void AddReward() {}
    bool Touched() const { return touched; }

private:
    void Step() override;
    engine::Routine DelayAndDestroy();
    engine::Routine DeactivateWait();
    void ShrinkAway(float seconds);

    bool touched = false;
};

} // namespace city
