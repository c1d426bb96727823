/*
 * Runs the tutorial driver over small tables of steps written in the tests and checks which step
 * is current, which are stored as completed and what the overlay shows. Start fills the step and
 * text tables, loads a scene with the shipped overlay, and tells the driver that the level has
 * loaded; the tables must be ready before that. From then on a test acts as the game would: it
 * taps the blocker, reports button presses, raises events, opens windows or adds to the player's
 * state. The completed steps live in the player's record, so replacing it and reporting the level
 * again plays a restart.
 */
#include "interface_fixture.h"

#include "city/people/manager_human.h"
#include "core/log.h"
#include "core/safe_file.h"
#include "engine/widgets/graphic.h"
#include "state/game_data.h"
#include "state/location.h"
#include "state/manager.h"
#include "state/stats.h"
#include "state/tutorial.h"
#include "tables/data_tables.h"
#include "tables/local_tables.h"
#include "ui/tutorial/tutorial_mono.h"
#include "ui/widgets/button_click_notify.h"
#include "ui/windows/window_manager.h"

#include <gtest/gtest.h>

namespace ui::testing {
namespace {

// One row of the step table. The tests fill it by position, so the order of the fields matters,
// and the defaults make {"first"} a necessary tap step of thread 0, without chain or delay, for
// whatever window.
struct StepRow {
    const char* id = nullptr;
    int thread = 0;
    // Steps with the same number other than 0 form a chain and are stored together when the last
    // one completes; a step with 0 is stored by itself.
    int chain = 0;
    bool necessary = true;
    const char* action = "tap";
    // Read according to the action: a button path for "click", a name and an amount as in
    // "usd:250" for "currency" and "collect", a list of names for "managerclick", a skill for
    // "waitskill".
    const char* goal = "";
    float delay = 0;
    const char* forWindow = "*";
    bool locBuy = false;
};

/// The tutorial's driver in its shipped overlay, playing a small table of steps.
class TutorialTest : public InterfaceTest {
protected:
    // Replaces both tables, so no step of the real game or of an earlier test can be picked. State
    // that a step should find at set-up must be given to the player before this call.
    void Start(std::initializer_list<StepRow> rows) {
        data::tutorial::clear();
        local::tutorial::clear();
        for (const StepRow& r : rows) {
            data::tutorial row;
            row.id = r.id;
            row.thread = r.thread;
            row.chain = r.chain;
            row.necessary = r.necessary;
            row.action = r.action;
            row.goal = r.goal;
            row.delay = r.delay;
            row.for_window = r.forWindow;
            row.for_business = "*";
            row.loc_buy = r.locBuy;
            row.invert = 1;
            row.popup_y = 0.5f;
            data::tutorial::add(row);
            local::tutorial text;
            text.id = r.id;
            text.desc = std::string("Step ") + r.id + " {count}";
            local::tutorial::add(text);
        }
        auto overlay = core::ReadFile(std::string(MARROWBY_CONTENT_DIR) + "/prefabs/tutorial.xml");
        // The prefab has to be known to the world before the scene that names it is loaded.
        world->AddContentText("prefabs/tutorial.xml", *overlay);
        LoadScene("Main", R"(<scene><object name="Canvas"><Canvas/><UIManager rootDialogs="Windows"/>
            <object name="Windows"><object name="WindowShop" active="0"><RectTransform/></object>
            <object name="WindowNoMana" active="0"><RectTransform/></object></object>
            <object name="Tutorial" prefab="tutorial"/></object></scene>)");
        driver = world->FindComponent<TutorialMono>();
        // The scene is loaded under the name "Main", so the level is reported by hand. Tests
        // repeat this call to play a restart.
        driver->OnLoadScene("Level");
        Frame();
    }
    // An empty string stands for no current step, so tests can compare ids without a null check.
    std::string Current() const {
        const data::tutorial* step = TutorialMono::GetCurrent();
        return step ? step->id : "";
    }
    bool Completed(const std::string& id) { return Play().GetTutorial().IsTaskCompleted(id); }
    std::string Message() { return Find("Message/Normal/Text").GetComponent<engine::Label>()->Text(); }

    // Found in the scene by Start and owned by the world, so it is null before Start and must not
    // be used once its object is destroyed.
    TutorialMono* driver = nullptr;
};

// Unnecessary steps that stand before the picked one count as completed, whatever their thread.
// The message keeps "{count}" as it is, since a tap step has nothing to count.
TEST_F(TutorialTest, AThreadStartSkipsUnnecessaryStepsAndTheBlockerCompletesATap) {
    Start({{"intro", 0, 0, false},
           {"boss_intro", 2, 0, false},
           {"first"},
           {"second", 0, 0, true, "click", "Shop/Go"}});
    EXPECT_TRUE(Completed("intro"));
    EXPECT_TRUE(Completed("boss_intro")) << "an unnecessary step of any thread before the pick is skipped";
    EXPECT_EQ(Current(), "first");
    EXPECT_TRUE(Find("Blocker").IsActive());
    EXPECT_TRUE(Find("Message").IsActive());
    EXPECT_EQ(Message(), "Step first {count}");

    Tap("Blocker");
    EXPECT_TRUE(Completed("first"));
    EXPECT_EQ(host.sounds.back(), "click");
    EXPECT_EQ(Current(), "second");
    // A click step completes on any report whose name is part of its goal.
    ButtonClickNotify::Notify("Go");
    EXPECT_TRUE(Completed("second"));
    EXPECT_FALSE(TutorialMono::IsTutorialActive());
    EXPECT_FALSE(Find("Message").IsActive());
}

// Both steps wait for the same button, so the second report of one press would complete "hurry"
// before the player had seen it.
TEST_F(TutorialTest, OnePressReportedTwiceCompletesOnlyOneOfTwoStepsOnTheSameButton) {
    Start({{"open", 0, 0, true, "click", "Panel/Go"}, {"hurry", 0, 0, true, "click", "Panel/Go"}});
    // The button's own notifier and the panel that owns it both report the press.
    ButtonClickNotify::Notify("Go");
    ButtonClickNotify::Notify("Go");
    EXPECT_TRUE(Completed("open"));
    EXPECT_EQ(Current(), "hurry");
    // Reports within one frame count as one press; the next frame makes the driver listen again.
    Frame();
    ButtonClickNotify::Notify("Go");
    EXPECT_TRUE(Completed("hurry")) << "the next press completes the next step";
}

// The steps a and b share chain 3. The driver moves on from a to b at once, but a enters the
// record only together with b, and c, outside the chain, follows.
TEST_F(TutorialTest, AChainIsStoredOnlyWhenItsLastStepCompletes) {
    Start({{"a", 0, 3}, {"b", 0, 3}, {"c"}});
    Tap("Blocker");
    EXPECT_EQ(Current(), "b");
    EXPECT_FALSE(Completed("a")) << "a restart in the middle plays the chain again";
    Tap("Blocker");
    EXPECT_TRUE(Completed("a"));
    EXPECT_TRUE(Completed("b"));
    EXPECT_EQ(Current(), "c");
}

// The player starts with 5 clicks: 3 are already reached, and 8 leave 3 to go, which is the count
// in the message. One more click leaves 2, and two more complete the step at once.
TEST_F(TutorialTest, CountingStepsCompleteAlsoWhenTheirGoalIsMetAtSetUp) {
    Play().GetStats().Add("gClickTotal", 5);
    Play().AddCurrency(100, "usd");
    Start({{"met", 0, 0, true, "collect", "gClickTotal:3"},
           {"clicks", 0, 0, true, "collect", "gClickTotal:8"},
           {"money", 0, 0, true, "currency", "usd:250"}});
    EXPECT_TRUE(Completed("met")) << "a goal already reached would wait for ever";
    EXPECT_EQ(Current(), "clicks");
    EXPECT_EQ(Message(), "Step clicks 3");
    Play().GetStats().Add("gClickTotal", 1);
    EXPECT_EQ(Message(), "Step clicks 2");
    Play().GetStats().Add("gClickTotal", 2);
    EXPECT_EQ(Current(), "money");
    // This frame shows that 100 of 250 is not enough. The 150 added next make exactly 250, and
    // reaching the amount is sufficient.
    Frame();
    EXPECT_EQ(Current(), "money");
    Play().AddCurrency(150, "usd");
    Frame();
    EXPECT_TRUE(Completed("money"));
}

// The goal is met from the start, yet the step first sits out its delay of 0.5. It then completes
// in the moment it would be shown, and the overlay must appear for the step after it.
TEST_F(TutorialTest, AStepThatCompletesWhenItsDelayEndsShowsTheNextOne) {
    Play().GetStats().Add("gClickTotal", 5);
    Start({{"met", 0, 0, true, "collect", "gClickTotal:3", 0.5f}, {"after"}});
    EXPECT_TRUE(driver->IsWaiting());
    Frames(30);
    EXPECT_TRUE(Completed("met"));
    EXPECT_EQ(Current(), "after");
    EXPECT_FALSE(driver->IsWaiting());
    EXPECT_TRUE(Find("Message").IsActive()) << "the next step would stay hidden for ever";
    EXPECT_TRUE(Find("Blocker").IsActive());
}

// The second step of chain 2 can be taught only inside its window. If a window closes and the
// lesson is still undone, the driver goes back to "open", whose press leads to that window.
TEST_F(TutorialTest, ALessonInAWindowClosedWithoutItStartsItsChainOver) {
    Start({{"open", 0, 2}, {"inside", 0, 2, true, "tap", "", 0, "WindowShop"}, {"after"}});
    Tap("Blocker");
    UIManager::Instance()->ShowWindow("WindowShop");
    // Frames run after each opening and closing so that the driver can notice the change.
    Frames(5);
    EXPECT_EQ(Current(), "inside");
    UIManager::Instance()->CloseWindow("WindowShop");
    Frames(5);
    EXPECT_EQ(Current(), "open") << "the lesson would wait for a window nothing asks for";
    EXPECT_TRUE(Find("Message").IsActive());

    // The press that should open the lesson's window opened another one instead.
    Tap("Blocker");
    UIManager::Instance()->ShowWindow("WindowNoMana");
    Frames(5);
    UIManager::Instance()->CloseWindow("WindowNoMana");
    Frames(5);
    EXPECT_EQ(Current(), "open");
    EXPECT_TRUE(Find("Message").IsActive());
}

// Thread 0 comes first, even when the boss has already fallen. A later thread goes on from its
// first undone step if it has begun, and a thread whose last step is stored counts as finished,
// even with a gap before it.
TEST_F(TutorialTest, ALaterThreadThatHadBegunGoesOnAfterARestart) {
    data::boss::clear();
    data::boss first;
    first.id = "boss_first";
    first.location = "neutral";
    data::boss::add(first);
    // What the record holds at the restart, whether the first boss has fallen, and the step that
    // must then be current; an empty name means that nothing plays.
    struct Case {
        std::vector<std::string> stored;
        bool bossFell;
        std::string current;
    } cases[] = {
        {{}, true, "street"},
        {{"street"}, false, ""},
        {{"street", "bar"}, false, "open"},
        {{"street", "bar", "open"}, false, ""},
        {{"street", "bar", "open"}, true, "praise"},
        {{"street", "praise"}, false, "advice"},
        {{"street", "praise", "advice"}, true, ""},
        // A thread played through before its first step was added to the table.
        {{"street", "open"}, false, ""},
    };
    // The shop's thread waits for the navigation bar until its first step is done; the boss's thread
    // begins with the boss's fall.
    Start({{"street"}, {"bar", 1}, {"open", 1}, {"praise", 2}, {"advice", 2}});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.stored) + (c.bossFell ? " after the boss" : ""));
        Tutorial& record = Play().GetTutorial();
        // Assigning through the reference empties the player's own record, so no case sees what an
        // earlier one stored.
        record = Tutorial();
        for (const std::string& id : c.stored)
            record.SetTaskCompleted(id);
        Play().GetGameData().GetLocation("neutral")->BossID = c.bossFell ? 1 : 0;
        driver->OnLoadScene("Level");
        Frame();
        EXPECT_EQ(Current(), c.current);
    }
}

// The boss's lesson stands behind two steps of its thread that the player has passed by. The
// boss's coming must jump over them and mark them completed, or they would be asked for
// afterwards.
TEST_F(TutorialTest, TheFirstBossIsIntroducedAlsoWhenItsShopWasOpenedWithoutItsLessons) {
    data::boss::clear();
    data::boss first;
    first.id = "boss_first";
    first.location = "neutral";
    first.health = "100";
    data::boss::add(first);
    Start({{"street"},
           {"bar", 1, 0, true, "click", "Bar/Go"},
           {"open", 1, 0, true, "click", "Lock/Go"},
           {"boss", 1, 0, true, "tap", "first_boss"},
           {"praise", 2}});
    driver->OnBossComing("boss_first");
    EXPECT_EQ(Current(), "street") << "the running lesson goes on; the boss waits for its end";
    Tap("Blocker");
    EXPECT_EQ(Current(), "") << "no boss in the street";

    // The lesson is about the first boss in the table, so the coming of another one starts
    // nothing.
    driver->OnBossComing("boss_other");
    EXPECT_EQ(Current(), "");
    driver->OnBossComing("boss_first");
    EXPECT_EQ(Current(), "boss");
    EXPECT_TRUE(Completed("bar"));
    EXPECT_TRUE(Completed("open"));
    Tap("Blocker");
    EXPECT_EQ(Current(), "");
    driver->OnBossComing("boss_first");
    EXPECT_EQ(Current(), "") << "taught once";

    // A boss that came while the first lessons ran is introduced when they end.
    Play().GetTutorial() = Tutorial();
    driver->OnLoadScene("Level");
    Frame();
    ASSERT_EQ(Current(), "street");
    // The driver hears no boss coming after this restart, so the lesson has to follow from the
    // boss that the player's state already names.
    ASSERT_NE(Play().GetNextBoss(), nullptr);
    Tap("Blocker");
    EXPECT_EQ(Current(), "boss");
}

// The lesson names "sellout", but the manager who was tapped casts "profitup". The wait must end
// with the skill that really ran, or the player would be stuck in it.
TEST_F(TutorialTest, ASkillLessonEndsWithTheSkillThatWasCastAndIsOverAfterARestartDuringIt) {
    const StepRow lesson[] = {{"tap_manager", 0, 5, true, "managerclick", "shop_a1,shop_a2"},
                              {"start", 0, 5, true, "click", "Go"},
                              {"wait", 0, 5, true, "waitskill", "sellout"},
                              {"after"}};
    // The shop's other manager was tapped, and its own skill started instead of the one the lesson names.
    Start({lesson[0], lesson[1], lesson[2], lesson[3]});
    Manager& other = *Play().GetManager("shop_a1");
    ButtonClickNotify::Notify("shop_a1");
    ButtonClickNotify::Notify("Go");
    other.Activate();
    Frame();
    EXPECT_EQ(Current(), "wait");
    // A skill ending in another shop is not the one awaited: the manager who was tapped is still
    // active.
    city::ManagerHuman::OnSkillDeactivatedAction.Raise("shop_b", "profitup");
    EXPECT_EQ(Current(), "wait") << "the skill that was cast still runs";
    // Runs the manager's skill out before the event is raised; the same event while it still ran
    // would not be its end.
    other.Update(1000.0f);
    city::ManagerHuman::OnSkillDeactivatedAction.Raise("shop_a", "profitup");
    EXPECT_EQ(Current(), "after") << "the lesson would wait for a skill nobody cast";
    EXPECT_TRUE(Completed("tap_manager"));

    // Closed while the skill ran: after the restart the skill is spent and no manager casts it.
    Play().GetTutorial() = Tutorial();
    driver->OnLoadScene("Level");
    EXPECT_EQ(Current(), "tap_manager");
    // With the named skill in the player's state the chain counts as done. The load just before
    // this, without it, began again at the first step.
    Play().AddSkill("sellout");
    driver->OnLoadScene("Level");
    EXPECT_EQ(Current(), "after");
    EXPECT_TRUE(Completed("start"));
    EXPECT_TRUE(Completed("wait"));
}

// A step is current from the moment it is picked, but it shows only while its window is open, and
// its delay starts with that opening. Being outside a chain, it stays current when the window
// closes instead of starting over.
TEST_F(TutorialTest, StepsWaitForTheirWindowAndDelayAndTheQueriesFollowTheStep) {
    Start({{"shop", 0, 0, true, "tap", "", 0.5f, "WindowShop", true}});
    EXPECT_EQ(Current(), "shop");
    // While this step is current its loc_buy flag leaves upgrading allowed and levelling up
    // barred, even before its window opens.
    EXPECT_FALSE(TutorialMono::CanLevelUp());
    EXPECT_TRUE(TutorialMono::CanUpgrade());
    EXPECT_FALSE(TutorialMono::IsTutorialShowing()) << "its window is not open";
    EXPECT_FALSE(Find("Message").IsActive());

    UIManager::Instance()->ShowWindow("WindowShop");
    EXPECT_TRUE(driver->IsWaiting());
    EXPECT_FALSE(Find("Message").IsActive());
    Frames(30);
    EXPECT_FALSE(driver->IsWaiting());
    EXPECT_TRUE(Find("Message").IsActive());

    UIManager::Instance()->CloseWindow("WindowShop");
    Frames(20);
    EXPECT_FALSE(Find("Message").IsActive());
    EXPECT_TRUE(TutorialMono::IsTutorialActive()) << "a hidden step is still current";
}

// The driver listens to button reports and to the player's state, and both outlive it. After its
// end a press or a newly started thread must not reach it, and the static queries must answer that
// no tutorial runs.
TEST_F(TutorialTest, ADestroyedDriverHearsNothingMore) {
    Start({{"first", 0, 0, true, "click", "Go"}, {"second"}});
    driver->GetObject().Destroy();
    // The frame lets the destruction take effect before the events are sent.
    Frame();
    ButtonClickNotify::Notify("Go");
    Play().StartTutorial(0);
    EXPECT_FALSE(Completed("first"));
    EXPECT_FALSE(TutorialMono::IsTutorialActive());
}

} // namespace
} // namespace ui::testing
