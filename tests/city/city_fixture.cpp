/*
 * Sets up and takes down a small city for tests, from scenes generated as text and from fixture
 * tables. SetUp installs the global services (tables, clock, preferences, log hook, host) and
 * registers components and content, but loads no scene. StartCity then creates the adventure and
 * the loader, and runs frames until the location is ready. After that, time moves only when a test
 * asks for frames, through a manual clock. TearDown undoes the installed globals, so a following
 * test does not reach objects of this one.
 */
#include "city_fixture.h"

#include "core/log.h"
#include "core/random.h"
#include "core/safe_file.h"
#include "engine/motion/motion.h"
#include "engine/motion/tween.h"
#include "engine/render/graphics.h"
#include "engine/widgets/widget_registry.h"
#include "platform/preferences.h"
#include "state/game_data.h"
#include "state/statistics.h"
#include "tables/data_tables.h"
#include "tables/local_tables.h"

#include <cmath>
#include <filesystem>

namespace city_test {
namespace {

// Layout pieces are pasted in unescaped: effects must be attribute text for the particle manager,
// sounds an attribute value, and mainMore whole elements. The paths beginning with /Main refer to
// objects further down in the same text, so renaming one means changing both places.
std::string MainScene(const City::Layout& layout) {
    std::string sources;
    // A count of 4 gives the objects S0 to S3 as children of Sounds.
    for (int i = 0; i < layout.soundSources; ++i)
        sources += "      <object name=\"S" + std::to_string(i) + "\"><AudioSource/></object>\n";
    return R"(<scene>
  <object name="Main">
    <CameraController/>
    <MainController buyBusinessPanel="Panel" camSpare="Spare" lockMessageHolder="Lock"/>
    <UpgradesManager/>
    <object name="Spare"><Camera/></object>
    <object name="Panel"><FakeBuyPanel/></object>
    <object name="Lock"><FakeLockPanel/></object>
    <object name="Swipe"><SwipeController/></object>
    <object name="Effects">
      <ParticleManager diamondIcon="icon" energyIcon="icon" dollarsIcon="icon" coinsIcon="icon"
                       dustCircle="dust" diamondAnimatable="/Main/Diamonds" manaAnimatable="/Main/Mana"
                       mainMoneyLabel="/Main/Money" )" +
           layout.effects + R"(/>
      <FountainsTemplates currencies="usd" fontains="fountain" fontainsX3="fountain" bossHits="fountain"
                          oneShots="fountain"/>
    </object>
    <object name="Diamonds"><FakeCounter/></object>
    <object name="Mana"><FakeCounter/></object>
    <object name="Money"><FakeCounter/></object>
    <object name="Sounds">
      <SoundPlayController sounds=")" +
           layout.sounds + "\"/>\n" + sources + "    </object>\n" + layout.mainMore + "  </object>\n</scene>";
}

/// A shop at x along the street: its first prop shown, the others waiting for upgrades, and a camera spot.
std::string Shop(const std::string& id, float x, int props) {
    // P0 is written even when props is 0 or 1. With props at 3 the list becomes P0,P1,P2, and the
    // objects follow in the same order.
    std::string list = "P0";
    std::string objects = "      <object name=\"P0\"><MeshRenderer/></object>\n";
    for (int i = 1; i < props; ++i) {
        const std::string name = "P" + std::to_string(i);
        list += "," + name;
        objects +=
            "      <object name=\"" + name + "\" active=\"0\"><MeshRenderer/><UpgradeObject/></object>\n";
    }
    return "<object name=\"" + id + "\" at=\"" + std::to_string(x) + " 0 0\"><BusinessMono id=\"" + id +
           "\" upgradeList=\"" + list + "\"/>\n" + objects +
           R"(      <object name="Spot" at="0 20 30"><VirtualCamera priority="1"/><CameraSpot CameId=")" +
           id + "\"/></object>\n    </object>";
}

std::string LocationScene(const City::Layout& layout) {
    std::string shops;
    // The shops stand 20 units apart along negative x. The shopMore function may be left empty,
    // and calling an empty std::function would throw, so it is tested first.
    for (const auto& [id, x] : {std::pair{"shop_a", 0.0f}, {"shop_b", -20.0f}, {"shop_c", -40.0f}})
        shops += Shop(id, x, layout.props) + (layout.shopMore ? layout.shopMore(id, x) : "");
    return R"(<scene>
  <object name="Main Camera" tag="MainCamera")" +
           layout.camera + R"(><Camera/><CameraBrain blendTime="1"/><CameraBrainEvents/></object>
)" + layout.street +
           R"(  <object name="Managers">
    <BusinessManagerController/>
)" + layout.managers +
           "  </object>\n  " + shops + "\n</scene>";
}

} // namespace

void City::SetUp() {
    // SceneLayout is asked here for the table path and again below for the scenes, so an override
    // has to give the same answer both times.
    const std::string tables = SceneLayout().tables;
    data::init_from_text(Fixture(tables), tables);
    local::init_from_text(Fixture("state/fixtures/playthrough_local.xml"), "playthrough_local.xml");
    Common::PostInitData();
    Statistics::Reset();
    Statistics::Init();
    engine::Tweens::Clear();
    // A fixed seed makes random choices repeat from run to run.
    core::Random::Seed(7);
    clock = std::make_shared<core::ManualClock>(kStartMs);
    core::Clock::Install(clock);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The suite and test names give each test its own folder. Clearing it first removes saves left
    // by a run that ended before TearDown.
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("marrowby_city_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    folder = dir.string();
    Adventure::SetDataFolder(folder);
    GameData::version = 1;
    platform::Preferences::Install(std::make_shared<platform::Preferences>(folder + "/preferences.json"));
    // Only errors and exceptions are kept, for CountLogged to search. The hook captures this
    // fixture, so it has to be removed before the fixture is gone.
    hook_ = core::Log::AddHook([this](core::LogLevel level, std::string_view text, std::string_view) {
        if (level == core::LogLevel::Error || level == core::LogLevel::Exception)
            errors.emplace_back(text);
    });
    city::CityHost::Install(&host);

    world = std::make_unique<engine::World>();
    motion_ = engine::AttachMotion(*world);
    engine::RegisterRenderComponents(world->Registry());
    engine::RegisterWidgets(world->Registry());
    city::RegisterCityComponents(*world);
    // The generated scenes use these names as tags, so the fakes must be registered before
    // StartCity loads the scenes.
    world->Registry().Add<FakeBuyPanel>("FakeBuyPanel");
    world->Registry().Add<FakeLockPanel>("FakeLockPanel");
    world->Registry().Add<FakeCounter>("FakeCounter");
    world->Registry().Add<FakeCrew>("FakeCrew");
    const Layout layout = SceneLayout();
    world->AddContentText("scenes/Main.xml", MainScene(layout));
    world->AddContentText("scenes/Level_MegaMall.xml", LocationScene(layout));
    world->AddContentText("prefabs/icon.xml", "<prefab><object name=\"Icon\"/></prefab>");
    world->AddContentText("prefabs/dust.xml",
                          "<prefab><object name=\"Dust\"><DustEffect/></object></prefab>");
    world->AddContentText("prefabs/fountain.xml",
                          "<prefab><object name=\"Fountain\"><MoneyFountainMono/></object></prefab>");
}

// A missing file throws, which makes the running test fail with the path in the message instead of
// going on with empty tables.
std::string City::Fixture(const std::string& path) {
    auto text = core::ReadFile(std::string(MARROWBY_TEST_DIR) + "/" + path);
    if (!text)
        throw std::runtime_error("missing fixture " + path);
    return *text;
}

void City::TearDown() {
    // The world goes first, while the adventure, loader and host that its components can reach
    // still exist.
    world.reset();
    loader.reset();
    // Statistics was given a raw pointer, which is cleared before the adventure it points to is
    // destroyed.
    Statistics::SetAdventure(nullptr);
    adventure.reset();
    motion_ = {};
    engine::Tweens::Clear();
    city::CityHost::Install(nullptr);
    core::Log::RemoveHook(hook_);
    platform::Preferences::Install(nullptr);
    core::Clock::Install(nullptr);
    Statistics::Reset();
    std::filesystem::remove_all(folder);
}

void City::StartCity() {
    adventure = std::make_unique<Adventure>();
    adventure->LoadOrNewGame();
    // The host and the statistics receive the adventure, and the host the loader, before the main
    // scene loads, because its controllers may ask for them as soon as they start.
    host.adventure = adventure.get();
    Statistics::SetAdventure(adventure.get());
    loader = std::make_unique<city::LocationLoader>(*world, *adventure);
    host.loader = loader.get();
    world->LoadScene("Main", engine::LoadMode::Single);
    // Loading gets at most four frames; a location that is not ready by then fails the assertion
    // below instead of hanging the test.
    for (int i = 0; i < 4 && loader->GetState() != city::LocationLoader::State::Ready; ++i)
        Frame();
    ASSERT_EQ(loader->GetState(), city::LocationLoader::State::Ready);
    Frame();
}

void City::Frame(int64_t ms) {
    // The clock moves before the world runs, so components see the new time within this frame.
    clock->Advance(ms);
    world->Frame();
}

void City::RunFor(double seconds) {
    // The duration is rounded to whole frames. 1000 / 35 is integer division and gives 28 ms, so
    // 2.2 seconds become 79 frames, or 2212 ms.
    const auto frames = std::lround(seconds * 1000.0 / kFrameMs);
    for (long i = 0; i < frames; ++i)
        Frame();
}

engine::Object& City::Find(const std::string& path) const {
    // Inactive objects are included because the props waiting for upgrades start switched off.
    engine::Object* object = world->FindObject(path, engine::Include::Inactive);
    if (!object)
        throw std::runtime_error("no object " + path);
    return *object;
}

// Counts the messages logged since SetUp that contain the part; a message holding it twice still
// counts once.
int City::CountLogged(const std::string& part) const {
    int n = 0;
    for (const auto& e : errors)
        n += e.find(part) != std::string::npos ? 1 : 0;
    return n;
}

} // namespace city_test
