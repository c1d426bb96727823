/*
 * Checks how an Upgradable gathers affects and folds them into a bonus, neutral at 0, and a
 * multiplier, neutral at 1. A test adds rows to the affect table, applies them to an entity with a
 * value and a tag, and reads back the totals or the logged complaint. The last test asks
 * AffectFactory directly.
 */
#include "economy_fixture.h"
#include "state/affect.h"
#include "state/upgradable.h"

namespace {

using economy_fixture::AddAffectRow;

class AffectModel : public economy_fixture::EconomyTest {
protected:
    /// An entity with no behaviour of its own, to see the affect list alone.
    class Plain final : public Upgradable {};

    // Dereferences the lookup, so the row has to be in the table first.
    const data::affect& Row(const std::string& id) { return *data::affect::get(id); }
    Plain entity;
};

TEST_F(AffectModel, EntityWithoutAffectsIsNeutral) {
    EXPECT_EQ(entity.CalcBonus("profit", "*"), 0.0);
    EXPECT_EQ(entity.CalcMultiplier("profit", "*"), 1.0);
}

TEST_F(AffectModel, RepeatedApplicationStacksByStackAction) {
    struct Case {
        const char* action;
        const char* stackAction;
        double first, second, expected;
    };
    // With no stack action the row's own action combines the values: 2 x 2 = 4 for a multiplier, 1
    // + 2 = 3 for a bonus. The action max keeps the larger, and bonus adds even on a multiplier, 2
    // + 3 = 5.
    const Case cases[] = {
        {"multiplier", "", 2, 2, 4}, {"bonus", "", 1, 2, 3},           {"bonus", "max", 3, 2, 3},
        {"bonus", "max", 3, 5, 5},   {"multiplier", "bonus", 2, 3, 5},
    };
    for (const auto& c : cases) {
        // Clearing lets each case reuse the id "a"; target is new in each pass, so nothing carries
        // over.
        ClearTables();
        AddAffectRow("a", "simple", c.action, "profit", c.stackAction);
        Plain target;
        target.AddAffect(Row("a"), c.first, "", nullptr);
        target.AddAffect(Row("a"), c.second, "", nullptr);
        // The same row under the same tag merges into one affect.
        ASSERT_EQ(target.GetAffects().size(), 1u) << c.action << "/" << c.stackAction;
        EXPECT_EQ(target.GetAffects().front()->GetValue(), c.expected) << c.action << "/" << c.stackAction;
    }
}

TEST_F(AffectModel, TagsKeepApplicationsApartAndRemovalGoesByTag) {
    AddAffectRow("p", "simple", "bonus", "profit");
    AddAffectRow("m", "simple", "multiplier", "profit");
    entity.AddAffect(Row("p"), 2, "", nullptr);
    entity.AddAffect(Row("p"), 3, "booster1", nullptr);
    entity.AddAffect(Row("m"), 4, "booster1", nullptr);
    EXPECT_EQ(entity.GetAffects().size(), 3u);
    // An empty tag counts the untagged affect alone, 2; the star counts across tags, 2 + 3 = 5.
    EXPECT_EQ(entity.CalcBonus("profit", ""), 2.0);
    EXPECT_EQ(entity.CalcBonus("profit", "*"), 5.0);
    EXPECT_EQ(entity.CalcMultiplier("profit", "booster1"), 4.0);

    // Takes away both affects under the tag, the bonus of 3 and the multiplier of 4.
    entity.removeAffect("booster1");
    EXPECT_EQ(entity.CalcBonus("profit", "*"), 2.0);
    EXPECT_EQ(entity.CalcMultiplier("profit", "*"), 1.0);
    entity.removeAffect("*");
    EXPECT_TRUE(entity.GetAffects().empty());
}

TEST_F(AffectModel, OnlyBonusAndMultiplierActionsCount) {
    AddAffectRow("x", "simple", "max", "profit");
    // An action other than bonus or multiplier adds to neither total, so the 7 has no effect on
    // them.
    entity.AddAffect(Row("x"), 7, "", nullptr);
    EXPECT_EQ(entity.CalcBonus("profit", "*"), 0.0);
    EXPECT_EQ(entity.CalcMultiplier("profit", "*"), 1.0);
    EXPECT_EQ(entity.CalcBonus("cost", "*"), 0.0);
}

TEST_F(AffectModel, UnknownTypeAndUnknownStackActionAreLoggedAndChangeNothing) {
    AddAffectRow("bad", "no such type", "bonus", "profit");
    entity.AddAffect(Row("bad"), 1, "", nullptr);
    EXPECT_TRUE(entity.GetAffects().empty());
    EXPECT_TRUE(Logged("Affect factory not found: no such type"));

    AddAffectRow("odd", "simple", "bonus", "profit", "sideways");
    entity.AddAffect(Row("odd"), 2, "", nullptr);
    entity.AddAffect(Row("odd"), 9, "", nullptr);
    EXPECT_EQ(entity.CalcBonus("profit", "*"), 2.0);
    // The message gives the held value, the new value and the stack action; the first application
    // stays at 2.
    EXPECT_TRUE(Logged("Unknown action: 2 9 sideways"));
}

TEST_F(AffectModel, FormulasWithoutPlaythroughReadEverythingAsZero) {
    struct Case {
        const char* type;
        double expected;
    };
    const Case cases[] = {{"Holy Bells", 0.0},      {"Death Temples", 0.0},
                          {"Slave Trading", 1.0},   {"Elven Treasure Casing", 0.0},
                          {"Strong Currency", 1.0}, {"pertrophy", 1.0},
                          {"Cheap Materials", 1.0}, {"Angelic Determination", 1.0}};
    for (const auto& c : cases) {
        // The 3.0 passed in does not show in the results: with their inputs read as zero, these
        // formulas come to 0 or 1.
        auto affect = AffectFactory::Create(AffectSpec{c.type, "bonus", "profit", ""}, 3.0);
        ASSERT_NE(affect, nullptr) << c.type;
        EXPECT_DOUBLE_EQ(affect->GetResultValue(), c.expected) << c.type;
    }
}

} // namespace
