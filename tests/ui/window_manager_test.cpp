/*
 * Tests the window manager's life cycle: showing, animating, closing and reloading windows, and
 * the reports, sounds and errors that go with each step. A test asks the manager for a window,
 * steps time in frames of 0.025 s, and then checks scale, backdrop alpha, active state and the
 * recorded events. Opened and closed are reported at the call, while the object itself stays
 * active until its closing animation ends, so most checks depend on how many frames have run.
 */
#include "interface_fixture.h"

#include "engine/scene/object.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "ui/windows/window_manager.h"

#include <gtest/gtest.h>

namespace ui::testing {
namespace {

// Two animated windows with a backdrop and a button, and one plain window without a backdrop.
const char* kScene = R"(<scene>
  <object name="Canvas"><Canvas/>
    <object name="Manager"><UIManager rootDialogs="../Dialogs"/></object>
    <object name="HudButton" at="-450 900"><RectTransform size="150 150"/><Image/><Button/></object>
    <object name="Dialogs"><RectTransform anchorMin="0 0" anchorMax="1 1" size="0 0"/>
      <object name="WindowShop" active="0"><RectTransform size="900 900"/>
        <object name="Darkness"><RectTransform size="1125 2250"/><Image colour="0 0 0 0.6"/></object>
        <object name="Buy"><RectTransform size="300 150"/><Image/><Button/></object>
      </object>
      <object name="WindowSettings" active="0"><RectTransform size="900 900"/>
        <object name="Darkness"><RectTransform size="1125 2250"/><Image colour="0 0 0 0.6"/></object>
      </object>
      <object name="WindowInfoSimple" active="0"><RectTransform size="600 300"/>
        <object name="Panel"><RectTransform size="600 300"/><Image/></object>
      </object>
    </object>
  </object>
</scene>)";

class WindowManagerTest : public InterfaceTest {
protected:
    WindowManagerTest() {
        LoadScene("Main", kScene);
        opened = UIManager::OnWindowOpenedEvent.Connect(
            [this](const std::string& id) { events.push_back("open " + id); });
        closed = UIManager::OnWindowClosedEvent.Connect(
            [this](const std::string& id) { events.push_back("close " + id); });
    }
    UIManager& Manager() { return *UIManager::Instance(); }
    // Reads the alpha of the window's first child, so Darkness has to stay the first child of a
    // window in the scene for this to mean its backdrop.
    float Backdrop(const std::string& window) {
        return Find(window).Child(0).GetComponent<engine::Image>()->GetColour().a;
    }

    // Declared before the subscriptions whose handlers push into it, so it is destroyed after
    // them.
    std::vector<std::string> events;
    core::Subscription opened, closed;
};

TEST_F(WindowManagerTest, OpensOneWindowWithItsAnimationAndClosesItWithTwoReports) {
    Manager().ShowWindow("WindowShop");
    EXPECT_TRUE(UIManager::IsAnyWindowOpened());
    EXPECT_EQ(events, std::vector<std::string>{"open WindowShop"});
    EXPECT_EQ(host.sounds, std::vector<std::string>{"paper"});
    EXPECT_EQ(Find("WindowShop").GetTransform().LocalScale().x, 0);
    // The two animations differ in length: after 8 frames, 0.2 s, the window is at full size while
    // the backdrop is still fading in, and after 13 frames, 0.325 s, the backdrop has reached its
    // 0.6 too.
    Frames(8, 0.025);
    EXPECT_NEAR(Find("WindowShop").GetTransform().LocalScale().x, 1, 1e-4);
    EXPECT_LT(Backdrop("WindowShop"), 0.6f);
    Frames(5, 0.025);
    EXPECT_NEAR(Backdrop("WindowShop"), 0.6f, 1e-4);

    events.clear();
    Manager().CloseWindow("WindowShop");
    EXPECT_FALSE(UIManager::IsAnyWindowOpened());
    // One close of an open window sends the closed report twice; listeners have to bear that.
    EXPECT_EQ(events, (std::vector<std::string>{"close WindowShop", "close WindowShop"}));
    EXPECT_EQ(host.sounds.back(), "paper-rev");
    EXPECT_TRUE(Find("WindowShop").IsActive());
    Frames(12, 0.025);
    EXPECT_FALSE(Find("WindowShop").IsActive());

    events.clear();
    // Closing a known window that is already closed still sends one report, and an unknown id
    // sends none.
    Manager().CloseWindow("WindowShop");
    Manager().CloseWindow("NoSuchWindow");
    EXPECT_EQ(events, std::vector<std::string>{"close WindowShop"});
}

// A window grows from nothing; a tap at the edge of the screen while it grows must not reach the HUD.
TEST_F(WindowManagerTest, AShownWindowKeepsTapsFromTheHudBeneathFromItsFirstFrame) {
    int hudClicks = 0;
    core::Subscription click =
        Find("HudButton").GetComponent<engine::Button>()->OnClick.Connect([&] { ++hudClicks; });
    Tap("HudButton");
    EXPECT_EQ(hudClicks, 1);
    Manager().ShowWindow("WindowShop");
    // After one frame the window is still almost nothing, and the button at (-450, 900) lies
    // outside its 900 by 900 area even when grown. The tap must be stopped all the same, so
    // blocking cannot rest on the scaled size of the window or its backdrop.
    Frames(1, 0.025);
    Tap("HudButton");
    EXPECT_EQ(hudClicks, 1);
    Manager().CloseWindow("WindowShop");
    Frames(12, 0.025);
    Tap("HudButton");
    EXPECT_EQ(hudClicks, 2);
}

TEST_F(WindowManagerTest, AskingForAWindowWhileOneIsOpenOnlyClosesTheOpenOne) {
    Manager().ShowWindow("WindowSettings");
    events.clear();
    // The request is used up by closing the open window: the new one is refused with an error and
    // is not queued. The 15 frames below would bring a delayed opening to light.
    Manager().ShowWindow("WindowShop");
    EXPECT_EQ(events, (std::vector<std::string>{"close WindowSettings", "close WindowSettings"}));
    EXPECT_FALSE(UIManager::IsAnyWindowOpened());
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Trying to show window: WindowShop");
    Frames(15, 0.025);
    EXPECT_FALSE(Find("WindowShop").IsActive());
    EXPECT_FALSE(Find("WindowSettings").IsActive());
}

TEST_F(WindowManagerTest, AnUnknownIdOpensNothingAndAWindowWithoutBackdropAppearsAtOnce) {
    Manager().ShowWindow("WindowNone");
    EXPECT_FALSE(UIManager::IsAnyWindowOpened());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(host.sounds.empty());
    EXPECT_EQ(errors.back(), "Error while open[0]: WindowNone");

    Manager().ShowWindow("WindowInfoSimple");
    // No frame has run, so full scale at this point means that the opening was not animated. The
    // close is just as immediate and plays no sound, which leaves the single "paper" of the
    // opening.
    EXPECT_EQ(Find("WindowInfoSimple").GetTransform().LocalScale().x, 1);
    Manager().CloseWindow("WindowInfoSimple");
    EXPECT_FALSE(Find("WindowInfoSimple").IsActive());
    EXPECT_EQ(host.sounds, std::vector<std::string>{"paper"});
}

TEST_F(WindowManagerTest, AWindowShownWhileClosingOpensProperly) {
    Manager().ShowWindow("WindowShop");
    Frames(15, 0.025);
    Manager().CloseWindow("WindowShop");
    // Two frames, 0.05 s, stop in the middle of the closing animation. The 20 frames after the new
    // request last 0.5 s, longer than a close takes, so a leftover close that still hid the window
    // or its backdrop would be caught.
    Frames(2, 0.025);
    Manager().ShowWindow("WindowShop");
    Frames(20, 0.025);
    EXPECT_TRUE(Find("WindowShop").IsActive());
    EXPECT_NEAR(Find("WindowShop").GetTransform().LocalScale().x, 1, 1e-4);
    EXPECT_NEAR(Backdrop("WindowShop"), 0.6f, 1e-4);
    EXPECT_EQ(UIManager::GetCurrentWindow(), "WindowShop");
}

TEST_F(WindowManagerTest, AClosingWindowTakesNoClicks) {
    int clicks = 0;
    core::Subscriptions subs;
    Find("Buy").GetComponent<engine::Button>()->OnClick.Connect(subs, [&] {
        ++clicks;
        Manager().CloseWindow("WindowShop");
    });
    Manager().ShowWindow("WindowShop");
    Frames(15, 0.025);
    // The first tap makes the handler close the window, which stays active while it shrinks. The
    // second tap goes through input and the last click calls the button directly; neither may
    // count.
    Tap("Buy");
    Tap("Buy");
    Find("Buy").GetComponent<engine::Button>()->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowManagerTest, AReloadedSceneStartsWithNoWindowOpen) {
    Manager().ShowWindow("WindowShop");
    ASSERT_TRUE(UIManager::IsAnyWindowOpened());
    // The open window is tracked behind static functions, so it could survive the load. If it did,
    // the request for WindowSettings would merely close the stale window and open nothing.
    world->LoadScene("Main", engine::LoadMode::Single);
    Frames(2);
    EXPECT_FALSE(UIManager::IsAnyWindowOpened());
    UIManager::Instance()->ShowWindow("WindowSettings");
    EXPECT_EQ(UIManager::GetCurrentWindow(), "WindowSettings");
}

TEST_F(WindowManagerTest, IconsAreNamedAfterCurrenciesAndSkills) {
    EXPECT_EQ(UIManager::GetIconCurrency(), "usd");
    EXPECT_EQ(UIManager::GetIconCurrencySmall(), "usd_small");
    EXPECT_EQ(UIManager::GetIconCurrencyByAlign("apocalypse"), "cap");
    // An unknown currency gives an empty name in silence, which the empty error list below
    // confirms, while an unknown skill gives an empty name and logs an error.
    EXPECT_EQ(UIManager::GetIconCurrency("gold"), "");
    EXPECT_EQ(UIManager::GetIconSkill("sellout"), "sellout");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(UIManager::GetIconSkill("dance"), "");
    EXPECT_EQ(errors.back(), "NO ICON FOR SKILL: dance");
}

} // namespace
} // namespace ui::testing
