#pragma once

#include "city/scene_load.h"
#include "engine/scene/fields.h"
#include "engine/scene/singleton.h"

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <vector>

class Quest;

namespace city {

class BasicHuman;
class CustomerHuman;
class QuestmanHuman;
class WaypointController;

/// Marks a place of a location scene where new shoppers come into the street.
class HumanoidSpawner final : public engine::Component {};

/// The crowd of the loaded location: fills the street when it arrives, keeps adding shoppers up to a cap,
/// makes every fiftieth a diamond customer, sends shoppers to a shop on demand, places the tutorial's
/// shoppers and the quest givers, and counts who is inside each shop.
class HumanoidSpawnerManager final : public engine::Singleton<HumanoidSpawnerManager>,
                                     public SceneLoadListener,
                                     public DataCollector,
                                     public PrefabsDespawnable {
public:
    static constexpr int CUSTOMERS_AMOUNT_MAX = 100;
    static constexpr int CUSTOMERS_COUNT_ON_START = 30;
    static constexpr int kDiamondEvery = 50;
    static constexpr double kSpawnDelayMs = 1000;
    static constexpr float kTutorialReach = 1.5f;

    void Describe(engine::Fields& fields) override;

    void CollectData() override;
    void OnLoadScene(const std::string& scene) override;
    void OnBeforeUnloadScene() override;
    void OnUnloadScene() override {}

    void SpawnRandomCustomer();
    void SpawnRandomCustomerNearShop(const std::string& shopID);
    void SpawnDiamondHumanForShop(const std::string& shopID);
    void SpawnForTutor9();
    void SpawnForTutor11();
    void SpawnQuestManForQuest(Quest& quest);
    void RemoveHuman(BasicHuman& human);

    void SetCustomerInShop(const std::string& id);
    void SetCutomerOutShop(const std::string& id);
    int GetCustomerCountIn(const std::string& id) const;
    /// Shoppers who have entered the shop since the location loaded.
    int VisitsTo(const std::string& id) const;
    void RunOffCustomers(const std::string& shopID);
    glm::vec3 GetRandomSpawnPoint() const;
    engine::Object* CreateManagerTimer();

    int GetActiveCustomerCount() const { return static_cast<int>(_customers.size()); }
    int MaxCountCustomers() const { return _maxCountCustomers; }
    int TotalCustomersCount() const { return totalCustomersCount; }
    const std::vector<engine::Ref<CustomerHuman>>& Customers() const { return _customers; }
    bool IsSpawnedForTutor9() const { return IsSpawnedForTutor9_; }
    bool IsSpawnedForTutor11() const { return IsSpawnedForTutor11_; }
    void SetExistsCustomersSpeed(float speed);
    /// The spawn rate is kept for the developer panel and read by nobody; `seconds` is how long it was meant
    /// to hold.
    void SetSpawnRateFor(double rate, double seconds);
    void ResetSpawnRate() { spawnRate = kDefaultSpawnRate; }
    double SpawnRate() const { return spawnRate; }
    /// A wave of running shoppers into every activated shop of the location, more the longer the player was
    /// away (one more per whole hour of `spanSeconds`, five at most), while the crowd's own spawning rests.
    void GenerateCustomersNearShops(double spanSeconds);

private:
    void Wake() override;
    void Step() override;
    engine::Routine FillAtLoad();
    engine::Routine WaveNearShops(double spanSeconds);
    void ComputeCap();
    bool TutorialDone() const;
    CustomerHuman* Place(const glm::vec3& position, bool diamond);
    const std::vector<engine::Prefab>* ModelsFor(const std::string& location, bool diamond) const;

    engine::Ref<engine::Object> holder;
    engine::Prefab customerTemplate;
    std::vector<engine::Prefab> neutralModels, neutralDiamondModels;
    std::vector<engine::Prefab> traderModels, traderDiamondModels;
    std::vector<engine::Prefab> apocalypseModels, apocalypseDiamondModels;
    engine::Prefab questmanTemplate;
    engine::Prefab questmanModel;
    engine::Prefab managerTimer;

    engine::Ref<engine::Object> _diamondTutorSpawnPoint;
    std::vector<engine::Ref<engine::Object>> _tutorSpawnPoints;
    std::vector<engine::Ref<HumanoidSpawner>> _spawnPoints;
    std::map<std::string, int> _customersInShops;
    std::map<std::string, int> visits;
    std::vector<engine::Ref<CustomerHuman>> _customers;
    int totalCustomersCount = 0;
    double nextSpawnTime = 0;
    bool IsSpawnedForTutor11_ = false;
    bool IsSpawnedForTutor9_ = false;
    int _maxCountCustomers = 15;
    bool _spawningForShops = false;
    static constexpr double kDefaultSpawnRate = 2500;
    double spawnRate = kDefaultSpawnRate;
};

} // namespace city
