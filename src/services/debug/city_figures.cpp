/*
 * Passes developer commands on to the running city's boss controller and customer spawner. Both
 * are looked up anew on each command, so nothing is held across scenes, and a command does nothing
 * when its target is absent.
 */
#include "services/debug/city_figures.h"

#include "city/boss/boss_controller.h"
#include "city/boss/boss_human.h"
#include "city/people/humanoid_spawner.h"
#include "core/log.h"
#include "engine/scene/world.h"

namespace services {
namespace {

// The operation is only text for the warning; callers still have to check the result for null.
city::HumanoidSpawnerManager* Spawner(const char* operation) {
    auto* spawner = city::HumanoidSpawnerManager::Instance();
    if (!spawner)
        core::Log::Warning("ErrorsWindow: no customer spawner for {}", operation);
    return spawner;
}

city::BossController* Bosses(const char* operation) {
    auto* bosses = city::BossController::Instance();
    if (!bosses)
        core::Log::Warning("ErrorsWindow: no boss controller for {}", operation);
    return bosses;
}

} // namespace

void CityFigures::SpawnBoss(const std::string& id) {
    if (auto* bosses = Bosses("SpawnBoss"))
        bosses->SpawnBoss(id);
}

void CityFigures::KillBoss() {
    if (auto* bosses = Bosses("KillBoss"))
        bosses->KillBoss();
}

// Logs no warning: false tells the caller that there is no controller or no current boss.
bool CityFigures::AttractBossToShop(const std::string& shopId) {
    auto* bosses = city::BossController::Instance();
    city::BossHuman* boss = bosses ? bosses->BossCurrent() : nullptr;
    if (!boss)
        return false;
    boss->AttrackToShop(shopId);
    return true;
}

void CityFigures::SpawnDiamondHumanForShop(const std::string& shopId) {
    if (auto* spawner = Spawner("SpawnDiamondHuman"))
        spawner->SpawnDiamondHumanForShop(shopId);
}

void CityFigures::SpawnRandomCustomerNearShop(const std::string& shopId) {
    // The warning calls this operation SpawnFiveCustomers, so search the log for that name.
    if (auto* spawner = Spawner("SpawnFiveCustomers"))
        spawner->SpawnRandomCustomerNearShop(shopId);
}

void CityFigures::SpawnRandomCustomer() {
    // The spawner is found by its tag where a scene gives it one, else the city's own.
    engine::Object* tagged = world_.FindWithTag(kSpawnerTag);
    auto* spawner = tagged ? tagged->GetComponent<city::HumanoidSpawnerManager>() : nullptr;
    // Also reached when a tagged object exists but carries no spawner component.
    if (!spawner)
        spawner = Spawner("SpawnRandomCustomer");
    if (spawner)
        spawner->SpawnRandomCustomer();
}

} // namespace services
