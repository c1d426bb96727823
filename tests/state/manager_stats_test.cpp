/*
 * Tests the skill offers of Manager, the counters of Stats, and the sums of RoyalExchange and
 * Assistant without a running game. A manager moves from ready to cooldown when its offer lapses,
 * or through active when the offer is taken, and Update() with elapsed seconds drives these
 * changes. Its times are partly random, so tests repeat the cycle and check ranges. Stats is fed
 * through Collect(), Add() and Set() and round-trips through ToDict() and FromDict(). Table rows
 * must be added before the objects that use them are initialised.
 */
#include "economy_fixture.h"
#include "state/assistant.h"
#include "state/manager.h"
#include "state/royal_exchange.h"
#include "state/state_host.h"
#include "state/stats.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using economy_fixture::AddCurrencyRow;
using economy_fixture::AddSkillRow;
using economy_fixture::AddStatRow;

// Stands in for the engine side: managers learn about a boss through the installed StateHost, so a
// test only has to flip bossActive.
class BossHost final : public StateHost {
public:
    bool IsBossActive() const override { return bossActive; }
    bool bossActive = false;
};

class Managers : public economy_fixture::EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        StateHost::Install(&host);
        AddSkillRow("sellout", 10, 20, 5);
        AddSkillRow("profitup", 12, 40, 8);
    }
    void TearDown() override {
        // The global host pointer refers to a member of this fixture, so it is cleared before that
        // member is destroyed.
        StateHost::Install(nullptr);
        EconomyTest::TearDown();
    }
    BossHost host;
};

TEST_F(Managers, NewManagerOffersASkillForThirtyToFiftyFourSeconds) {
    std::set<float> seen;
    for (int i = 0; i < 100; ++i) {
        Manager manager;
        manager.Init("shop1");
        EXPECT_TRUE(manager.IsReady());
        EXPECT_EQ(manager.GetManaCost(), 10);
        const float t = manager.GetTimeCurrent();
        // Multiples of 6 this small are exact in float, so the remainder can be compared with zero
        // exactly.
        EXPECT_EQ(std::fmod(t, 6.0f), 0.0f);
        seen.insert(t);
    }
    // The five lengths must each turn up within 100 draws. If they are equally likely, the chance
    // of missing one is about 5 * 0.8^100, roughly one in a billion.
    EXPECT_EQ(seen, (std::set<float>{30, 36, 42, 48, 54}));
}

TEST_F(Managers, ActiveBossLengthensTheOfferOfSelloutAndScalesTheOthers) {
    host.bossActive = true;
    Manager manager;
    manager.Init("shop1");
    manager.SetTutorialSkill();
    EXPECT_EQ(manager.GetSkillScript(), "sellout");
    EXPECT_EQ(manager.GetTimeCurrent(), 2e13f);
    for (int i = 0; i < 20; ++i) {
        // The base length is read before SetReady() and the script after it, so the expected time
        // joins the ready value of the skill held before the call with the factor of the skill
        // held after it: 2 for sellout, 0.5 otherwise.
        const auto ready = static_cast<float>(manager.GetCurrentSkillData()->ready);
        manager.SetReady();
        const float expected = ready * (manager.IsScript("sellout") ? 2.0f : 0.5f);
        EXPECT_EQ(manager.GetTimeCurrent(), expected) << manager.GetSkillScript();
    }
}

// A lapsed offer rests for 0.8 to 1.2 times the cooldown. A taken one runs for 1.1 to 2 times the
// skill's duration and then rests longer, 1.7 to 3 times the cooldown. The 1e-3 margins absorb
// float rounding at the ends of the ranges.
TEST_F(Managers, CycleRestsByWhetherTheOfferWasTaken) {
    for (int i = 0; i < 50; ++i) {
        Manager manager;
        manager.Init("shop1");
        const std::string drawn = manager.GetSkillScript();
        const float cooldown = static_cast<float>(manager.GetCurrentSkillData()->cooldown);
        // Passing exactly the remaining time is enough to end a state.
        manager.Update(manager.GetTimeCurrent());
        ASSERT_TRUE(manager.IsCooldown());
        EXPECT_GE(manager.GetTimeCurrent(), 0.8f * cooldown - 1e-3f);
        EXPECT_LE(manager.GetTimeCurrent(), 1.2f * cooldown + 1e-3f);

        manager.Update(manager.GetTimeCurrent() + 0.1f);
        ASSERT_TRUE(manager.IsReady());
        const std::string offered = manager.GetSkillScript();
        const auto* skill = manager.GetCurrentSkillData();
        manager.Activate();
        EXPECT_TRUE(manager.IsActive());
        // Activation must run the skill that was offered, not draw a new one.
        EXPECT_EQ(manager.GetSkillScript(), offered);
        EXPECT_GE(manager.GetTimeCurrent(), 1.1f * skill->duration - 1e-3f);
        EXPECT_LE(manager.GetTimeCurrent(), 2.0f * skill->duration + 1e-3f);
        manager.Update(manager.GetTimeCurrent());
        ASSERT_TRUE(manager.IsCooldown());
        EXPECT_GE(manager.GetTimeCurrent(), 1.7f * skill->cooldown - 1e-3f);
        EXPECT_LE(manager.GetTimeCurrent(), 3.0f * skill->cooldown + 1e-3f);
    }
}

TEST_F(Managers, PausedTimerAndTutorialSkillDoNotRunOut) {
    Manager manager;
    manager.Init("shop1");
    manager.TimeWait(true);
    // 1000 seconds is far beyond the longest offer of 54, so only the pause can keep the manager
    // ready.
    manager.Update(1000.0f);
    EXPECT_TRUE(manager.IsReady());
    manager.TimeWait(false);
    // The table here has no click row, so the script is empty and an error is logged, yet the
    // tutorial offer still outlasts the huge step below.
    manager.SetTutorialSkill2();
    EXPECT_EQ(manager.GetSkillScript(), "");
    EXPECT_TRUE(Logged("data::skill: key not found 'click'"));
    manager.Update(1e9f);
    EXPECT_TRUE(manager.IsReady());
}

TEST_F(Managers, LoadedManagerStartsAFreshOffer) {
    Manager manager;
    manager.Init("shop1");
    manager.Activate();
    Manager loaded;
    // The saved manager was active, but loading does not resume that state: it comes back ready
    // with a new offer of at least 30 seconds.
    ASSERT_TRUE(loaded.FromDict(manager.ToDict()));
    EXPECT_EQ(loaded.GetID(), "shop1");
    EXPECT_TRUE(loaded.IsReady());
    EXPECT_GE(loaded.GetTimeCurrent(), 30.0f);
}

class Counters : public economy_fixture::EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        AddStatRow("build_listed", "collect", "build", "toys,armory");
        AddStatRow("build_any", "collect", "build", "*");
        AddStatRow("build_all", "collect", "build", "");
        AddStatRow("build_zombie", "collect", "build", "zombie");
        // This row alone sets the flag that abdication obeys, and it names clicks_best as the
        // counter that keeps its maximum.
        AddStatRow("clicks", "collect", "click", "zombie", true, "clicks_best");
        AddStatRow("clicks_best", "collect", "none");
        AddStatRow("flag", "param");
        stats.Init();
    }
    Stats stats;
};

// A counter needs both a matching event and a matching filter. The list containing toys, the star
// and the empty filter accept the event; zombie does not.
TEST_F(Counters, CollectCountsEveryCounterWhoseFilterMatches) {
    stats.Collect("build", "toys", 5);
    EXPECT_EQ(stats.Get("build_listed"), 5);
    EXPECT_EQ(stats.Get("build_any"), 5);
    EXPECT_EQ(stats.Get("build_all"), 5);
    EXPECT_EQ(stats.Get("build_zombie"), 0);
    EXPECT_EQ(stats.Get("clicks"), 0);

    // An empty target gets past the zombie filter, so untargeted clicks are counted too.
    stats.Collect("click", "", 2);
    EXPECT_EQ(stats.Get("clicks"), 2);
}

TEST_F(Counters, MaximumCounterFollowsOnlyUpward) {
    std::vector<std::string> events;
    auto s =
        stats.OnValueUpdateEvent.Connect([&](const Stats::ValueUpdateData& d) { events.push_back(d.id); });
    stats.Add("clicks", 4);
    EXPECT_EQ(stats.Get("clicks_best"), 4);
    // Lowering clicks to 1 leaves the best at 4 and raises no event for it, which is why the list
    // ends with clicks alone.
    stats.Set("clicks", 1);
    EXPECT_EQ(stats.Get("clicks_best"), 4);
    EXPECT_EQ(events, (std::vector<std::string>{"clicks", "clicks_best", "clicks"}));
}

TEST_F(Counters, BadIdsAreLoggedAndNeutral) {
    EXPECT_EQ(stats.Get("nothing"), 0);
    EXPECT_TRUE(Logged("Stats::Get does not contain key: nothing"));
    stats.Add("nothing", 1);
    EXPECT_TRUE(Logged("Stats::Add does not contain key: nothing"));
    EXPECT_FALSE(stats.SetParam("clicks", "x"));
    EXPECT_TRUE(Logged("Stats::SetParam:: id is not param:   clicks"));
    EXPECT_FALSE(stats.SetParam("nothing", "x"));
    EXPECT_TRUE(Logged("Stats::SetParam:: id does not exist:  nothing"));
    EXPECT_EQ(stats.GetParam("clicks"), "");
    EXPECT_TRUE(stats.SetParam("flag", "on"));
    EXPECT_TRUE(stats.IsParam("flag", "on"));
}

TEST_F(Counters, AbdicationZeroesResetCountersAndDropsBaselines) {
    stats.Add("clicks", 3);
    stats.Add("build_any", 3);
    stats.SetSavedValue("daily", 9);
    stats.Abdicate();
    EXPECT_EQ(stats.Get("clicks"), 0);
    EXPECT_EQ(stats.Get("build_any"), 3);
    EXPECT_FALSE(stats.IsSavedValueExists("daily"));
}

TEST_F(Counters, StoredCountersKeepValuesAndRowlessOnesStayInTheRecord) {
    stats.Add("build_any", 2.5);
    stats.SetParam("flag", "on");
    stats.SetSavedValue("daily", 9);
    auto stored = stats.ToDict();
    // This entry has no table row. It reads as 0 with an error, but must be written back with its
    // 7.0, so saving does not lose counters the tables no longer know.
    stored["global"]["retired"] = {{"id", "retired"}, {"value", 7.0}, {"param_value", ""}};

    Stats loaded;
    ASSERT_TRUE(loaded.FromDict(stored));
    EXPECT_EQ(loaded.Get("build_any"), 2.5);
    EXPECT_EQ(loaded.GetParam("flag"), "on");
    EXPECT_EQ(loaded.GetSavedValue("daily"), 9);
    EXPECT_EQ(loaded.Get("retired"), 0);
    EXPECT_TRUE(Logged("Stats::Get:: stat is null for: retired"));
    EXPECT_EQ(loaded.ToDict()["global"]["retired"]["value"], 7.0);
}

TEST_F(Counters, CountersStoredAsListsByEarlierVersionsStillRead) {
    stats.Add("build_any", 2.5);
    stats.SetSavedValue("daily", 9);
    auto stored = stats.ToDict();
    for (const char* key : {"global", "savedValues"}) {
        auto list = nlohmann::ordered_json::array();
        // Copying only the entries drops the outer keys, so the loader has to take each id from
        // inside its entry.
        for (const auto& [id, entry] : stored[key].items())
            list.push_back(entry);
        stored[key] = list;
    }

    Stats loaded;
    ASSERT_TRUE(loaded.FromDict(stored));
    EXPECT_EQ(loaded.Get("build_any"), 2.5);
    EXPECT_EQ(loaded.GetSavedValue("daily"), 9);
    EXPECT_TRUE(loaded.ToDict()["global"].is_object());
}

class Royals : public economy_fixture::EconomyTest {};

// Each duke multiplies by 1.5: two give a cost of 20 * 1.5 * 1.5 = 45 and a multiplier of 2.25.
// The multiplier is read after ReCalc(), whereas Clear() resets it directly.
TEST_F(Royals, CountsCostsAndMultipliersCompound) {
    RoyalExchange royal;
    EXPECT_EQ(royal.GetCount("duke"), 0);
    EXPECT_EQ(royal.GetCost("duke"), 20.0);
    royal.Add("duke", 2);
    EXPECT_EQ(royal.GetCount("duke"), 2);
    EXPECT_EQ(royal.GetCost("duke"), 45.0);
    royal.ReCalc();
    EXPECT_EQ(royal.GetMultiplier(), 2.25);
    EXPECT_EQ(royal.GetTotal(), 2);
    royal.Clear();
    EXPECT_EQ(royal.GetMultiplier(), 1.0);
    EXPECT_EQ(royal.GetTotal(), 0);
    EXPECT_EQ(royal.GetCount("duke"), 0);
}

TEST_F(Royals, AssistantSkipsLeadingNonFractionCurrencies) {
    AddCurrencyRow("usd", "");
    AddCurrencyRow("coin", "");
    AddCurrencyRow("elf", "1");
    AddCurrencyRow("orc", "1");
    Assistant assistant;
    assistant.Init();
    // The indent counts the leading currencies without a fraction, here usd and coin, and random
    // draws must stay past them.
    EXPECT_EQ(assistant.GetFractionIndent(), 2);
    for (int i = 0; i < 50; ++i) {
        const auto* drawn = assistant.GetRandomFactionCurrency();
        ASSERT_NE(drawn, nullptr);
        EXPECT_FALSE(drawn->fraction.empty());
    }
    assistant.Update(5000);
    EXPECT_EQ(assistant.GetCurrentProfit(), 0.0);
}

} // namespace
