/*
 * Checks how conditions are built from text signatures, when they complete, and how quests and
 * trophies build on them. A signature goes through ConditionFactory into a ConditionsHandler, and
 * taps, collected items, params and added quests on the shared adventure then drive it to
 * completion. Completion is reported as an event at the moment it happens, so tests connect their
 * listeners before the step that should trigger it. A condition that already holds when built is
 * complete without any event.
 */
#include "progress_fixture.h"
#include "state/adventure.h"
#include "state/condition.h"
#include "state/quest.h"
#include "state/stats.h"

#include "core/json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using progress_test::ErrorLog;

class ConditionTest : public progress_test::PlaythroughTest {
protected:
    /// A group of one condition built from `sig`, and how often the group reported a completion.
    struct Group {
        // The handler is declared before the subscriptions, so the subscriptions are destroyed
        // first, while the event they are connected to still exists.
        ConditionsHandler handler;
        int heard = 0;
        core::Subscriptions listening;
    };

    // The group lives on the heap because the listener keeps its address, which must stay the same
    // when the pointer is returned. The listener is connected before the condition is added, so a
    // count of 0 means no event was sent, not that it was missed.
    std::unique_ptr<Group> Build(const std::string& sig, const std::string& defaultType) {
        auto group = std::make_unique<Group>();
        group->handler.OnConditionCompleteEvent.Connect(group->listening, [g = group.get()] { ++g->heard; });
        group->handler.AddCondition(ConditionFactory::Create(*adventure, sig, defaultType));
        return group;
    }
};

// The default type is used only when the signature leaves its type out. The fully written ones are
// therefore given a wrong default on purpose, which must be ignored.
TEST_F(ConditionTest, ShortAndFullSignaturesBuildTheSameCondition) {
    struct Case {
        std::string sig;
        std::string defaultType;
    };
    // The suffix #0 is a power of ten, so 3#0 is still a need of 3.
    for (const Case& c : {Case{"gClickTotal:3", "collect"}, Case{"collect:gClickTotal:3", "have"},
                          Case{"collect:gClickTotal:3#0", "param"}}) {
        auto group = Build(c.sig, c.defaultType);
        ASSERT_EQ(group->handler.GetCount(), 1) << c.sig;
        auto* collect = dynamic_cast<ConditionGlobalCollect*>(group->handler.GetConditions()[0].get());
        ASSERT_NE(collect, nullptr) << c.sig;
        EXPECT_EQ(collect->GetStatID(), "gClickTotal");
        EXPECT_DOUBLE_EQ(collect->GetNeed(), 3.0) << c.sig;
    }
    for (const std::string& sig : {std::string("upgrade:u1"), std::string("have:upgrade:u1")}) {
        auto group = Build(sig, "have");
        ASSERT_EQ(group->handler.GetCount(), 1);
        EXPECT_NE(dynamic_cast<ConditionHave*>(group->handler.GetConditions()[0].get()), nullptr) << sig;
    }
}

TEST_F(ConditionTest, CollectConditionReportsOnceWhenItsStatisticReachesTheNeed) {
    auto group = Build("gClickTotal:3", "collect");
    // Builds are another statistic and must not move the click count.
    adventure->Collect("build", "bakery", 5);
    Tap(2);
    EXPECT_FALSE(group->handler.IsCompleted());
    EXPECT_DOUBLE_EQ(group->handler.GetConditions()[0]->GetValue(), 2.0);
    Tap();
    Tap();
    EXPECT_TRUE(group->handler.IsCompleted());
    EXPECT_EQ(group->heard, 1);
    // Once complete it stops listening, so it keeps the value it completed with.
    EXPECT_DOUBLE_EQ(group->handler.GetConditions()[0]->GetValue(), 3.0);
}

// A need of 0 is met before anything is counted. The extra tap shows that such a condition does
// not report late either.
TEST_F(ConditionTest, ConditionThatHoldsWhenBuiltIsCompleteButHeardByNobody) {
    Tap(5);
    for (const std::string& sig :
         {std::string("gClickTotal:5"), std::string("gClickTotal:0"), std::string("gTreasure:0")}) {
        auto group = Build(sig, "collect");
        EXPECT_TRUE(group->handler.IsCompleted()) << sig;
        Tap();
        EXPECT_EQ(group->heard, 0) << sig;
    }
}

// The three texts fail in different ways: no value part, an unknown statistic, an unknown type.
// Each gives a null condition, which the handler logs and leaves out. A group with no conditions
// counts as complete, so such a signature holds nothing back.
TEST_F(ConditionTest, SignaturesThatBuildNothingLeaveAnEmptyGroupThatHolds) {
    ErrorLog errors;
    for (const std::string& sig :
         {std::string("someAlignment"), std::string("gNoSuchStat:1"), std::string("owns:upgrade:u1")}) {
        auto group = Build(sig, "collect");
        EXPECT_EQ(group->handler.GetCount(), 0) << sig;
        EXPECT_TRUE(group->handler.IsCompleted()) << sig;
    }
    EXPECT_EQ(errors.Count("ConditionsHandler::AddCondition:: condition is null"), 3);
    EXPECT_TRUE(
        errors.Contains("ConditionFactory::Create::data.stat is null for gNoSuchStat:1  def: collect"));
    EXPECT_TRUE(errors.Contains(
        "ConditionFactory::Create:: unknown condition type for owns:upgrade:u1  def: collect"));
}

TEST_F(ConditionTest, ParamConditionMatchesExactlyOrAnyTextForAStar) {
    struct Case {
        std::string sig;
        std::vector<std::pair<std::string, bool>> steps;
    };
    // The star takes any text but the empty one. Matching is case sensitive, so Trader does not
    // satisfy trader, and a completed condition stays complete when the param changes again.
    // Everything after the param name is the wanted text, so a:b keeps its colon.
    const Case cases[] = {
        {"alignment:*", {{"", false}, {"x", true}}},
        {"alignment:trader", {{"Trader", false}, {"neutral", false}, {"trader", true}, {"neutral", true}}},
        {"param:alignment:a:b", {{"a", false}, {"a:b", true}}},
    };
    for (const Case& c : cases) {
        // The param outlives the group of the previous case. Without this reset a leftover text
        // could satisfy the next condition while it is built, and heard would stay 0.
        adventure->SetParam("alignment", "");
        auto group = Build(c.sig, "param");
        for (const auto& [value, holds] : c.steps) {
            adventure->SetParam("alignment", value);
            EXPECT_EQ(group->handler.IsCompleted(), holds) << c.sig << " at '" << value << "'";
        }
        EXPECT_EQ(group->heard, 1) << c.sig;
    }
}

// Both the kind and the id must match: adding q1 completes quest:q1, but neither quest:q2 nor
// boss:q1.
TEST_F(ConditionTest, HaveConditionFollowsItsKindAndId) {
    auto quest = Build("have:quest:q1", "have");
    auto other = Build("have:quest:q2", "have");
    auto unknown = Build("have:boss:q1", "have");
    ASSERT_TRUE(adventure->AddQuest(Quest::Create(*adventure, "q1")));
    EXPECT_TRUE(quest->handler.IsCompleted());
    EXPECT_EQ(quest->heard, 1);
    EXPECT_FALSE(other->handler.IsCompleted());
    EXPECT_FALSE(unknown->handler.IsCompleted());

    // Built after the quest was added, this condition holds from the start, so no event follows.
    auto late = Build("quest:q1", "have");
    EXPECT_TRUE(late->handler.IsCompleted());
    EXPECT_EQ(late->heard, 0);
}

// Clearing removes the condition together with its listening, so passing the need of 2 is not
// heard. The group is complete only because it is now empty.
TEST_F(ConditionTest, ClearedGroupStopsListening) {
    auto group = Build("gClickTotal:2", "collect");
    group->handler.Clear();
    Tap(5);
    EXPECT_EQ(group->heard, 0);
    EXPECT_TRUE(group->handler.IsCompleted());
}

class QuestTrophyTest : public progress_test::PlaythroughTest {};

// Completion and unlocking are independent, and a claim needs both. The first tap completes q2
// while it is still locked; adding q1 to the adventure is what unlocks it.
TEST_F(QuestTrophyTest, QuestCompletesWhileLockedAndIsClaimableOnlyOnceUnlocked) {
    std::vector<std::string> events;
    core::Subscriptions listening;
    // These events belong to the Quest class, not to one quest, so one list shows the order across
    // both. They are connected before the quests are created in order to catch the unlocking of
    // q1.
    Quest::OnQuestUnlockedEvent.Connect(listening,
                                        [&](Quest& q) { events.push_back("unlocked " + q.GetID()); });
    Quest::OnQuestCompletedEvent.Connect(listening,
                                         [&](Quest& q) { events.push_back("completed " + q.GetID()); });

    auto first = Quest::Create(*adventure, "q1");
    auto second = Quest::Create(*adventure, "q2");
    EXPECT_EQ(second->GetGoalOneId(), "collect");
    EXPECT_EQ(second->GetGoalOneValue(), 0);
    EXPECT_EQ(first->GetGoalOneId(), "gClickTotal");
    EXPECT_EQ(first->GetGoalOneValue(), 3);

    Tap();
    EXPECT_TRUE(second->IsCompleted());
    EXPECT_FALSE(second->IsClaimable());
    EXPECT_FALSE(first->IsCompleted());
    Tap(2);
    ASSERT_TRUE(first->IsClaimable());
    ASSERT_TRUE(adventure->AddQuest(first));
    // Adding the same quest again is refused.
    EXPECT_FALSE(adventure->AddQuest(first));
    EXPECT_TRUE(second->IsClaimable());
    EXPECT_EQ(events,
              (std::vector<std::string>{"unlocked q1", "completed q2", "completed q1", "unlocked q2"}));
}

// The location comes from the design row, so the stored trader is replaced by neutral. When the
// row no longer exists FromDict returns false, yet the id is kept and can be written out again.
TEST_F(QuestTrophyTest, StoredQuestKeepsItsRowsLocationAndUnknownIdsStillCount) {
    Quest quest(*adventure);
    ASSERT_TRUE(quest.FromDict(core::ReadJson(R"({"id":"q1","location":"trader"})")));
    EXPECT_EQ(core::WriteJson(quest.ToDict()), R"({"id":"q1","location":"neutral"})");

    Quest gone(*adventure);
    EXPECT_FALSE(gone.FromDict(core::ReadJson(R"({"id":"q_removed","location":"neutral"})")));
    EXPECT_EQ(gone.GetID(), "q_removed");
    Trophy trophy(*adventure);
    EXPECT_FALSE(trophy.FromDict(core::ReadJson(R"({"id":"t_removed"})")));
    EXPECT_EQ(core::WriteJson(trophy.ToDict()), R"({"id":"t_removed"})");
}

TEST_F(QuestTrophyTest, EarningATrophyTracksAndChecksTheNextOfItsThread) {
    // Tracking starts in PostInit, with only the first trophy of a thread; a2 has to wait for a1.
    adventure->PostInit();
    EXPECT_FALSE(adventure->IsTrophyTracked("t0"));
    EXPECT_TRUE(adventure->IsTrophyTracked("a1"));
    EXPECT_FALSE(adventure->IsTrophyTracked("a2"));
    EXPECT_TRUE(adventure->IsTrophyTracked("b1"));

    std::vector<std::string> earned;
    core::Subscriptions listening;
    Trophy::OnTrophyCompletedEvent.Connect(listening, [&](Trophy& t) { earned.push_back(t.GetID()); });
    Tap(2);
    // The later trophy of the thread is earned inside the earlier one's step, so it is announced first.
    EXPECT_EQ(earned, (std::vector<std::string>{"a2", "a1"}));
    EXPECT_TRUE(adventure->IsTrophyExists("a1"));
    EXPECT_TRUE(adventure->IsTrophyExists("a2"));
    EXPECT_TRUE(adventure->GetTrophy("a2").GetIsSecret());
    EXPECT_FALSE(adventure->IsTrophyTracked("a2"));
    // This holds whether or not b1 has been earned. It only rules out a trophy being earned and
    // still tracked.
    EXPECT_FALSE(adventure->IsTrophyTracked("b1") && adventure->IsTrophyExists("b1"));
}

// The taps come before tracking starts, so no later change can trigger the check. PostInit itself
// has to earn a1, and then a2 behind it.
TEST_F(QuestTrophyTest, TrophyThatAlreadyHoldsIsEarnedWhenTracked) {
    Tap(2);
    adventure->PostInit();
    EXPECT_TRUE(adventure->IsTrophyExists("a1"));
    EXPECT_TRUE(adventure->IsTrophyExists("a2"));
    EXPECT_FALSE(adventure->IsTrophyExists("t0"));
}

} // namespace
