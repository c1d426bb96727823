#pragma once

#include "services/debug/errors_window.h"

namespace engine {
class World;
}

namespace services {

/// The developer panel's way to the city's boss and customer spawner in the running game.
class CityFigures final : public DebugCity {
public:
    static constexpr const char* kSpawnerTag = "CustomerSpawnManager";

    explicit CityFigures(engine::World& world) : world_(world) {}

    void SpawnBoss(const std::string& id) override;
    void KillBoss() override;
    bool AttractBossToShop(const std::string& shopId) override;
    void SpawnDiamondHumanForShop(const std::string& shopId) override;
    void SpawnRandomCustomerNearShop(const std::string& shopId) override;
    void SpawnRandomCustomer() override;

private:
    engine::World& world_;
};

} // namespace services
