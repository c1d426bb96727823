/*
 * Measures the interface's progress bars in a scene built for round numbers. The bars show a value
 * in three ways: by the fill amount of an image, by the width of a stretched picture, and by
 * sliding a full-size picture behind a mask. Each test sets a value and then reads the resulting
 * amount, width or position directly, without running a frame in between. A manual clock and a
 * fresh world for each test keep them apart.
 */
#include "core/clock.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/widget_registry.h"
#include "ui/widgets/progress_bars.h"

#include <gtest/gtest.h>

namespace {

// The sliced fillers are anchored to the left edge with no width of their own, so the width
// measured is what the bar gave them. The picture in "Masked" is as wide as its window, 400, so a
// full shift hides it entirely. "Unmasked" has the same component with no mask above its picture.
constexpr const char* kScene = R"(<scene>
  <object name="Canvas">
    <Canvas/>
    <object name="Plain">
      <RectTransform size="400 40"/>
      <UISliderImage imgFiller="Fill"/>
      <object name="Fill"><RectTransform anchorMin="0 0" anchorMax="1 1" size="0 0"/><Image type="filled"/></object>
    </object>
    <object name="Sliced">
      <RectTransform size="400 40"/>
      <UISliderImageSliced imgFiller="Track/Fill" fillerParent="Track"/>
      <object name="Track">
        <RectTransform anchorMin="0 0" anchorMax="1 1" size="0 0"/>
        <object name="Fill"><RectTransform anchorMin="0 0" anchorMax="0 1" size="0 0"/><Image/></object>
      </object>
    </object>
    <object name="Masked">
      <RectTransform size="400 40"/>
      <UISliderMasked imgActive="Window/Picture"/>
      <object name="Window">
        <RectTransform anchorMin="0 0" anchorMax="1 1" size="0 0"/>
        <Image/>
        <Mask/>
        <object name="Picture"><RectTransform size="400 40"/><Image/></object>
      </object>
    </object>
    <object name="MaskedSliced">
      <RectTransform size="300 40"/>
      <UISliderMasked isSliced="1" imgActive="Window/Picture"/>
      <object name="Window">
        <RectTransform anchorMin="0 0" anchorMax="1 1" size="0 0"/>
        <Mask/>
        <object name="Picture"><RectTransform anchorMin="0 0" anchorMax="0 1" size="0 0"/><Image/></object>
      </object>
    </object>
    <object name="Unmasked">
      <RectTransform size="300 40"/>
      <UISliderMasked imgActive="Picture"/>
      <object name="Picture"><RectTransform size="300 40"/><Image/></object>
    </object>
  </object>
</scene>)";

/// The interface's progress bars in a small scene of their own.
class ProgressBars : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<core::ManualClock>(1'700'000'000'000);
        core::Clock::Install(clock);
        world = std::make_unique<engine::World>();
        engine::RegisterWidgets(world->Registry());
        // The bars aren't part of RegisterWidgets, so they are added by hand, and before the scene
        // that names them is loaded.
        world->Registry().Add<ui::UISliderImage>("UISliderImage");
        world->Registry().Add<ui::UISliderImageSliced>("UISliderImageSliced");
        world->Registry().Add<ui::UISliderMasked>("UISliderMasked");
        world->AddContentText("scenes/Bars.xml", kScene);
        world->LoadScene("Bars", engine::LoadMode::Single);
        // One frame lets the components start before a test sets a value on them.
        Frame();
    }
    void TearDown() override {
        // The world is destroyed while its clock is still installed.
        world.reset();
        core::Clock::Install(nullptr);
    }
    void Frame() {
        clock->Advance(28);
        world->Frame();
    }
    // Both lookups are dereferenced unchecked, so the name must exist in the scene and carry a
    // component of type T.
    template <typename T>
    T& Bar(const std::string& name) {
        return *world->FindObject(name)->GetComponent<T>();
    }
    // Reads the final size rather than the size delta, so it also holds for objects stretched
    // between their parent's edges.
    float Width(const std::string& path) {
        return world->FindObject(path)->GetComponent<engine::RectTransform>()->Size().x;
    }
    // Measured from the anchor, so 0 is the resting place and a negative value lies to the left.
    float X(const std::string& path) {
        return world->FindObject(path)->GetComponent<engine::RectTransform>()->AnchoredPosition().x;
    }

    std::shared_ptr<core::ManualClock> clock;
    std::unique_ptr<engine::World> world;
};

TEST_F(ProgressBars, ValuesAreFractionsOfTheMaximumClampedToTheBar) {
    struct Case {
        float value, max, fill;
    };
    auto& bar = Bar<ui::UISliderImage>("Plain");
    auto* fill = world->FindObject("Plain/Fill")->GetComponent<engine::Image>();
    // 5 of 10 is a plain half. A maximum of 0 gives a full bar instead of a division by zero, -1
    // of 1 is raised to 0, and 30 of 20 would be 1.5 and is cut to 1.
    for (const Case& c : {Case{5, 10, 0.5f}, Case{5, 0, 1}, Case{-1, 1, 0}, Case{30, 20, 1}}) {
        bar.SetValue(c.value, c.max);
        EXPECT_FLOAT_EQ(fill->FillAmount(), c.fill) << c.value << " of " << c.max;
        EXPECT_FLOAT_EQ(bar.Value(), c.fill);
    }
}

TEST_F(ProgressBars, SlicedFillingFollowsItsParentsWidth) {
    auto& bar = Bar<ui::UISliderImageSliced>("Sliced");
    bar.SetValue(0.25f);
    // A quarter of the 400 wide track.
    EXPECT_FLOAT_EQ(Width("Sliced/Track/Fill"), 100);
    world->FindObject("Sliced")->GetComponent<engine::RectTransform>()->SetSizeDelta({800, 40});
    // The outer object was widened and Track stretches with it. UpdateBar applies the value kept
    // from before, 0.25, to the new width: 0.25 * 800 = 200.
    bar.UpdateBar();
    EXPECT_FLOAT_EQ(Width("Sliced/Track/Fill"), 200);

    auto& masked = Bar<ui::UISliderMasked>("MaskedSliced");
    masked.SetValue(0.5f);
    // With isSliced set, the masked bar changes its picture's width instead of sliding it: 0.5 *
    // 300 = 150.
    EXPECT_FLOAT_EQ(Width("MaskedSliced/Window/Picture"), 150);
}

TEST_F(ProgressBars, MaskedPictureSlidesIntoItsMaskAndWithoutAMaskNothingMoves) {
    auto& bar = Bar<ui::UISliderMasked>("Masked");
    bar.SetValue(1);
    // The offset is the missing part of the value, 1 - value, and the picture moves left by that
    // share of its 400. A value of 0.75 leaves 0.25, which is the -100 checked below.
    EXPECT_FLOAT_EQ(bar.Offset(), 0);
    EXPECT_FLOAT_EQ(X("Masked/Window/Picture"), 0);
    bar.SetValue(0);
    EXPECT_FLOAT_EQ(bar.Offset(), 1);
    EXPECT_FLOAT_EQ(X("Masked/Window/Picture"), -400);
    bar.SetValue(0.75f);
    EXPECT_FLOAT_EQ(X("Masked/Window/Picture"), -100);

    auto& unmasked = Bar<ui::UISliderMasked>("Unmasked");
    unmasked.SetValue(0.2f);
    // By the same rule 0.2 would give an offset of 0.8, but with no mask to hide the shifted part
    // the picture stays where it is.
    EXPECT_FLOAT_EQ(unmasked.Offset(), 0);
    EXPECT_FLOAT_EQ(X("Unmasked/Picture"), 0);
}

} // namespace
