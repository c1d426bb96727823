/*
 * Plays the daily bonus, the daily quests, the weighted side column, the video button and the
 * business banner against one scene written as text. Each test gets a new game and a newly loaded
 * scene, changes the state through Play(), an element's weight or a tap, lets frames pass so that
 * events and tweens reach the widgets, and then reads labels, positions and scales back. The frame
 * counts are part of the tests: most wait for a movement to end, and one stops on purpose in the
 * middle of it.
 */
#include "interface_fixture.h"

#include "city/main_controller.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "state/business.h"
#include "state/daily_bonus.h"
#include "state/daily_quest.h"
#include "ui/hud/side_column.h"
#include "ui/windows/window_daily_quest.h"
#include "ui/windows/window_daily_reward.h"
#include "ui/windows/window_manager.h"

#include <gtest/gtest.h>

namespace ui::testing {
namespace {

// Component attributes name other objects by a path from their own object: "." is the object
// itself and ".." its parent. Names such as Day, Text and Close occur more than once, so the tests
// use a longer path where the short one would be ambiguous. The sizes and paddings of Column are
// the source of the positions the tests expect, so change them together.
const char* kScene = R"(<scene>
  <object name="Canvas"><Canvas/>
    <object name="Manager"><UIManager rootDialogs="../Dialogs"/></object>
    <object name="Column" at="0 1000"><RectTransform anchorMin="0.5 1" anchorMax="0.5 1" pivot="0.5 1" size="200 800"/>
      <GroupWeightController paddingTop="10" space="20" showAllButton="ShowAll"/>
      <object name="A"><RectTransform anchorMin="0.5 1" anchorMax="0.5 1" size="100 100"/><GroupWeightElement/></object>
      <object name="B"><RectTransform anchorMin="0.5 1" anchorMax="0.5 1" size="100 100"/><GroupWeightElement/></object>
      <object name="C"><RectTransform anchorMin="0.5 1" anchorMax="0.5 1" size="100 100"/><GroupWeightElement/></object>
      <object name="D"><RectTransform anchorMin="0.5 1" anchorMax="0.5 1" size="100 100"/><GroupWeightElement taughtBy="lesson"/></object>
      <object name="ShowAll" at="0 -700"><RectTransform size="80 80"/><Image/><Button/></object>
    </object>
    <object name="Quests" at="-400 700"><RectTransform size="150 150"/><Image/><Button/>
      <UIDailyQuestButton toggles="P1,P2" btnOpenDialog="."/>
      <DailyQuestController btnDailyQuest="."/>
      <object name="P1"><RectTransform size="30 30"/><UIDailyQuestToggle/></object>
      <object name="P2"><RectTransform size="30 30"/><UIDailyQuestToggle/></object>
    </object>
    <object name="Banner"><RectTransform size="600 100"/><OpenBusinessView view="View" label="View/Text"/>
      <object name="View"><RectTransform size="600 100"/><Image/>
        <object name="Text"><RectTransform size="500 100"/><Label/></object></object>
    </object>
    <object name="AdBonus" at="400 700"><RectTransform size="150 150"/><Image/><Button/>
      <UIButtonDiamondBonus groupOnline="Online" groupOffline="Offline"/>
      <object name="Online"><RectTransform size="150 50"/></object>
      <object name="Offline"><RectTransform size="150 50"/></object>
    </object>
    <object name="Dialogs"><RectTransform anchorMin="0 0" anchorMax="1 1" size="0 0"/>
      <object name="WindowInfoSimple" active="0"><RectTransform size="600 300"/>
        <WindowInfoSimple txtTitle="Panel/Title" txtDescription="Panel/Text"/>
        <object name="Panel"><RectTransform size="600 300"/><Image/>
          <object name="Title"><RectTransform size="500 60"/><Label/></object>
          <object name="Text" at="0 -80"><RectTransform size="500 60"/><Label/></object></object>
      </object>
      <object name="WindowDailyBonus" active="0"><RectTransform size="1000 1400"/>
        <WindowDailyReward btnClose="Close" firstElement="Today" bigElement="Big"/>
        <object name="Darkness"><RectTransform size="1125 2250"/><Image colour="0 0 0 0.6"/></object>
        <object name="Close" at="450 650"><RectTransform size="100 100"/><Image/><Button/></object>
        <object name="Today" at="0 300"><RectTransform size="300 300"/><Image/><Button/>
          <UIDailyRewardActiveElement btnClaim="." txtDay="Day" txtAmount="Amount"/>
          <object name="Day" at="0 100"><RectTransform size="200 60"/><Label/></object>
          <object name="Amount" at="0 -100"><RectTransform size="200 60"/><Label/></object>
        </object>
        <object name="Second" at="-300 0"><RectTransform size="250 250"/>
          <UIDailyRewardBaseElement txtDay="Day" txtAmount="Amount"/>
          <object name="Day" at="0 80"><RectTransform size="200 60"/><Label/></object>
          <object name="Amount" at="0 -80"><RectTransform size="200 60"/><Label/></object>
        </object>
        <object name="Big" at="300 0"><RectTransform size="250 250"/>
          <UIDailyRewardBigElement txtDay="Day" groupTimer="Timer" txtTimer="Timer/Value" txtDescription="Extra"/>
          <object name="Day" at="0 80"><RectTransform size="200 60"/><Label/></object>
          <object name="Extra"><RectTransform size="200 60"/><Label/></object>
          <object name="Timer" at="0 -80"><RectTransform size="240 60"/>
            <object name="Value"><RectTransform size="240 60"/><Label/></object></object>
        </object>
      </object>
      <object name="WindowDailyQuest" active="0"><RectTransform size="1000 1400"/>
        <WindowDailyQuest btnClose="Close" btnClaim="Prize" questProgressLabel="Progress" dailyQuestsUI="Row1,Row2"/>
        <object name="Darkness"><RectTransform size="1125 2250"/><Image colour="0 0 0 0.6"/></object>
        <object name="Close" at="450 650"><RectTransform size="100 100"/><Image/><Button/></object>
        <object name="Row1" at="0 300"><RectTransform size="900 200"/><DailyQuestMono btnClaim="Claim" txtDescription="Desc"/>
          <object name="Desc"><RectTransform size="400 100"/><Label/></object>
          <object name="Claim" at="350 0"><RectTransform size="180 150"/><Image/><Button/></object></object>
        <object name="Row2" at="0 0"><RectTransform size="900 200"/><DailyQuestMono btnClaim="Claim" txtDescription="Desc"/>
          <object name="Desc"><RectTransform size="400 100"/><Label/></object>
          <object name="Claim" at="350 0"><RectTransform size="180 150"/><Image/><Button/></object></object>
        <object name="Progress" at="0 -300"><RectTransform size="300 60"/><Label/></object>
        <object name="Prize" at="0 -500"><RectTransform size="300 150"/><Image/><Button/></object>
      </object>
    </object>
  </object>
</scene>)";

// Has a canvas but none of the widgets above, so that loading it alone removes every one of them.
const char* kEmpty = R"(<scene><object name="Canvas"><Canvas/></object></scene>)";

class DailyViewsTest : public InterfaceTest {
protected:
    DailyViewsTest() { LoadScene("Main", kScene); }
    // Dereferenced without a check, which relies on the constructor having loaded kScene with its
    // UIManager object.
    UIManager& Manager() { return *UIManager::Instance(); }
    std::string Text(const std::string& name) { return Find(name).GetComponent<engine::Label>()->Text(); }
    // Lets 15 frames of 0.025 s, 0.375 s in all, pass after the call, so that the window is up
    // before the caller reads or taps it.
    void Open(const std::string& window) {
        Manager().ShowWindow(window);
        Frames(15, 0.025);
    }
    GroupWeightElement& Element(const std::string& name) {
        return *Find(name).GetComponent<GroupWeightElement>();
    }
    // The column's elements are anchored to its top edge, so the value is negative and falls as an
    // element stands lower.
    float Y(const std::string& name) {
        return Find(name).GetComponent<engine::RectTransform>()->AnchoredPosition().y;
    }
    UIDailyQuestToggle::eQuestPointState Point(const std::string& name) {
        return Find(name).GetComponent<UIDailyQuestToggle>()->State();
    }
    // Reports the clicks one by one, as single collects, which is what the taps quest counts.
    // Three of them are enough to finish it.
    void TapStreet(int times) {
        for (int i = 0; i < times; ++i)
            Play().Collect("click", "", 1);
    }
};

TEST_F(DailyViewsTest, TheStripStartsAtTodayAndADoubleTapClaimsOneDay) {
    DailyBonus& bonus = Play().GetDailyBonus();
    ASSERT_TRUE(bonus.CanGetReward());
    Open(UIManager::WINDOW_DAILY_BONUS);
    EXPECT_EQ(Text("Today/Day"), "Day 1");
    EXPECT_EQ(Text("Second/Day"), "Day 2");
    EXPECT_EQ(Text("Second/Amount"), "30 MIN");
    EXPECT_EQ(Text("Extra"), "EXTRA REWARD");
    EXPECT_FALSE(Find("Big/Timer").IsActive());

    const double diamonds = Play().GetCurrency("diamond");
    // Three attempts to claim follow one another: two taps and a direct call that goes past the
    // button. Together they may pay the 5 diamonds and advance the day just once.
    Tap("Today");
    Tap("Today");
    Find("WindowDailyBonus").GetComponent<WindowDailyReward>()->GetReward(false);
    EXPECT_EQ(Play().GetCurrency("diamond"), diamonds + 5);
    EXPECT_EQ(bonus.GetCurrentDay(), 2);
    Frame();
    // Taken: the strip keeps the day just taken first and counts down to the next.
    EXPECT_EQ(Text("Today/Day"), "Day 1");
    EXPECT_TRUE(Find("Big/Timer").IsActive());
    // Only the 15 characters of the fixed prefix are compared, since the time after them depends
    // on the clock.
    EXPECT_EQ(Text("Big/Timer/Value").substr(0, 15), "NEXT REWARD IN ");
}

TEST_F(DailyViewsTest, QuestPointsFollowTheSetAndACompletionBeforeItCountsFliesToTheFirstPoint) {
    DailyQuestManager& quests = Play().GetDailyQuests();
    // The scene has two points and two rows, so the checks below hold only for a set of two
    // quests.
    ASSERT_EQ(quests.GetQuests().size(), 2u);
    // A set being built may report a quest before any quest of it counts as done.
    DynamicQuest stray(Play());
    DynamicQuest::OnDynamicQuestCompletedEvent.Raise(stray);
    // The fake host notes the name of the target and reports the arrival at once, so the flight is
    // over when Raise returns and no frame is needed.
    ASSERT_EQ(host.cubes.size(), 1u);
    EXPECT_EQ(host.cubes.back(), "P1");

    TapStreet(3);
    Open(UIManager::WINDOW_DAILY_QUESTS);
    EXPECT_EQ(Point("P1"), UIDailyQuestToggle::eQuestPointState::NotClaimed);
    EXPECT_EQ(Point("P2"), UIDailyQuestToggle::eQuestPointState::Incomplete);
    // The label counts claimed quests, not finished ones: the taps quest is done here and still
    // the text is 0/2. It becomes 1/2 after the claim.
    EXPECT_EQ(Text("Progress"), "0/2");
    const double diamonds = Play().GetCurrency("diamond");
    // The scene text has no object of this name, so it is given at run time. The second tap must
    // pay nothing: the diamonds rise by 2 once.
    Tap("ClaimReward.dq_taps");
    Tap("ClaimReward.dq_taps");
    EXPECT_EQ(Play().GetCurrency("diamond"), diamonds + 2);
    EXPECT_EQ(Point("P1"), UIDailyQuestToggle::eQuestPointState::Complete);
    EXPECT_EQ(Text("Progress"), "1/2");
    // The prize for the whole set stays locked while one of the two quests is open.
    EXPECT_FALSE(Find("Prize").GetComponent<engine::Button>()->IsInteractable());
}

TEST_F(DailyViewsTest, AButtonStaysOutOfTheColumnUntilItsLessonIsDone) {
    // The column has to be running before the weight is set, or there would be no shrink to cut
    // short.
    Frames(2);
    // Wanted while it shrinks out of the column at the start, which cuts the shrink short.
    Element("D").SetWeight(100);
    Frames(60, 0.05);
    EXPECT_FALSE(Element("D").GetActive());
    // The scale is compared as well as the active flag, because an element can be inactive for the
    // column and still be drawn at a part of its size.
    EXPECT_EQ(Find("D").GetTransform().LocalScale().x, 0.0f) << "a cut-short shrink left it on screen";
    Tap("ShowAll");
    Frames(20, 0.05);
    EXPECT_TRUE(Element("A").GetActive());
    EXPECT_FALSE(Element("D").GetActive()) << "showing the hidden ones brought it too";
    // Gives the elements brought in by ShowAll 15 s, so that the next part does not start in the
    // middle of their showing.
    Frames(300, 0.05);

    // The weight of 100 was set while the lesson was still open and is not set again, so
    // completing the lesson alone has to bring D in.
    Play().SetTaskCompleted("lesson");
    Frames(60, 0.05);
    EXPECT_TRUE(Element("D").GetActive());
    EXPECT_EQ(Find("D").GetTransform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Y("D"), -60);
}

TEST_F(DailyViewsTest, TheColumnStacksByWeightAndKeepsAWeightSetBeforeItStarted) {
    Element("A").SetWeight(300);
    Element("B").SetWeight(800);
    Element("C").SetWeight(1000);
    Frames(60, 0.05);
    // The lowest weight stands highest. The first centre lies at the padding of 10 plus half the
    // height of 100, so at -60; each next one is 100 + 20 lower, at -180 and -300.
    EXPECT_FLOAT_EQ(Y("A"), -60);
    EXPECT_FLOAT_EQ(Y("B"), -180);
    EXPECT_FLOAT_EQ(Y("C"), -300);
    // D is out of the column too, but it waits for its lesson and does not bring up ShowAll. B,
    // sent away by a weight of 0 below, does.
    EXPECT_FALSE(Find("ShowAll").IsActive());

    Element("B").SetWeight(0);
    Frames(60, 0.05);
    EXPECT_FALSE(Element("B").GetActive());
    // C moves up from the third place to the second, which B has left.
    EXPECT_FLOAT_EQ(Y("C"), -180);
    EXPECT_TRUE(Find("ShowAll").IsActive());

    // An element that no column has taken yet keeps its weight for when one does.
    auto& loose = Find("Banner").AddComponent<GroupWeightElement>();
    loose.SetWeight(500);
    EXPECT_EQ(loose.GetWeight(), 500);
}

TEST_F(DailyViewsTest, ARelayoutThatCutsAPulseShortLeavesTheButtonAtItsSize) {
    Element("B").SetWeight(800);
    Element("C").SetWeight(1000);
    // B and C first come to rest at -60 and -180. A then takes the first place and pushes each of
    // them down by 120.
    Frames(60, 0.05);
    // A button above pushes both down by more than the pulse's threshold: they swell as they move.
    Element("A").SetWeight(300);
    // Late in the move, when what is left of it is too short for a pulse of its own.
    Frames(8, 0.05);
    // Guards the test itself: unless B is visibly swollen after these 0.4 s, the next relayout has
    // no pulse to cut short and the checks below would prove nothing.
    ASSERT_GT(Find("B").GetTransform().LocalScale().x, 1.05f);
    // Removing C starts a new layout in mid-pulse, though B's own place stays the second one, at
    // -180.
    Element("C").SetWeight(0);
    Frames(60, 0.05);
    EXPECT_FLOAT_EQ(Find("B").GetTransform().LocalScale().x, 1.0f) << "left swollen by the cut-short pulse";
    EXPECT_FLOAT_EQ(Y("B"), -180);
}

TEST_F(DailyViewsTest, TheVideoButtonWithoutAVideoExplainsWhyInTheInformationWindow) {
    Frames(2);
    // A text left from an earlier use must be replaced, so the title is filled with something the
    // check below would notice.
    Find("WindowInfoSimple/Panel/Title").GetComponent<engine::Label>()->SetText("stale");
    Tap("AdBonus");
    Frames(15, 0.025);
    ASSERT_TRUE(Find("WindowInfoSimple").IsActive());
    EXPECT_EQ(Text("WindowInfoSimple/Panel/Title"), "--no_ads_title--");
    EXPECT_EQ(Text("WindowInfoSimple/Panel/Text"), "--no_ads_desc--");
    // No reward is left waiting at the host, so the tap did not start a video.
    EXPECT_TRUE(host.pendingReward == nullptr);
}

TEST_F(DailyViewsTest, ABannerOfAnUnloadedSceneNoLongerAnswers) {
    Business& business = *Play().GetBusiness("shop_a");
    city::MainController::OnBusinessOpenedEvent.Raise(business);
    // Shows that the banner does answer while its scene is loaded; without this the unchanged
    // count at the end would mean little.
    EXPECT_EQ(Count(host.sounds, "trophy"), 1);
    // The main scene is loaded anew, as after an abdication.
    world->AddContentText("scenes/Empty.xml", kEmpty);
    world->LoadScene("Empty", engine::LoadMode::Single);
    // The old scene is gone only after some frames, and the check that follows makes sure of it
    // before the event is raised again.
    Frames(3);
    ASSERT_EQ(world->FindObject("Banner", engine::Include::Inactive), nullptr);
    // The event is static and outlives the scene. A banner that stayed subscribed would be called
    // here after its object is gone, and a second trophy sound would show it.
    city::MainController::OnBusinessOpenedEvent.Raise(business);
    EXPECT_EQ(Count(host.sounds, "trophy"), 1);
}

} // namespace
} // namespace ui::testing
