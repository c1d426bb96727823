/*
 * Builds the scene, prefabs and saved progress that the people tests run on. The layout is
 * assembled as XML fragments that refer to prefabs and components by name, so SetUp registers the
 * types and adds the prefab texts before StartStreet starts the city. StartStreet passes its
 * starting progress on through a save. CustomerInShop then works on the running city and steps
 * frames until a new shopper has walked in, so it must come after StartStreet.
 */
#include "people_fixture.h"

#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "state/business.h"
#include "state/tutorial.h"

namespace city_test {
namespace {

/// A shop's people: the volumes that tell who is inside or in front of it, and the points to walk to.
std::string ShopPeople(const std::string& id, float x) {
    // The shop's x goes in as text, for example 20 becomes "20.000000 0 0", and the children below
    // are placed relative to it. Along z the shop volume covers 0.95 ± 2.45, or -1.5 to 3.4, and
    // the pre-zone covers 6.4 ± 3, or 3.4 to 9.4. They meet at 3.4 without overlapping, and the
    // front points at 5.4 and 5.8 lie in the pre-zone.
    const std::string at = std::to_string(x);
    return R"(
    <object name=")" +
           id + R"(_people" at=")" + at + R"( 0 0">
      <object name="ShopVolume" at="0 2 0.95"><BoxCollider size="14 4 4.9" trigger="1"/><ShopTrigger businessID=")" +
           id + R"("/></object>
      <object name="PreZoneVolume" at="0 2 6.4"><BoxCollider size="14 4 6" trigger="1"/><ShopTrigger businessID=")" +
           id + R"(" isPreZone="1"/></object>
      <object name="Walk1" at="-2 0 -2.2"><Waypoint id=")" +
           id + R"("/></object>
      <object name="Walk2" at="2 0 -2.2"><Waypoint id=")" +
           id + R"("/></object>
      <object name="Front1" at="-2 0 5.4"><Waypoint id=")" +
           id + R"(" isPreZone="1"/></object>
      <object name="Front2" at="2 0 5.8"><Waypoint id=")" +
           id + R"(" isPreZone="1"/></object>
      <object name="Quest1" at="-6 0 5"><Waypoint id=")" +
           id + R"(" isQuestman="1"/></object>
    </object>)";
}

} // namespace

// Names such as "customer", "look" and "label" must match the prefab texts that SetUp adds, and
// SkillWindow's tag must match the name FakeSkillWindow is registered under.
City::Layout People::SceneLayout() const {
    Layout layout;
    layout.tables = "city/fixtures/people_data.xml";
    layout.effects = R"(customerHit="label" criticalCustomerHit="label"
                       bossHit="label" criticalBossHit="label" fontainHit="label")";
    layout.sounds = "boing,chpok,rustle,click,scream,achievment,questman_blow";
    layout.soundSources = 1;
    layout.mainMore = R"(    <object name="People">
      <WaypointController/>
      <HumanoidSpawnerManager holder="Crowd" customerTemplate="customer" neutralModels="look"
                              neutralDiamondModels="look" questmanTemplate="questman" questmanModel="look"
                              managerTimer="timer"/>
      <BossController bossTemplate="boss" neutralModels="look"/>
      <QuestmanController/>
      <object name="Crowd"/>
      <object name="Holder"/>
      <object name="SkillWindow" active="0"><FakeSkillWindow/></object>
    </object>
)";
    layout.camera = R"( at="0 23 26" rotation="27 180 0")";
    // The floor's top is at y 0 (-0.5 plus half of 1), and it spans x from -60 to 20 and z from
    // -3.5 to 10.5. Points and spawners have to stay within that area to be walkable.
    layout.street = R"(  <object name="Floor" at="-20 -0.5 3.5"><NavGround size="80 1 14"/></object>
  <object name="Street1" at="20 0 8"><Waypoint id="*"/></object>
  <object name="Street2" at="-50 0 8"><Waypoint id="*"/></object>
  <object name="SpawnA" at="18 0 8"><HumanoidSpawner/></object>
  <object name="SpawnB" at="-55 0 8"><HumanoidSpawner/></object>
)";
    layout.managers =
        R"(    <object name="ManagerA1" at="5 0 1"><ManagerHuman businessID="shop_a" model="Look"/><object name="Look"><HumanAnimation/></object></object>
    <object name="ManagerA2" at="-5 0 1"><ManagerHuman businessID="shop_a" model="Look"/><object name="Look"><HumanAnimation/></object></object>
    <object name="ManagerB1" at="-15 0 1"><ManagerHuman businessID="shop_b" model="Look"/><object name="Look"><HumanAnimation/></object></object>
)";
    layout.props = 1;
    layout.shopMore = ShopPeople;
    return layout;
}

// The base SetUp comes first because the lines after it already use the world.
void People::SetUp() {
    City::SetUp();
    engine::RegisterPhysicsComponents(world->Registry());
    engine::RegisterNavigationComponents(world->Registry());
    world->Registry().Add<FakeSkillWindow>("FakeSkillWindow");
    const char* figure = R"(<prefab><object name="{name}" layer="People">
      <NavAgent speed="3.5" acceleration="20" radius="0.4"/>
      <CapsuleCollider radius="0.5" height="3" centre="0 1.5 0"/>
      <{component}/>
      <object name="Emoji" at="0 5 0"><EmojiController bubble="Bubble"/><object name="Bubble" active="0"><Billboard/></object></object>
    </object></prefab>)";
    // Fills a copy of the template, so make("Boss", "BossHuman") gives an object named Boss that
    // carries a BossHuman component. The counts 6 and 11 are the lengths of "{name}" and
    // "{component}", so renaming a placeholder means changing its count too.
    auto make = [&](const std::string& name, const std::string& component) {
        std::string prefab = figure;
        prefab.replace(prefab.find("{name}"), 6, name);
        prefab.replace(prefab.find("{component}"), 11, component);
        return prefab;
    };
    world->AddContentText("prefabs/customer.xml", make("Customer", "CustomerHuman"));
    world->AddContentText("prefabs/questman.xml", make("Questman", "QuestmanHuman"));
    world->AddContentText("prefabs/boss.xml", make("Boss", "BossHuman"));
    world->AddContentText("prefabs/look.xml",
                          "<prefab><object name=\"Look\"><HumanAnimation/></object></prefab>");
    world->AddContentText("prefabs/timer.xml", R"(<prefab><object name="Timer"><HumanManagerTimer/>
      <object name="Label"><WorldText/></object></object></prefab>)");
    world->AddContentText("prefabs/label.xml", R"(<prefab><object name="Label"><CustomerInfoHit/>
      <object name="Text"><WorldText/></object></object></prefab>)");
}

// Progress is made on a temporary adventure, saved, and the adventure dropped before the city
// starts. Save has to come before reset, or the levels and finished tasks would be lost with the
// object.
void People::StartStreet(bool crowd) {
    adventure = std::make_unique<Adventure>();
    adventure->LoadOrNewGame();
    adventure->GetBusiness("shop_a")->AddLevel(10);
    adventure->GetBusiness("shop_b")->AddLevel(1);
    for (const char* task : {"tutor_8.03", "tutor_8.9", "tutor_investor"})
        adventure->GetTutorial().SetTaskCompleted(task);
    // Without this step the street stays empty until a test places somebody, which tests that
    // count shoppers rely on.
    if (crowd)
        adventure->GetTutorial().SetTaskCompleted("tutor_9.1");
    adventure->Save();
    adventure.reset();
    StartCity();
    RunFor(0.2);
}

city::CustomerHuman& People::CustomerInShop(const std::string& shop, bool diamond) {
    // The size is taken first because a spawn call may place nobody, and back() would then return
    // an older figure or read an empty list.
    const auto before = Spawner().Customers().size();
    if (diamond)
        Spawner().SpawnDiamondHumanForShop(shop);
    else
        Spawner().SpawnRandomCustomerNearShop(shop);
    if (Spawner().Customers().size() != before + 1)
        throw std::runtime_error("no shopper was placed for " + shop);
    city::CustomerHuman& customer = *Spawner().Customers().back().Get();
    // Marked as a tutorial shopper, it waits inside until it is tapped rather than wandering on.
    customer.SetTutorialIndex(0);
    // Gives up after 350 frames, so a shopper that cannot get there fails the test instead of
    // hanging it. The loop ends the same way in both cases, hence the second look at the shop
    // afterwards. Failure is thrown because a googletest ASSERT cannot be used in a function that
    // returns a value.
    for (int i = 0; i < 35 * 10 && customer.CurrentShopID() != shop; ++i)
        Frame();
    if (customer.CurrentShopID() != shop)
        throw std::runtime_error("the shopper never reached " + shop);
    return customer;
}

} // namespace city_test
