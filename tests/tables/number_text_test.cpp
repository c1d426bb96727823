/*
 * Checks the conversions between amount texts and numbers in both directions: parsing
 * "mantissa#exponent" amounts and prices, then writing numbers as grouped digits with a magnitude
 * name or as compact powers of a million. The NumberText tests run with the fixture tables loaded,
 * the AmountText tests without them.
 */
#include "table_fixture.h"

#include "core/number_format.h"
#include "tables/number_text.h"

#include <cmath>
#include <limits>

namespace {

using namespace GameUtils;

class NumberText : public fixture::Tables {};

TEST(AmountText, MantissaTimesTenToTheExponent) {
    // "3#2#9" gives 3 times 10 to the 2nd, so what follows a second "#" is ignored. Spaces around
    // the number and commas within it are skipped.
    const std::pair<const char*, double> cases[] = {
        {"1#3", 1000}, {"1000", 1000}, {"1#-2", 0.01}, {"3#2#9", 300}, {"2.5#3", 2500}, {" 1,000 ", 1000},
    };
    for (auto [text, want] : cases) {
        EXPECT_DOUBLE_EQ(str2double(text), want) << text;
        EXPECT_FLOAT_EQ(str2float(text), static_cast<float>(want)) << text;
    }
    // "1#" fails because a "#" must be followed by an exponent; leaving both out, as in "1000", is
    // fine.
    for (const char* bad : {"", "abc", "1#x", "1#"})
        EXPECT_THROW(str2double(bad), core::NumberFormatError) << bad;
}

TEST(AmountText, PriceNamesItsCurrencyOrDefaultsToUsd) {
    EXPECT_EQ(GetCost("usd:5"), GetCost("5"));
    EXPECT_EQ(GetCost("coin:1#6"), (CostCurrency{"coin", 1e6}));
    // Too many parts give a default price without an exception, whereas a currency with an empty
    // amount throws.
    EXPECT_EQ(GetCost("a:b:c"), CostCurrency{});
    EXPECT_THROW(GetCost("coin:"), core::NumberFormatError);
}

TEST_F(NumberText, CounterTextsSplitIntoDigitsAndMagnitudeName) {
    struct Case {
        double value;
        const char* digits;
        const char* name;
    };
    const double huge = std::numeric_limits<double>::infinity();
    // The name is chosen before the digits are rounded. 999999.6 therefore becomes 1,000,000
    // without a name, and 999999999 becomes 1,000 M instead of 1 B. Infinity is treated as the
    // largest double, about 1.7977e308, and shows as 179.77 once divided by 1e306.
    const Case cases[] = {
        {999, "999", ""},
        {999999, "999,999", ""},
        {999999.6, "1,000,000", ""},
        {1234567, "1.23", "M"},
        {1500000, "1.5", "M"},
        {100000000, "100", "M"},
        {999999999, "1,000", "M"},
        {1e9, "1", "B"},
        {1e15, "1", "B"},
        {-5, "-5", ""},
        {0.4, "0", ""},
        {std::nan(""), "0", ""},
        {huge, "179.77", "B"},
    };
    for (const Case& c : cases) {
        std::string digits, name;
        ConvertNumber(c.value, digits, name);
        EXPECT_EQ(digits, c.digits) << c.value;
        EXPECT_EQ(name, c.name) << c.value;
        EXPECT_EQ(GetFormattedNumber(c.value), std::string(c.digits) + c.name);
    }
    EXPECT_EQ(ConvertNumberToName(9, false), "million");
    // Counts the digits before the decimal point without rounding up first, so 9.99 has one digit
    // and not two.
    EXPECT_EQ(GetNumberLength(9.99), 1);
    EXPECT_EQ(GetNumberLength(1000000), 7);
}

TEST(AmountText, CompactExponentTextCountsPowersOfAMillion) {
    // The number after E counts factors of a million, and the part before it is truncated: 1234567
    // is 1E1 and 1e12 is 1E2.
    const std::pair<double, const char*> cases[] = {
        {15e6, "15E1"}, {1234567, "1E1"},    {999999999999, "999999E1"}, {1e12, "1E2"}, {0.000001, "1E-1"},
        {-2e6, "-2E1"}, {1e6, "1E1"},        {999999, "999999"},         {0, "0"},      {0.5, "0"},
        {-12, "-12"},   {std::nan(""), "0"},
    };
    for (auto [value, want] : cases)
        EXPECT_EQ(formatbig(value), want) << value;
    EXPECT_EQ(formatbig(std::numeric_limits<double>::infinity()), "179E51");
}

TEST_F(NumberText, AngelsMultiplyByTheBonusSetting) {
    EXPECT_DOUBLE_EQ(GetAngelsBonus(3), 2.5);
    EXPECT_DOUBLE_EQ(Lerp(10, 20, 0.25f), 12.5);
}

TEST(AmountText, SplitInTwoAtTheFirstSeparator) {
    std::string a, b = "kept";
    EXPECT_TRUE(SplitString("collect:click:5", ":", a, b));
    EXPECT_EQ(a, "collect");
    EXPECT_EQ(b, "click:5");
    // The separators form a set of characters: "a:" splits although it does not contain ":." as a
    // whole. A separator at the end still counts as a split and leaves the second part empty.
    EXPECT_TRUE(SplitString("a:", ":.", a, b));
    EXPECT_EQ(b, "");
    b = "kept";
    // Without a separator the first output takes the whole text and the second is not touched.
    EXPECT_FALSE(SplitString("plain", ":", a, b));
    EXPECT_EQ(a, "plain");
    EXPECT_EQ(b, "kept");
}

} // namespace
