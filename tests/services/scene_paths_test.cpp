/*
 * Checks how GameUtils finds scene objects by slash-separated paths, names them in errors and
 * moves a rectangle's pivot, and how ScreenUtils decides whether a tablet banner fits. The path
 * tests share a small scene and a hook that collects log lines of level Error and above, which
 * tells a quiet null from a reported one. The banner test has no fixture and resets the global
 * AndroidBridge itself.
 */
#include "core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/widgets/rect_transform.h"
#include "platform/device.h"
#include "services/android_bridge.h"
#include "services/scene_paths.h"
#include "services/screen_utils.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/// A small scene: Canvas/Window/Panel/Button, and an inactive Hidden beside the window.
class ScenePaths : public ::testing::Test {
protected:
    void SetUp() override {
        hook = core::Log::AddHook([this](core::LogLevel level, std::string_view text, std::string_view) {
            if (level >= core::LogLevel::Error)
                errors.emplace_back(text);
        });
        engine::Scene& scene = world->CreateScene("Test");
        canvas = &scene.CreateObject("Canvas");
        window = &Child(*canvas, "Window");
        panel = &Child(*window, "Panel");
        button = &Child(*panel, "Button");
        Child(*canvas, "Hidden").SetActive(false);
    }
    // The hook captures this, so it must be gone before the fixture is destroyed.
    void TearDown() override { core::Log::RemoveHook(hook); }
    engine::Object& Child(engine::Object& parent, const char* name) {
        engine::Object& child = world->CreateObject(name);
        child.SetParent(&parent);
        return child;
    }

    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    engine::Object* canvas = nullptr;
    engine::Object* window = nullptr;
    engine::Object* panel = nullptr;
    engine::Object* button = nullptr;
    std::vector<std::string> errors;
    int hook = 0;
};

TEST_F(ScenePaths, TargetsAreFoundFromTheFirstNameThatExistsThenAmongChildren) {
    struct Case {
        const char* sig;
        engine::Object* found;
        std::size_t errors;
    };
    // Names are tried from the left until one exists; from there each next name has to be a direct
    // child. Nowhere/Panel/Button skips Nowhere and starts at Panel. Canvas/Panel/Button starts at
    // Canvas, which has no child Panel, and logs one error. Hidden is inactive and is not found;
    // like the empty path it gives null without an error.
    for (const Case& c :
         {Case{"Canvas/Window/Panel/Button", button, 0}, Case{"Nowhere/Window/Panel", panel, 0},
          Case{"Nowhere/Panel/Button", button, 0}, Case{"Window", window, 0},
          Case{"Canvas/Panel/Button", nullptr, 1}, Case{"Hidden", nullptr, 0}, Case{"", nullptr, 0}}) {
        errors.clear();
        EXPECT_EQ(GameUtils::FindTarget(*world, c.sig), c.found) << c.sig;
        EXPECT_EQ(errors.size(), c.errors) << c.sig;
    }
    // Asked again because the later cases cleared errors.
    GameUtils::FindTarget(*world, "Canvas/Panel/Button");
    EXPECT_EQ(errors.back(), "SetupByTask:: part not found: Panel, path: Canvas/Panel/Button");
}

TEST_F(ScenePaths, ErrorsNameTheObjectByItsPathFromTheRoot) {
    GameUtils::PrintError(*button, "no label");
    GameUtils::PrintError(*canvas, "no camera");
    EXPECT_EQ(errors,
              (std::vector<std::string>{"[/Canvas/Window/Panel/Button]: no label", "[/Canvas]: no camera"}));
}

TEST_F(ScenePaths, RepivotingKeepsTheRectangleInPlace) {
    auto& rect = button->AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({200, 100});
    rect.SetAnchoredPosition({10, 20});
    const engine::Rect before = rect.CanvasRect();
    GameUtils::SetPivot(&rect, {0, 1});
    EXPECT_EQ(rect.Pivot(), glm::vec2(0, 1));
    // The pivot moves by (-0.5, 0.5) of the 200 by 100 size, that is (-100, 50), so the position
    // goes from (10, 20) to (-90, 70).
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-90, 70));
    const engine::Rect after = rect.CanvasRect();
    EXPECT_EQ(after.min, before.min);
    EXPECT_EQ(after.max, before.max);
    // A null rectangle has to be accepted.
    GameUtils::SetPivot(nullptr, {0, 0});
}

/// A screen-metrics plug-in that cannot measure.
class BrokenMetrics final : public services::AndroidClass {
public:
    services::AndroidValue CallStatic(const std::string&, const services::AndroidArgs&) override {
        throw services::AndroidError("no metrics");
    }
};

TEST(ScreenUtilsBridge, TabletBannerAsksThePluginAndFallsBackOnTheDiagonal) {
    services::AndroidBridge::Reset();
    services::AndroidBridge::RegisterDeviceClasses();
    const int width = platform::Device::ScreenWidth();
    const float dpi = platform::Device::Dpi();
    ASSERT_GT(dpi, 0);
    EXPECT_EQ(ScreenUtils::GetScreenDpWidth(), static_cast<int>(static_cast<float>(width) * 160.0f / dpi));
    // The banner needs at least 728 dp: 1600 pixels at 320 dpi make 800 and fit, 1440 make 720 and
    // do not.
    EXPECT_EQ(ScreenUtils::CanFitTabletBanner(), ScreenUtils::GetScreenDpWidth() > 727);

    services::AndroidBridge::RegisterClass(ScreenUtils::kPluginClass, std::make_shared<BrokenMetrics>());
    // GetScreenDpWidth passes the plug-in's error on, while CanFitTabletBanner handles it and
    // judges by a diagonal above 7.8 inches.
    EXPECT_THROW(ScreenUtils::GetScreenDpWidth(), services::AndroidError);
    EXPECT_EQ(ScreenUtils::CanFitTabletBanner(),
              ScreenUtils::DiagonalInches(width, platform::Device::ScreenHeight(), dpi) > 7.8);
    services::AndroidBridge::Reset();
}

} // namespace
