/*
 * Connects the string names used in scene files with the C++ component types, in one function that
 * fills the world's registry after defining two layers.
 */
#include "city/people/register_people.h"

#include "city/boss/boss_controller.h"
#include "city/boss/boss_human.h"
#include "city/people/basic_human.h"
#include "city/people/customer_human.h"
#include "city/people/customer_info_hit.h"
#include "city/people/humanoid_spawner.h"
#include "city/people/manager_human.h"
#include "city/people/questman.h"
#include "city/people/walkable_human.h"
#include "city/street/cars.h"
#include "city/street/gifts.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace city {

// Needs to run before a scene that uses these names is read. A new component type for figures,
// cars or gifts needs its own line here.
void RegisterPeopleComponents(engine::World& world) {
    world.DefineLayer("Clickable");
    world.DefineLayer("People");
    auto& registry = world.Registry();
    // Each string repeats its class name but is a separate literal, so renaming a class does not
    // rename it for scenes. Changing a string breaks the scene files that contain the old one.
    registry.Add<HumanAnimation>("HumanAnimation");
    registry.Add<EmojiController>("EmojiController");
    registry.Add<ShopTrigger>("ShopTrigger");
    registry.Add<CustomerTrigger>("CustomerTrigger");
    registry.Add<ColliderSizeControllerCharacters>("ColliderSizeControllerCharacters");
    registry.Add<Waypoint>("Waypoint");
    registry.Add<WaypointController>("WaypointController");
    registry.Add<CheckWaypathTool>("CheckWaypathTool");
    registry.Add<RandomIdleAnimation>("RandomIdleAnimation");
    registry.Add<CustomerHuman>("CustomerHuman");
    registry.Add<CustomerInfoHit>("CustomerInfoHit");
    registry.Add<HumanoidSpawner>("HumanoidSpawner");
    registry.Add<HumanoidSpawnerManager>("HumanoidSpawnerManager");
    registry.Add<ManagerHuman>("ManagerHuman");
    registry.Add<HumanManagerTimer>("HumanManagerTimer");
    registry.Add<BossController>("BossController");
    registry.Add<BossHuman>("BossHuman");
    registry.Add<CarWaypoint>("CarWaypoint");
    registry.Add<CarController>("CarController");
    registry.Add<GiftSpawnPoint>("GiftSpawnPoint");
    registry.Add<GiftSpawnerManager>("GiftSpawnerManager");
    registry.Add<DiamondMono>("DiamondMono");
    // The giver, its controller and its burst effect are separate components, so scenes and
    // prefabs can place them on different objects.
    registry.Add<QuestmanHuman>("QuestmanHuman");
    registry.Add<QuestmanController>("QuestmanController");
    registry.Add<QuestmanBlowEffectMono>("QuestmanBlowEffectMono");
}

} // namespace city
