/*
 * Tests how small interface components react to pointer events, activation, a safe area and a
 * stored setting, on scenes loaded from inline XML through the shared InterfaceTest fixture. The
 * tests call handlers directly or tap objects by name, run a frame where the component needs one,
 * and read back anchors, positions, colours and host values. Order matters before a load: the
 * device size and the stored preference are set first, so that the components start from them.
 */
#include "interface_fixture.h"

#include "engine/scene/object.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "platform/device.h"
#include "platform/preferences.h"
#include "ui/widgets/button_feedback.h"
#include "ui/widgets/screen_fit.h"
#include "ui/windows/service_windows.h"

#include <gtest/gtest.h>

namespace ui::testing {
namespace {

const char* kScene = R"(<scene>
  <object name="Canvas"><Canvas/><UICanvasSafeArea/>
    <object name="Hidden" active="0">
      <object name="Notch"><RectTransform anchorMin="0 0" anchorMax="1 1" size="0 0"/><UINotchPanel/></object>
    </object>
    <object name="Mover" at="0 -300"><RectTransform size="300 120"/><Image/><Button/>
      <UIButtonStateHandler/><UIButtonContentMover content="Content"/>
      <object name="Content" at="0 4"><RectTransform size="300 120"/></object>
    </object>
    <object name="Shift" at="0 -600"><RectTransform size="300 120"/><Image/><Button/><ButtonContentShift/>
      <object name="Caption" at="0 10"><RectTransform size="300 120"/></object>
      <object name="Icon" at="-100 0"><RectTransform size="80 80"/></object>
    </object>
    <object name="High" active="0"><RectTransform anchorMin="0.5 1" anchorMax="0.5 1" size="100 100"/>
      <Image/><UIHideOverlappedSprite/></object>
    <object name="Low" active="0"><RectTransform anchorMin="0.5 0" anchorMax="0.5 0" size="100 100"/>
      <Image/><UIHideOverlappedSprite/></object>
  </object>
</scene>)";

class WidgetsTest : public InterfaceTest {
protected:
    WidgetsTest() {
        platform::Device::SetScreen(2250, 4500, 160);
        LoadScene("Main", kScene);
    }
    // The screen size is static state that outlives the test, so it is put back to 540 by 1110 for
    // the tests that follow.
    ~WidgetsTest() override { platform::Device::SetScreen(540, 1110, 160); }
    engine::RectTransform& Rect(const std::string& name) {
        return *Find(name).GetComponent<engine::RectTransform>();
    }
    float LocalY(const std::string& name) { return Find(name).GetTransform().LocalPosition().y; }
};

TEST_F(WidgetsTest, NotchPanelsTakeTheSafeAreaAsAnchorsAlsoWhenInactive) {
    // At the start the whole screen is safe.
    EXPECT_EQ(Rect("Notch").AnchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(Rect("Notch").AnchorMax(), glm::vec2(1, 1));
    platform::Device::SetScreen(1080, 2200, 160);
    // The safe area starts at 100 and is 2000 high on a screen of 2200, so the anchors are 100 /
    // 2200 = 0.04545 and 2100 / 2200 = 0.95455. It spans the full width, which leaves the x anchor
    // at 1. The panel's parent is inactive, so the canvas has to reach it without the panel being
    // enabled.
    Find("Canvas").GetComponent<UICanvasSafeArea>()->ApplySafeArea({0, 100, 1080, 2000});
    EXPECT_NEAR(Rect("Notch").AnchorMin().y, 0.04545f, 1e-4f);
    EXPECT_NEAR(Rect("Notch").AnchorMax().y, 0.95455f, 1e-4f);
    EXPECT_FLOAT_EQ(Rect("Notch").AnchorMax().x, 1.0f);
    EXPECT_EQ(Rect("Notch").SizeDelta(), glm::vec2(0, 0));
}

TEST_F(WidgetsTest, TheContentMoverSinksWhileHeldOnlyOnAUsableButton) {
    auto* handler = Find("Mover").GetComponent<UIButtonStateHandler>();
    handler->OnPointerDown({});
    Frame();
    // The content rests at 4, not at 0, so the offset has to be taken from its own place and
    // undone to that same place.
    EXPECT_FLOAT_EQ(LocalY("Mover/Content"), 4 - UIButtonContentMover::kDefaultOffset);
    handler->OnPointerUp({});
    Frame();
    EXPECT_FLOAT_EQ(LocalY("Mover/Content"), 4);
    Find("Mover").GetComponent<engine::Button>()->SetInteractable(false);
    handler->OnPointerEnter({});
    Frame();
    EXPECT_FLOAT_EQ(LocalY("Mover/Content"), 4);
}

TEST_F(WidgetsTest, TheContentShiftLowersEveryChildByTenUnitsOfTheReferenceWidth) {
    auto* shift = Find("Shift").GetComponent<ButtonContentShift>();
    EXPECT_FLOAT_EQ(shift->ShiftValue(), 20);
    // One amount moves both children from their own heights: Caption from 10 to 10 - 20 = -10,
    // Icon from 0 to -20. No frame runs before the checks, so the handler itself must move them.
    shift->OnPointerDown({});
    EXPECT_FLOAT_EQ(LocalY("Shift/Caption"), -10);
    EXPECT_FLOAT_EQ(LocalY("Shift/Icon"), -20);
    // Leaving the button ends the press without a release, so the exit has to restore the heights
    // too.
    shift->OnPointerExit({});
    EXPECT_FLOAT_EQ(LocalY("Shift/Caption"), 10);
    Find("Shift").GetComponent<engine::Button>()->SetInteractable(false);
    shift->OnPointerDown({});
    EXPECT_FLOAT_EQ(LocalY("Shift/Icon"), 0);
}

TEST_F(WidgetsTest, AnImageReachingIntoTheUpperHalfHidesWhenEnabled) {
    // High hangs from the top edge and Low stands on the bottom one. Both begin inactive, so this
    // is the moment their components are enabled.
    Find("High").SetActive(true);
    Find("Low").SetActive(true);
    Frame();
    EXPECT_FALSE(Find("High").IsActive());
    EXPECT_TRUE(Find("Low").IsActive());
}

class OldSettingsTest : public InterfaceTest {
protected:
    static constexpr const char* kSettings = R"(<scene>
  <object name="Canvas"><Canvas/>
    <object name="Settings"><RectTransform size="900 900"/>
      <GameSettingsWindow versionLabel="Version" musicButton="Music" soundButton="Sound" sliderMusic="MusicSlider"
                          sliderSound="SoundSlider" activeColor="1 1 1 1" disabledColor="0.5 0.5 0.5 1"/>
      <object name="Version"><RectTransform size="400 60"/><Label/></object>
      <object name="Music" at="-200 0"><RectTransform size="120 120"/><Image/><Button/></object>
      <object name="Sound" at="200 0"><RectTransform size="120 120"/><Image/><Button/></object>
      <object name="MusicSlider" at="0 200"><RectTransform size="400 40"/><Slider value="1"/></object>
      <object name="SoundSlider" at="0 300"><RectTransform size="400 40"/><Slider value="1"/></object>
    </object>
  </object>
</scene>)";
    engine::Colour Tint(const std::string& name) {
        return Find(name).GetComponent<engine::Image>()->GetColour();
    }
};

TEST_F(OldSettingsTest, AStoredMuteTintsTheButtonAndItsToggleBringsTheVolumeBack) {
    // Stored before the load, because the window applies it while the scene starts: the host is
    // already at 0 once LoadScene returns.
    platform::Preferences::Current().SetFloat(WindowSettings::kMusicKey, 0.0f);
    // 0.7 differs from the stored 0 and from the sliders' 1, so when the tap brings 0.7 back, it
    // is the volume the window remembered before it muted the host.
    host.music = 0.7f;
    LoadScene("Main", kSettings);
    EXPECT_FLOAT_EQ(host.music, 0.0f);
    EXPECT_FLOAT_EQ(Tint("Music").r, 0.5f);
    EXPECT_FLOAT_EQ(Tint("Sound").r, 1.0f);
    Tap("Music");
    EXPECT_FLOAT_EQ(host.music, 0.7f);
    EXPECT_FLOAT_EQ(Tint("Music").r, 1.0f);
    EXPECT_FLOAT_EQ(platform::Preferences::Current().GetFloat(WindowSettings::kMusicKey), 0.7f);
    EXPECT_TRUE(host.sounds.empty());
}

} // namespace
} // namespace ui::testing
