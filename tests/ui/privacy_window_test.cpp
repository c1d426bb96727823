/*
 * Tests the privacy window and the clickable links in a label, both set in one small scene. Show
 * fills the texts and opens the panel, and Accept starts a shrink whose end calls back, so the
 * tests run frames between the tap and the check. For links, a label must be given its text,
 * drawn, and then tapped, in that order. The outcome of a tap is read from the log: a warning when
 * the link was handed on, an error when none was hit.
 */
#include "interface_fixture.h"

#include "core/log.h"

#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/ui_batch.h"
#include "engine/widgets/widget_registry.h"
#include "ui/windows/window_gdpr.h"

#include <algorithm>

namespace ui::testing {
namespace {

// WindowGDPR sits on an object that stays active while its Container starts hidden, and its paths
// are relative to that object. The Linked label lies below the panel, from -1050 to -850 against
// the panel's lower edge at -800, so the two don't overlap.
const char* kScene = R"(<scene>
  <object name="Canvas"><Canvas/>
    <object name="Privacy"><RectTransform anchorMin="0 0" anchorMax="1 1" size="0 0"/>
      <WindowGDPR btnGDPR="Container/Panel/Accept" txtTitle="Container/Panel/Title" txtDescr="Container/Panel/Text"
                  panel="Container/Panel"/>
      <object name="Container" active="0"><RectTransform anchorMin="0 0" anchorMax="1 1" size="0 0"/>
        <object name="Panel"><RectTransform size="1000 1600"/><Image/>
          <object name="Title" at="0 700"><RectTransform size="800 100"/><Label/></object>
          <object name="Text" at="0 100"><RectTransform size="900 900"/><Label rich="1" wrap="1" size="60"/></object>
          <object name="Accept" at="0 -650"><RectTransform size="400 150"/><Image/><Button/>
            <object name="Caption"><RectTransform size="400 150"/><Label/></object>
          </object>
        </object>
      </object>
    </object>
    <object name="Linked" at="0 -950"><RectTransform size="1000 200"/>
      <Label rich="1" size="90" align="center" valign="middle"/><OpenHyperlinks/>
    </object>
  </object>
</scene>)";

class PrivacyWindow : public InterfaceTest {
protected:
    PrivacyWindow() {
        // Both names must be registered before LoadScene, which turns the element names of the
        // scene into components.
        world->Registry().Add<WindowGDPR>("WindowGDPR");
        world->Registry().Add<OpenHyperlinks>("OpenHyperlinks");
        LoadScene("Splash", kScene);
    }
    WindowGDPR& Window() { return *Find("Privacy").GetComponent<WindowGDPR>(); }
    engine::Label& Label(const std::string& name) { return *Find(name).GetComponent<engine::Label>(); }
    /// Links are found where the label was last drawn.
    void Draw() {
        // The batch is thrown away; building it is what lays the label out. Call this after each
        // SetText, or the tap is matched against the earlier text.
        engine::UiBatch batch;
        world->FindComponent<engine::Canvas>()->Build(batch);
    }
    // Counts entries equal to the whole text, not those that merely contain it.
    int Errors(const std::string& text) const {
        return static_cast<int>(std::count(errors.begin(), errors.end(), text));
    }
};

TEST_F(PrivacyWindow, ShowsItsTextsAndTheAcceptCallsBackOnceWhenItHasShrunk) {
    int closed = 0;
    Window().Show("Your Privacy", "The terms.", [&] { ++closed; });
    Frames(20);
    EXPECT_TRUE(Window().IsOpen());
    EXPECT_EQ(Label("Title").Text(), "Your Privacy");
    EXPECT_EQ(Label("Text").Text(), "The terms.");
    EXPECT_FLOAT_EQ(Find("Panel").GetTransform().LocalScale().x, 1.0f);

    Tap("Accept");
    // The second tap lands while the panel is still shrinking. The window already counts as
    // closed, though its callback hasn't run, and the final count of 1 shows that this tap adds no
    // second call.
    Tap("Accept");
    EXPECT_FALSE(Window().IsOpen());
    EXPECT_EQ(closed, 0);
    Frames(20);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Find("Container").IsActive());
}

TEST_F(PrivacyWindow, ATapOnALinkReachesTheOpenerAndATapBesideItIsReported) {
    std::vector<std::string> warnings;
    const int hook = core::Log::AddHook([&](core::LogLevel level, std::string_view text, std::string_view) {
        if (level == core::LogLevel::Warning)
            warnings.emplace_back(text);
    });
    // The opener refuses anything but a web address, so nothing leaves the test.
    Label("Linked").SetText("<link=terms>the terms of play</link>");
    Draw();
    Tap("Linked");
    // The lambda refers to the local list, so it is taken off before the ASSERT below, which could
    // return early and leave the hook with a dead reference.
    core::Log::RemoveHook(hook);
    EXPECT_EQ(Errors("OpenHyperLinks can't find Link!"), 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("terms"), std::string::npos) << warnings[0];

    // The same label and the same spot, now without a link, so the count of errors goes from 0 to
    // 1.
    Label("Linked").SetText("no link in this line");
    Draw();
    Tap("Linked");
    EXPECT_EQ(Errors("OpenHyperLinks can't find Link!"), 1);
}

} // namespace
} // namespace ui::testing
