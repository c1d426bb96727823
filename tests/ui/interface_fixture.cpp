/*
 * Builds the surroundings of an interface test: data tables, a new game in a temporary folder, a
 * fake host and an engine world with the widgets registered. The constructor prepares all of this
 * but loads no scene; a test calls LoadScene next, and only then do Find and Tap have something to
 * work on. Much of the state is static, so it is reset at the start or the end of each test to
 * keep tests apart.
 */
#include "interface_fixture.h"

#include "core/safe_file.h"
#include "engine/input/input.h"
#include "engine/motion/motion.h"
#include "engine/motion/tween.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/widget_registry.h"
#include "state/statistics.h"
#include "tables/data_tables.h"
#include "tables/local_tables.h"
#include "ui/register_components.h"
#include "ui/widgets/back_key.h"
#include "ui/windows/window_manager.h"

#include <algorithm>
#include <filesystem>

namespace ui::testing {
namespace {

// Throws with the path when the file cannot be read, so that a test does not go on with empty
// tables.
std::string Fixture(const std::string& path) {
    auto text = core::ReadFile(std::string(MARROWBY_TEST_DIR) + "/" + path);
    if (!text)
        throw std::runtime_error("missing fixture " + path);
    return *text;
}

} // namespace

// Skips the flight: notes the target's name and calls arrived before returning. An empty callback
// is allowed.
void FakeHost::FlyQuestCube(const engine::Object& to, std::function<void()> arrived) {
    cubes.push_back(to.Name());
    if (arrived)
        arrived();
}

InterfaceTest::InterfaceTest() {
    // Both tables have to be loaded before PostInitData and before the game is created.
    data::init_from_text(Fixture("ui/fixtures/ui_data.xml"), "ui_data.xml");
    local::init_from_text(Fixture("ui/fixtures/ui_local.xml"), "ui_local.xml");
    Common::PostInitData();
    Statistics::Reset();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder carries the suite and test name, so tests running side by side do not share
    // saves. It is emptied first, because LoadOrNewGame would pick up a save left by a run that
    // broke off.
    folder = (std::filesystem::temp_directory_path() /
              (std::string("marrowby_ui_") + info->test_suite_name() + "_" + info->name()))
                 .string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Adventure::SetDataFolder(folder);
    adventure = std::make_unique<Adventure>();
    adventure->LoadOrNewGame();
    adventure->SetCurrentLocation("neutral");
    adventure->OnLoadLocation();
    adventure->Update();
    host.adventure = adventure.get();
    InstallHost(&host);
    UIManager::ResetForTests();
    KeyButtonActivation::ResetForTests();
    engine::Input::Reset();
    // Component types must be registered before a scene that names them is loaded.
    engine::RegisterWidgets(world->Registry());
    RegisterComponents(world->Registry());
    motion = engine::AttachMotion(*world);
}

InterfaceTest::~InterfaceTest() {
    // The order matters: motion goes before the world it is attached to, and the world before the
    // host and the game, which its components may still use while they are destroyed.
    motion.Reset();
    world.reset();
    engine::Tweens::Clear();
    InstallHost(nullptr);
    adventure.reset();
    Statistics::Reset();
    std::filesystem::remove_all(folder);
}

engine::Object* InterfaceTest::LoadScene(const std::string& name, const std::string& text) {
    world->AddContentText("scenes/" + name + ".xml", text);
    world->LoadScene(name);
    // The scene may not be there right after LoadScene, so up to ten frames are given for a canvas
    // to appear. The frame after SetScreenSize lets the layout use the new size.
    for (int i = 0; i < 10 && !world->FindComponent<engine::Canvas>(); ++i)
        Frame();
    if (auto* canvas = world->FindComponent<engine::Canvas>())
        canvas->SetScreenSize({1125, 2250});
    Frame();
    return world->FindObject("Canvas");
}

engine::Object& InterfaceTest::Find(const std::string& name) {
    // Inactive objects are included, so that closed windows and hidden buttons can be found.
    engine::Object* object = world->FindObject(name, engine::Include::Inactive);
    if (!object)
        throw std::runtime_error("no object " + name);
    return *object;
}

void InterfaceTest::Tap(const std::string& name) {
    auto* canvas = world->FindComponent<engine::Canvas>();
    // Presses the centre of the object's rectangle through the canvas instead of calling the
    // button, so the usual pointer handling decides what reacts. A scene with a canvas must be
    // loaded, as the pointer is not checked.
    const glm::vec2 at = canvas->ScreenRect(Find(name)).Centre();
    canvas->PointerDown(at);
    canvas->PointerUp(at);
    Frame();
}

int InterfaceTest::Count(const std::vector<std::string>& list, const std::string& item) const {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

} // namespace ui::testing
