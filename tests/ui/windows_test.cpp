/*
 * Tests the welcome, abdication and exit windows in a scene with a real window manager, together
 * with the click bus and the text of large numbers. A test sets balances or offline settings,
 * opens a window, lets its animation finish, taps buttons by name and compares currencies and host
 * records with what they were before. A welcome window gets its amounts through Setup before it is
 * shown. Video rewards are played by calling the callback that the host kept, so a test decides
 * when the video pays.
 */
#include "interface_fixture.h"

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "state/delta_time.h"
#include "tables/data_settings.h"
#include "ui/hud/large_number_label.h"
#include "ui/widgets/button_click_notify.h"
#include "ui/windows/abdicate_window.h"
#include "ui/windows/window_manager.h"
#include "ui/windows/window_welcome.h"

#include <gtest/gtest.h>

#include <limits>

namespace ui::testing {
namespace {

// Close carries KeyButtonActivation and Manager carries ExitGameController, so a single back press
// has two possible takers in this scene.
const char* kScene = R"(<scene>
  <object name="Canvas"><Canvas/>
    <object name="Manager"><UIManager rootDialogs="../Dialogs"/><ExitGameController/></object>
    <object name="Dialogs"><RectTransform anchorMin="0 0" anchorMax="1 1" size="0 0"/>
      <object name="WindowWelcome" active="0"><RectTransform size="900 900"/>
        <WindowWelcome btnClose="Close" rewardLabel="Reward" timeLabel="Time" btnGetReward="Get" btnInstantX="InstantX"/>
        <object name="Darkness"><RectTransform size="1125 2250"/><Image colour="0 0 0 0.6"/></object>
        <object name="Reward"><RectTransform size="600 100"/><Label/></object>
        <object name="Time"><RectTransform size="600 100"/><Label/></object>
        <object name="Get" at="-200 -300"><RectTransform size="300 150"/><Image/><Button/>
          <object name="Caption"><RectTransform size="300 150"/><Label/></object></object>
        <object name="InstantX" at="200 -300"><RectTransform size="300 150"/><Image/><Button/></object>
        <object name="Close" at="350 350"><RectTransform size="120 120"/><Image/><Button/><KeyButtonActivation/></object>
      </object>
      <object name="WindowAbdicate" active="0"><RectTransform size="900 900"/>
        <AbdicateWindow buttonAbdicate="Abdicate" currentBonusText="Now" getBonusText="After" value="Held"/>
        <object name="Darkness"><RectTransform size="1125 2250"/><Image colour="0 0 0 0.6"/></object>
        <object name="Abdicate"><RectTransform size="300 150"/><Image/><Button/></object>
        <object name="Now" at="0 200"><RectTransform size="600 100"/><Label/></object>
        <object name="After" at="0 300"><RectTransform size="600 100"/><Label/></object>
        <object name="Held" at="0 -200"><RectTransform size="600 100"/><Label/><LargeNumberLabel/></object>
      </object>
      <object name="WindowExit" active="0"><RectTransform size="900 600"/><WindowExit btnYes="Yes" btnNo="No"/>
        <object name="Darkness"><RectTransform size="1125 2250"/><Image colour="0 0 0 0.6"/></object>
        <object name="Yes" at="-200 0"><RectTransform size="300 150"/><Image/><Button/></object>
        <object name="No" at="200 0"><RectTransform size="300 150"/><Image/><Button/></object>
      </object>
      <object name="WindowShop" active="0"><RectTransform size="900 900"/>
        <object name="Darkness"><RectTransform size="1125 2250"/><Image colour="0 0 0 0.6"/></object>
      </object>
    </object>
  </object>
</scene>)";

class WindowsTest : public InterfaceTest {
protected:
    WindowsTest() { LoadScene("Main", kScene); }
    UIManager& Manager() { return *UIManager::Instance(); }
    WindowWelcome& Welcome() { return *Find("WindowWelcome").GetComponent<WindowWelcome>(); }
    std::string Text(const std::string& name) { return Find(name).GetComponent<engine::Label>()->Text(); }
    double Usd() { return Play().GetCurrency("usd"); }
    // Setup comes before ShowWindow, so that the window has its amounts when it appears. The 15
    // frames, 0.375 s, let it grow to full size, so that later taps by name hit its buttons.
    void OpenWelcome(double money, double bonus, int64_t seconds) {
        Welcome().Setup(money, bonus, seconds);
        Manager().ShowWindow(UIManager::WINDOW_WELCOME);
        Frames(15, 0.025);
    }
};

TEST_F(WindowsTest, AwayTimeReadsInWholeHoursAndFlooredMinutes) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // 30 s would floor to 0 minutes but reads as 1. 5400 s is 1 h 30 min, and 7190 s is 1 h 59 min
    // 50 s, which floors to 59 and does not round up to 2 hours. Whole hours drop the minutes, and
    // the limit of 6 is left out below one hour.
    const Case cases[] = {
        {30, "1 minutes"},
        {7200, "2 hours of 6"},
        {5400, "1 h 30 min of 6"},
        {7190, "1 h 59 min of 6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowWelcome::AwayText(c.seconds, 6), c.text) << c.seconds;
}

TEST_F(WindowsTest, WelcomeClaimCreditsOnceAndEndsTheAwayTime) {
    const double before = Usd();
    OpenWelcome(1000, 500, 7200);
    // Closing also claims: 1000 + 500 = 1500 is credited. The second tap meets a window that is
    // already closing and must not credit it again, hence the single entry in flown.
    Tap("Close");
    Tap("Close");
    EXPECT_DOUBLE_EQ(Usd() - before, 1500);
    EXPECT_EQ(Play().GetDeltaTime().GetOfflineSec(), 0);
    EXPECT_EQ(host.flown, std::vector<double>{1500});
    EXPECT_FALSE(UIManager::IsAnyWindowOpened());
}

TEST_F(WindowsTest, AVideoMultipliesOnceAndIsKeptWhenItPaysAfterTheWindowClosed) {
    data::general::offline::ad_x = 2;
    host.videoReady = true;
    const double before = Usd();
    OpenWelcome(1000, 500, 7200);
    Tap("Get");
    ASSERT_TRUE(host.pendingReward);
    EXPECT_TRUE(Welcome().IsClaimMode());
    // Something else asks for a window: the welcome window goes without a claim, then the video pays.
    Manager().ShowWindow(UIManager::WINDOW_SHOP);
    Frames(10, 0.025);
    host.pendingReward();
    EXPECT_DOUBLE_EQ(Usd(), before);

    OpenWelcome(1000, 500, 7200);
    EXPECT_TRUE(Welcome().IsClaimMode());
    Frames(50, 0.025);
    // The window is still in claim mode from the earlier video, so this tap claims and does not
    // ask for another one: (1000 + 500) * 2 = 3000, with the video's factor applied once.
    Tap("Get");
    EXPECT_DOUBLE_EQ(Usd() - before, 3000);
}

TEST_F(WindowsTest, ADiamondMultiplyIsKeptUntilTheClaimAndHugeAmountsStayFinite) {
    data::general::offline::x = 3;
    data::general::offline::x_cost = 5;
    Play().AddCurrency(5, "diamond");
    OpenWelcome(1e300, 0, 600);
    Tap("InstantX");
    EXPECT_DOUBLE_EQ(Play().GetCurrency("diamond"), 0);
    // 50 frames, 1.25 s, give the reward label time to change to the multiplied amount before its
    // text is searched for "inf".
    Frames(50, 0.025);
    EXPECT_EQ(Text("Reward").find("inf"), std::string::npos);
    Manager().CloseWindow(UIManager::WINDOW_WELCOME);
    Frames(10, 0.025);
    // The same amounts are set up again after a close without a claim. The paid factor must still
    // hold, 1e300 * 3 = 3e300, which is within the range of a double.
    OpenWelcome(1e300, 0, 600);
    EXPECT_DOUBLE_EQ(Welcome().Money(), 1e300 * 3);
}

TEST_F(WindowsTest, TooFewDiamondsLeadToTheShopWithoutAClaim) {
    data::general::offline::x_cost = 5;
    const double before = Usd();
    OpenWelcome(1000, 0, 600);
    Tap("InstantX");
    Frames(10, 0.025);
    EXPECT_DOUBLE_EQ(Usd(), before);
    EXPECT_NE(Count(host.sounds, "click"), 0);
}

TEST_F(WindowsTest, AbdicationHappensOnceForADoubleTap) {
    Manager().ShowWindow(UIManager::WINDOW_ABDICATE);
    Frames(15, 0.025);
    Tap("Abdicate");
    // The second tap comes while the window is going away, and it must not start another
    // abdication.
    Tap("Abdicate");
    EXPECT_EQ(host.abdications, 1);
}

TEST_F(WindowsTest, AbdicationWindowShowsBothMultipliers) {
    Play().AddCurrency(50, "angels");
    Manager().ShowWindow(UIManager::WINDOW_ABDICATE);
    Frames(15, 0.025);
    EXPECT_EQ(Text("Now"), "x2.00");
    EXPECT_EQ(Text("After"), "GET x2.00");
    EXPECT_EQ(Text("Held"), "angels 50");
}

TEST_F(WindowsTest, OneBackPressClosesTheWindowWithoutAskingToLeave) {
    OpenWelcome(10, 0, 600);
    engine::Input::Back();
    Frame();
    // Ends the back press after the one frame that sees it, so the 15 frames that follow do not
    // take it as a new press. In that one frame the window must use it up, or the exit question
    // would open as well.
    engine::Input::BeginFrame();
    Frames(15, 0.025);
    EXPECT_FALSE(Find("WindowWelcome").IsActive());
    EXPECT_FALSE(Find("WindowExit").IsActive());

    // With no window left to close, the same key now opens the exit question; answering No hides
    // it and leaves the game running.
    engine::Input::Back();
    Frame();
    engine::Input::BeginFrame();
    Frames(15, 0.025);
    EXPECT_EQ(UIManager::GetCurrentWindow(), UIManager::WINDOW_EXIT);
    Tap("No");
    Frames(15, 0.025);
    EXPECT_FALSE(Find("WindowExit").IsActive());
    EXPECT_EQ(host.quits, 0);
}

TEST_F(WindowsTest, ClickBusReportsTheCurrentNameOrTheOverride) {
    std::vector<std::string> names;
    core::Subscription sub = ButtonClickNotify::OnButtonClickedEvent.Connect(
        [&](engine::Transform*, const std::string& name) { names.push_back(name); });
    auto& button = Find("Get");
    auto& notify = button.AddComponent<ButtonClickNotify>();
    // Renamed after the component was added, so the report has to read the name at the moment of
    // the click. Notify sends the text it is given and takes no name from an object.
    button.SetName("BuyUpgrade.bakery.profit1");
    notify.Click();
    ButtonClickNotify::Notify("");
    EXPECT_EQ(names, (std::vector<std::string>{"BuyUpgrade.bakery.profit1", ""}));
}

TEST_F(WindowsTest, LargeNumbersShowMagnitudeNames) {
    struct Case {
        double value;
        const char* currency;
        bool wrap;
        const char* text;
    };
    // Below a million the digits are grouped, and from 1,000,000 on a magnitude name takes over.
    // At most two decimals are kept and trailing zeros dropped: 1,990,000 stays 1.99, while
    // 1,999,999 rounds up to 2. The wrap flag puts a line break between number and name, and 30
    // becomes the size in the tag.
    const Case cases[] = {
        {999999, "", true, "999,999"},
        {1000000, "", true, "1\n<size=30>million</size>"},
        {1990000, "", false, "1.99<size=30>million</size>"},
        {1999999, "", true, "2\n<size=30>million</size>"},
        {1.5e15, "", true, "1.5\n<size=30>billion</size>"},
        {12, "angels", true, "angels12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LargeNumberLabel::Compose(c.value, c.currency, false, c.wrap, 30), c.text) << c.value;
}

} // namespace
} // namespace ui::testing
