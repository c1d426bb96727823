/*
 * Checks three timed features of an adventure: daily quest sets, spells and instant offers. Quest
 * sets and spells read the manual clock, which tests move with Advance, while an offer is given
 * its elapsed time through Update. Progress of a quest set is measured from baselines kept in the
 * adventure's Stats, so a manager read back from its stored form needs the same adventure.
 * Durations and counts come from global settings that the fixtures write before each test.
 */
#include "progress_fixture.h"
#include "state/adventure.h"
#include "state/daily_offer.h"
#include "state/daily_quest.h"
#include "state/mana.h"
#include "state/spell.h"
#include "state/stats.h"

#include "core/json.h"
#include "core/random.h"
#include "tables/data_settings.h"
#include "tables/data_tables.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace {

using progress_test::ErrorLog;
constexpr int64_t secondMs = 1000;

class DailyQuestTest : public progress_test::PlaythroughTest {
protected:
    // The wait between two quest sets, in seconds.
    void SetUp() override { data::general::daily::quest_duration = 600; }
};

// The 10 taps and 4 builds made before activation must not count. After one more tap the value is
// 11 - 10 = 1.
TEST_F(DailyQuestTest, TasksCountFromTheStartOfTheSetAlsoAfterARestart) {
    Tap(10);
    adventure->Collect("build", "bakery", 4);
    DailyQuestManager manager(*adventure);
    manager.Init();
    ASSERT_TRUE(manager.CanActivate());
    manager.Activate();
    ASSERT_EQ(manager.GetQuests().size(), 2u);
    DynamicQuest& task = *manager.GetQuests()[0];
    EXPECT_FALSE(task.IsCompleted());
    // The second task is complete with a current value of 0, so it asks for no progress at all.
    EXPECT_TRUE(manager.GetQuests()[1]->IsCompleted());
    EXPECT_DOUBLE_EQ(manager.GetQuests()[1]->GetCurrentValue(), 0.0);

    Tap(1);
    const auto stored = core::ReadJson(core::WriteJson(manager.ToDict()));
    // The record holds no baselines. The reread manager still shows 1 tap because it finds them in
    // the adventure's Stats.
    EXPECT_EQ(core::WriteJson(stored), R"({"activatedAt":1704844800000,"finishedAt":0,"quest":[)"
                                       R"({"id":"dq1","isClaimed":false},{"id":"dq2","isClaimed":false}]})");

    DailyQuestManager reread(*adventure);
    ASSERT_TRUE(reread.FromDict(stored));
    ASSERT_EQ(reread.GetQuests().size(), 2u);
    EXPECT_DOUBLE_EQ(reread.GetQuests()[0]->GetCurrentValue(), 1.0);

    // The second goal counts builds from the builds made before the set, not from the taps.
    Tap(1);
    EXPECT_FALSE(reread.GetQuests()[0]->IsCompleted());
    adventure->Collect("build", "bakery", 1);
    EXPECT_TRUE(reread.GetQuests()[0]->IsCompleted());

    // A task no longer in the design is left out; one whose claim is not known fails the whole record.
    DailyQuestManager mixed(*adventure);
    ASSERT_TRUE(mixed.FromDict(core::ReadJson(
        R"({"activatedAt":5,"finishedAt":0,"quest":[{"id":"gone","isClaimed":true},{"id":"dq2","isClaimed":true}]})")));
    ASSERT_EQ(mixed.GetQuests().size(), 1u);
    EXPECT_TRUE(mixed.GetQuests()[0]->IsClaimed());
    // A missing claim flag throws instead of being taken as false, which would let a reward be
    // claimed twice.
    EXPECT_THROW(mixed.FromDict(core::ReadJson(R"({"activatedAt":5,"finishedAt":0,"quest":[{"id":"dq2"}]})")),
                 std::invalid_argument);
}

TEST_F(DailyQuestTest, ClaimingTheSetDropsBaselinesAndStartsTheWait) {
    DailyQuestManager manager(*adventure);
    manager.Init();
    manager.Activate();
    Stats& stats = adventure->GetStats();
    // A baseline is stored under the quest id for the first goal and under BaselineKey for a
    // further one. Claiming has to remove both, or the next set with dq1 could count from old
    // values.
    EXPECT_TRUE(stats.IsSavedValueExists("dq1"));

    int claims = 0;
    core::Subscriptions listening;
    DailyQuestManager::OnClaimRewardAction.Connect(listening, [&] { ++claims; });
    manager.ClaimReward();
    EXPECT_EQ(claims, 1);
    EXPECT_FALSE(stats.IsSavedValueExists("dq1"));
    EXPECT_FALSE(stats.IsSavedValueExists(DynamicQuest::BaselineKey("dq1", 1)));
    EXPECT_TRUE(manager.GetQuests().empty());
    EXPECT_EQ(manager.GetTimerTime(), 600 * secondMs);
    EXPECT_FALSE(manager.CanActivate());

    clock->Advance(600 * secondMs);
    EXPECT_EQ(manager.GetTimerTime(), 0);
    // The timer shows 0 at exactly 600 seconds, but activation opens only once that time has
    // passed, one millisecond later.
    EXPECT_FALSE(manager.CanActivate());
    clock->Advance(1);
    EXPECT_TRUE(manager.CanActivate());

    manager.Activate();
    // Clear, unlike ClaimReward, leaves no wait behind.
    manager.Clear();
    EXPECT_TRUE(manager.CanActivate());
}

class SpellTest : public progress_test::PlaythroughTest {
protected:
    std::unique_ptr<Spell> Make(const std::string& id) { return SpellFactory::Create(*adventure, id); }
};

// The spell runs 30 seconds. The recast at 20 seconds adds another 30 to the end instead of
// starting over, so the run lasts until 60: still active at 59, over at the first Update after 60.
TEST_F(SpellTest, RunEndsOnceAtTheFirstStepAfterItsTimeAndARecastExtendsIt) {
    auto spell = Make("holy_light");
    ASSERT_TRUE(spell);
    EXPECT_TRUE(spell->IsUnlocked());
    EXPECT_FALSE(spell->IsActive());
    EXPECT_EQ(spell->GetCost(), 10);

    spell->Activate();
    // Activate only records the cast; the spell becomes active at the next Update.
    EXPECT_FALSE(spell->IsActive());
    EXPECT_EQ(spell->GetSignature(), "upTreasure:2");
    spell->Update();
    EXPECT_TRUE(spell->IsActive());
    EXPECT_FLOAT_EQ(spell->GetProgress(), 1.0f);

    clock->Advance(20 * secondMs);
    spell->Activate();
    clock->Advance(39 * secondMs);
    spell->Update();
    EXPECT_TRUE(spell->IsActive());
    clock->Advance(1 * secondMs + 1);
    spell->Update();
    EXPECT_FALSE(spell->IsActive());
}

TEST_F(SpellTest, StoredRunResumesWithItsExtension) {
    auto spell = Make("holy_light");
    spell->Activate();
    // A second cast at the same instant gives 30 + 30 seconds. After 45 of them 15 are left.
    spell->Activate();
    const auto stored = core::ReadJson(core::WriteJson(spell->ToDict()));
    EXPECT_EQ(core::WriteJson(stored), R"({"id":"holy_light","startedAt":1704844800000,"addedDuration":30})");

    clock->Advance(45 * secondMs);
    auto reread = Make("holy_light");
    ASSERT_TRUE(reread->FromDict(stored));
    // A restored run is active straight after FromDict, without waiting for an Update.
    EXPECT_TRUE(reread->IsActive());
    EXPECT_EQ(reread->GetLeftTime(), 15 * secondMs);

    auto plain = Make("holy_light");
    plain->Activate();
    // Without an extension the addedDuration key is left out of the record.
    EXPECT_EQ(core::WriteJson(plain->ToDict()), R"({"id":"holy_light","startedAt":1704844845000})");
}

// Casting through the adventure costs mana, unlike calling Activate on the spell itself. A cast
// that cannot be paid is neither announced nor counted: with 5 mana nothing happens, and 25 pays
// for two casts at 10 and leaves 5.
TEST_F(SpellTest, CastIsPaidCountedAndAnnounced) {
    auto* spell = adventure->GetSpell("holy_light");
    ASSERT_NE(spell, nullptr);
    std::vector<bool> wasActive;
    core::Subscriptions listening;
    // The flag tells whether the spell was already running when it was cast.
    adventure->OnSpellActivatedEvent.Connect(listening,
                                             [&](Spell&, bool active) { wasActive.push_back(active); });

    adventure->GetMana().Set(5.0f);
    adventure->Activate(*spell);
    EXPECT_TRUE(wasActive.empty());

    adventure->GetMana().Set(25.0f);
    adventure->Activate(*spell);
    // Without this Update the spell would not be active yet, and the second cast would report
    // false as well.
    spell->Update();
    adventure->Activate(*spell);
    EXPECT_EQ(wasActive, (std::vector<bool>{false, true}));
    EXPECT_FLOAT_EQ(adventure->GetMana().GetValue(), 5.0f);
    EXPECT_DOUBLE_EQ(adventure->GetStats().Get("gspellsused"), 2.0);
}

TEST_F(SpellTest, SpellWithAParamConditionUnlocksOnceWhenTheParamHolds) {
    int unlocked = 0;
    core::Subscriptions listening;
    Spell::OnSpellUnlockedEvent.Connect(listening,
                                        [&](Spell& s) { unlocked += s.GetID() == "tax_collection"; });
    auto spell = Make("tax_collection");
    EXPECT_FALSE(spell->IsUnlocked());
    adventure->SetParam("alignment", "trader");
    // Setting the same text again must not announce the unlocking twice.
    adventure->SetParam("alignment", "trader");
    EXPECT_TRUE(spell->IsUnlocked());
    EXPECT_EQ(unlocked, 1);

    ErrorLog errors;
    EXPECT_EQ(Make("no_such_spell"), nullptr);
    EXPECT_TRUE(errors.Contains("SpellFactory: uknown spell: no_such_spell"));
}

class OfferTest : public progress_test::PlaythroughTest {
protected:
    // The adventure already exists when SetUp runs. Mana is initialised last, after its new
    // maximum has been written.
    void SetUp() override {
        data::general::instant_offer::first_delay = 10;
        data::general::instant_offer::duration = 20;
        data::general::instant_offer::delay = 30;
        data::general::instant_offer::extra = 5;
        data::general::instant_offer::count = 2;
        data::general::mana::max = 100;
        adventure->GetMana().Init();
    }
};

TEST_F(OfferTest, StatesFollowTheirTimes) {
    DailyOffer offer(*adventure);
    std::vector<DailyOffer::State> states;
    core::Subscriptions listening;
    DailyOffer::OnInstantOfferUpdatedEvent.Connect(listening,
                                                   [&](DailyOffer::State s) { states.push_back(s); });
    offer.Init();
    offer.Update(9.5);
    EXPECT_EQ(offer.GetState(), DailyOffer::State::OnDelay);
    // This makes 10.5 against a first delay of 10. The half second over is not taken from the
    // offer, whose duration below is a full 20 + 5.
    offer.Update(1.0);
    EXPECT_EQ(offer.GetState(), DailyOffer::State::Available);

    offer.AddExtra();
    // Extra time is granted once per offer, so the second call changes nothing.
    offer.AddExtra();
    EXPECT_DOUBLE_EQ(offer.GetDuration(), 25.0);
    offer.Update(25.5);
    EXPECT_EQ(offer.GetState(), DailyOffer::State::ReadyForDelay);
    // With the offer over there is nothing to extend, and the duration stays at -1.
    offer.AddExtra();
    EXPECT_DOUBLE_EQ(offer.GetDuration(), -1.0);
    offer.BuyDelay();
    EXPECT_DOUBLE_EQ(offer.GetDuration(), 60.0);
    EXPECT_TRUE(offer.GetCurrentOffers().empty());
    EXPECT_EQ(states.size(), 4u);
}

TEST_F(OfferTest, DrawNeverPairsOneKindAndLeavesProfitDealsOutWhileProfitIsLow) {
    std::set<std::string> seen;
    // A single draw could meet these rules by luck, so many are made. The seeds are fixed, which
    // makes each run draw the same deals.
    for (int seed = 0; seed < 60; ++seed) {
        core::Random::Seed(static_cast<uint64_t>(seed));
        DailyOffer offer(*adventure);
        // Going straight to Available makes the draw without waiting out the first delay.
        offer.ChangeState(DailyOffer::State::Available, 20);
        ASSERT_EQ(offer.GetCurrentOffers().size(), 2u);
        // Two deals count as one kind when their script_value is equal.
        EXPECT_NE(offer.GetCurrentOffers()[0]->script_value, offer.GetCurrentOffers()[1]->script_value);
        for (const data::offer* deal : offer.GetCurrentOffers())
            seen.insert(deal->id);
    }
    EXPECT_EQ(seen.count("o_profit"), 0u);
    EXPECT_EQ(seen.count("o_click"), 1u);
    // The set holds an id at most once, so a sum of 2 means that both mana deals turned up in some
    // draw.
    EXPECT_EQ(seen.count("o_mana") + seen.count("o_mana2"), 2u);
}

TEST_F(OfferTest, TooFewCandidatesAreLoggedNotFilledUp) {
    // Only this test asks for three; SetUp writes 2 again before the next one.
    data::general::instant_offer::count = 3;
    ErrorLog errors;
    DailyOffer offer(*adventure);
    offer.ChangeState(DailyOffer::State::Available, 20);
    EXPECT_EQ(offer.GetCurrentOffers().size(), 2u);
    EXPECT_EQ(errors.Count("Daily offers wrong count: 2"), 1);
}

} // namespace
