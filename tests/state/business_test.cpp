/*
 * Checks the arithmetic of Business and Cost against numbers worked out by hand. A business test
 * first adds design rows with chosen prices and growth factors, then builds a Business from a row
 * through Make, so the row has to be in its table before Make runs. Production takes elapsed time
 * as an argument, while activation reads the manual clock that the fixture installs.
 */
#include "economy_fixture.h"
#include "state/business.h"
#include "state/cost.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

using economy_fixture::AddAffectRow;
using economy_fixture::AddBusinessRow;

class Businesses : public economy_fixture::EconomyTest {
protected:
    // Level 0 skips AddLevel altogether, which gives the tests a business that has not been opened
    // yet.
    Business Make(const std::string& id, int level) {
        Business business;
        business.Init(id);
        if (level > 0)
            business.AddLevel(level);
        return business;
    }
};

// A cycle is 1000 long. Three calls of 400 make 1200, which pays one cycle and keeps 200; 5000
// more makes 5200, five cycles and again 200 left. Then 799 stops at 999, and the last 1 completes
// the cycle.
TEST_F(Businesses, ProductionPaysWholeCyclesAndKeepsTheRemainder) {
    AddBusinessRow("shop", 1.1f, "10", "2");
    Business business = Make("shop", 1);
    EXPECT_EQ(business.Calculate(400), 0.0);
    EXPECT_EQ(business.Calculate(400), 0.0);
    EXPECT_EQ(business.Calculate(400), 2.0);
    EXPECT_EQ(business.Calculate(5000), 10.0);
    EXPECT_EQ(business.Calculate(799), 0.0);
    EXPECT_EQ(business.Calculate(1), 2.0);
}

// If the 900 spent at level 0 were kept, the 200 after opening would reach 1100 and pay a cycle.
TEST_F(Businesses, UnopenedBusinessEarnsAndAccumulatesNothing) {
    AddBusinessRow("shop", 1.1f, "10", "2");
    Business business = Make("shop", 0);
    EXPECT_EQ(business.Calculate(900), 0.0);
    business.AddLevel(1);
    EXPECT_EQ(business.Calculate(200), 0.0);
}

// With factor 2 and base price 1, the level bought at level n costs 2^n. An x of -1 asks for as
// many levels as the money pays for, up to level 500; a positive x is returned as the count even
// at the cap.
TEST_F(Businesses, BuyCountAndPriceFollowTheMoneyAndTheLevelCap) {
    AddBusinessRow("shop", 2.0f, "1", "1");
    struct Case {
        int level, x;
        double money;
        int count;
    };
    const Case cases[] = {
        {0, -1, 0.5, 1},                                          // less than one level: still one
        {0, -1, 7.5, 3},                                          // 1 + 2 + 4
        {0, -1, 6.9, 2},                                          // the third level is not quite paid
        {495, -1, 1e300, 5}, {500, -1, 1e300, 0}, {500, 1, 0, 1}, // the buy panel tests the cap itself
    };
    for (const auto& c : cases) {
        Business business = Make("shop", c.level);
        // Both outputs start at -1, so a value that was never written cannot pass for a real
        // result.
        double price = -1;
        int count = -1;
        business.GetCountAndPrice(price, count, c.x, c.money);
        EXPECT_EQ(count, c.count) << "level " << c.level << " money " << c.money;
        EXPECT_DOUBLE_EQ(price, business.CalcPrice(count)) << "level " << c.level;
    }
    Business fresh = Make("shop", 0);
    EXPECT_EQ(fresh.CalcPrice(3), 7.0);
    EXPECT_EQ(Make("shop", 500).CalcPrice(0), 0.0);
}

// The closed form of a geometric sum divides by the factor minus one, which is 0/0 at a factor of
// 1, so this case needs plain multiplication: 4 levels at 10 cost 40, and 35 buys 3.
TEST_F(Businesses, GrowthFactorOfOnePricesLevelsAtPriceTimesCount) {
    AddBusinessRow("flat", 1.0f, "10", "1");
    AddBusinessRow("capped", 1.07f, "10", "1");
    AddAffectRow("cheap", "simple", "bonus", "cost", "", "business", "capped");
    Business flat = Make("flat", 0);
    EXPECT_EQ(flat.CalcPrice(4), 40.0);
    double price = 0;
    int count = 0;
    flat.GetCountAndPrice(price, count, -1, 35);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(price, 30.0);

    Business capped = Make("capped", 0);
    // The cost affect lowers the factor from 1.07 to exactly 1, and CalcPow has to run before the
    // new factor is read.
    capped.AddAffect(*data::affect::get("cheap"), 5, "", nullptr);
    capped.CalcPow();
    EXPECT_EQ(capped.GetPow(), 1.0);
    EXPECT_EQ(capped.CalcPrice(2), 20.0);
    EXPECT_FALSE(std::isnan(capped.CalcPrice(0)));
}

TEST_F(Businesses, ActivationRunsOnTheWallClockAndCanBeHurried) {
    AddBusinessRow("instant", 1.1f, "10", "1", 0.0f);
    AddBusinessRow("slow", 1.1f, "10", "1", 60.9f);
    Business instant = Make("instant", 0);
    instant.StartActivation();
    EXPECT_TRUE(instant.IsActivated());
    EXPECT_FALSE(instant.IsActivating());

    Business slow = Make("slow", 0);
    EXPECT_FALSE(slow.IsActivated());
    slow.StartActivation();
    EXPECT_TRUE(slow.IsActivating());
    // The unlock time of 60.9 seconds counts as 60 whole seconds; the fraction is dropped.
    EXPECT_EQ(slow.GetActivationLeftTime(), 60000);
    clock->Advance(60001);
    EXPECT_TRUE(slow.IsActivated());

    Business hurried = Make("slow", 0);
    hurried.StartActivation();
    hurried.HurryActivation();
    EXPECT_TRUE(hurried.IsActivated());
}

TEST_F(Businesses, MilestonesGiveProgressTowardTheNextStage) {
    AddBusinessRow("shop", 1.1f);
    struct Case {
        int level;
        float progress;
        int need, stage;
    };
    // Level 4 lies between the milestones 3 and 5, so progress is (4 - 3) / (5 - 3) = 0.5. At 150
    // no milestone is left, and need is 0.
    const Case cases[] = {{0, 0.0f, 3, 0}, {4, 0.5f, 5, 1}, {150, 0.0f, 0, 11}};
    for (const auto& c : cases) {
        Business business = Make("shop", c.level);
        float progress = -1;
        int current = -1, need = -1;
        business.GetProgressValues(progress, current, need);
        EXPECT_FLOAT_EQ(progress, c.progress) << c.level;
        EXPECT_EQ(current, c.level);
        EXPECT_EQ(need, c.need) << c.level;
        EXPECT_EQ(business.GetProgressLevel(), c.stage) << c.level;
    }
}

TEST_F(Businesses, StoredFormRestoresLevelActivationAndPrice) {
    AddBusinessRow("shop", 2.0f, "3", "1", 30.0f);
    Business business = Make("shop", 0);
    business.StartActivation();
    business.AddLevel(4);
    const auto stored = business.ToDict();
    // Comparing the dumped text also fixes the key order. The time is the fixture clock's start.
    EXPECT_EQ(stored.dump(), R"({"id":"shop","level":4,"activatedAt":1700000000000})");

    Business loaded;
    ASSERT_TRUE(loaded.FromDict(stored));
    EXPECT_EQ(loaded.GetLevel(), 4);
    // The price is not stored but follows from the level: 3 * 2^4 = 48.
    EXPECT_EQ(loaded.GetPrice(), 48.0);
    EXPECT_FALSE(loaded.IsLocked());
}

TEST_F(Businesses, CostParsesPriceTextsWithADefaultCurrency) {
    Cost cost;
    // The number after # is a power of ten, so 2#2 is 2 * 10^2 = 200. A text without a currency
    // takes the default one.
    cost.Setup(std::vector<std::string>{"usd:2#2", "40"}, "coin");
    ASSERT_EQ(cost.GetCurrencies().size(), 2u);
    EXPECT_EQ(cost.Get(0).id, "usd");
    EXPECT_EQ(cost.Get(0).value, 200.0);
    EXPECT_EQ(cost.Get(1).id, "coin");
    EXPECT_EQ(cost.Get(1).value, 40.0);
    // Reset keeps the first currency at zero and drops the others.
    cost.Reset();
    ASSERT_EQ(cost.GetCurrencies().size(), 1u);
    EXPECT_EQ(cost.Get(0).id, "usd");
    EXPECT_EQ(cost.Get(0).value, 0.0);
}

} // namespace
