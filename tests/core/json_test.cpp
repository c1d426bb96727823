/*
 * Pins down the exact text that core writes for numbers, strings and JSON, and what it accepts
 * when reading them back. Most tests walk a table of inputs and wanted results; the round-trip
 * tests feed WriteJson output to ReadJson. The limits matter most: fifteen significant digits, the
 * ends of the integer types, bytes that are not UTF-8, and nesting depth.
 */
#include "core/json.h"
#include "core/number_format.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace {

TEST(JsonText, FloatingValuesUseTheGeneralFormWithFifteenDigits) {
    // The exponent form starts at 1E+15 and below 0.0001, so 123456789012345 stays plain while
    // 1e-5 does not. Values that JSON cannot hold are replaced: NaN by 0, an infinity by the
    // largest finite value of its sign.
    const std::pair<double, const char*> cases[] = {
        {1e20, "1E+20"},
        {123.0, "123"},
        {123.5, "123.5"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1e-5, "1E-05"},
        {0.0001, "0.0001"},
        {0.1, "0.1"},
        {-2.5e-7, "-2.5E-07"},
        {123456789012345.0, "123456789012345"},
        {std::nan(""), "0"},
        {-std::numeric_limits<double>::infinity(), "-1.79769313486231E+308"},
    };
    for (auto [value, want] : cases)
        EXPECT_EQ(core::WriteJson(core::Json(value)), want) << value;
    // Widened to double, 0.1f would show as 0.100000001490116 at fifteen digits; JsonFloat keeps
    // the short form. A float given to FormatGeneral gets seven digits.
    EXPECT_EQ(core::WriteJson(core::Json(core::JsonFloat(0.1f))), "0.1");
    EXPECT_EQ(core::FormatGeneral(16777216.0f), "1.677722E+07");
}

TEST(JsonText, ObjectsKeepKeyOrderAndNoWhitespace) {
    core::Json record = core::Json::object();
    record["zeta"] = 1;
    record["alpha"] = core::Json::array({true, nullptr, "a\"b\\c\n"});
    record["mid"] = core::Json::object({{"x", -3}});
    EXPECT_EQ(core::WriteJson(record), R"({"zeta":1,"alpha":[true,null,"a\"b\\c\n"],"mid":{"x":-3}})");
}

TEST(JsonText, TextsAreWrittenInPrintableAsciiAndReadBack) {
    // The code point U+1F381 lies above U+FFFF and so takes two escapes, a surrogate pair. The
    // literal before "5" is split because a hex escape would swallow that digit.
    const std::pair<std::string, std::string> cases[] = {
        {"caf\xc3\xa9", R"("caf\u00e9")"},
        {"\xe2\x82\xac"
         "5",
         R"("\u20ac5")"},
        {"\xf0\x9f\x8e\x81", R"("\ud83c\udf81")"},
        {std::string("a\x01\x7f", 3), R"("a\u0001\u007f")"},
        {"tab\tend", R"("tab\tend")"},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(core::WriteJson(core::Json(text)), written);
        EXPECT_EQ(core::ReadJson(written).get<std::string>(), text);
    }
    // A text that is not UTF-8 would make the whole file unreadable: each stray byte becomes a character.
    const std::string stray = core::WriteJson(core::Json::array({std::string("x\xff\xc3", 3)}));
    // 0xff never occurs in UTF-8 and 0xc3 lacks its second byte, so both are written as the code
    // points U+00FF and U+00C3.
    EXPECT_EQ(stray, R"(["x\u00ff\u00c3"])");
    EXPECT_NO_THROW(core::ReadJson(stray));
}

TEST(JsonText, NumberTokensReadBackByTheirForm) {
    const std::string largest = core::WriteJson(core::Json(std::numeric_limits<double>::max()));
    core::Json read = core::ReadJson(R"({"a":123,"b":123.5,"c":1E+20,"d":9223372036854775807,)"
                                     R"("e":18446744073709551615,"f":)" +
                                     largest + R"(,"g":-4})");
    EXPECT_TRUE(read["a"].is_number_integer());
    EXPECT_FALSE(read["a"].is_number_unsigned()) << "whole numbers come back signed";
    EXPECT_EQ(read["a"].get<int64_t>(), 123);
    EXPECT_TRUE(read["b"].is_number_float());
    EXPECT_TRUE(read["c"].is_number_float());
    EXPECT_DOUBLE_EQ(read["c"].get<double>(), 1e20);
    EXPECT_EQ(read["d"].get<int64_t>(), std::numeric_limits<int64_t>::max());
    // 2^64 - 1 does not fit a signed 64-bit integer, so it is read as a floating value.
    EXPECT_TRUE(read["e"].is_number_float());
    // Rounding the largest double to fifteen digits would give 1.79769313486232E+308, which is
    // above the maximum and would read back as infinity. The text therefore has to end in 231.
    EXPECT_TRUE(std::isfinite(read["f"].get<double>())) << "a written maximum reads back finite";
    EXPECT_EQ(read["g"].get<int64_t>(), -4);
    EXPECT_EQ(read.begin().key(), "a");
    EXPECT_THROW(core::ReadJson("{\"a\":"), std::runtime_error);
}

TEST(JsonText, DeepNestingIsRefusedRatherThanRunningTheStackOut) {
    auto nested = [](int depth) {
        // One step opens an object and an array, so a depth of n makes 2n levels: the first call
        // stays just under kMaxJsonDepth, the second reaches twice that.
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "{\"a\":[";
        text += "1";
        for (int i = 0; i < depth; ++i)
            text += "]}";
        return text;
    };
    EXPECT_NO_THROW(core::ReadJson(nested(core::kMaxJsonDepth / 2 - 1)));
    EXPECT_THROW(core::ReadJson(nested(core::kMaxJsonDepth)), std::runtime_error);
    EXPECT_THROW(core::ReadJson(nested(200000)), std::runtime_error);
}

TEST(JsonText, RoundTripKeepsFifteenSignificantDigits) {
    core::Json amounts = core::Json::array({1e20, 123.0, 0.30000000000000004, 123456789012345678.0});
    core::Json back = core::ReadJson(core::WriteJson(amounts));
    EXPECT_DOUBLE_EQ(back[0].get<double>(), 1e20);
    // 123.0 is written as "123", without a point, so it returns as an integer.
    EXPECT_TRUE(back[1].is_number_integer());
    EXPECT_EQ(back[2].get<double>(), 0.3);
    EXPECT_EQ(back[3].get<double>(), 1.23456789012346e17);
}

TEST(NumberFormat, GroupedDecimalsRoundHalfAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* want;
    };
    // 2.675 is stored as slightly less than that, yet must give 2.68, and -0.4 must lose its sign
    // along with its digits. 999.999999 carries into a new group.
    const Case cases[] = {
        {1234.5, 0, "1,235"},
        {2.5, 0, "3"},
        {0.4, 0, "0"},
        {-0.4, 0, "0"},
        {-5, 0, "-5"},
        {2.675, 2, "2.68"},
        {999.999999, 2, "1,000.00"},
        {1234567.891, 2, "1,234,567.89"},
        {0, 2, "0.00"},
        {0.005, 2, "0.01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::FormatGrouped(c.value, c.decimals), c.want) << c.value;
}

TEST(NumberFormat, ParsingIsStrictForIntegersAndLenientForGroups) {
    EXPECT_EQ(core::ParseInt32(" -12 "), -12);
    EXPECT_EQ(core::ParseInt32("+7"), 7);
    for (const char* bad : {"", "1.5", "12a", "2147483648", "+-1", "- 1"})
        EXPECT_FALSE(core::ParseInt32(bad).has_value()) << bad;
    EXPECT_EQ(core::ParseInt32("-2147483648"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(core::ParseInt64("-9223372036854775808"), std::numeric_limits<int64_t>::min());

    // Commas are dropped wherever they follow a digit, so "1,5" is fifteen and not one and a half.
    // A value too small for a double becomes 0, while one too large, 1e400, is refused below.
    const std::pair<const char*, double> numbers[] = {
        {"1,5", 15},   {"1.5e2", 150}, {" -2.5 ", -2.5}, {".5", 0.5}, {"5.", 5}, {"1,000,000.25", 1000000.25},
        {"1e-400", 0},
    };
    for (auto [text, want] : numbers)
        EXPECT_EQ(core::ParseDouble(text), want) << text;
    for (const char* bad : {"", ",5", "1e", "e5", "1.2.3", "1e400", "inf", "nan", "0x10"})
        EXPECT_FALSE(core::ParseDouble(bad).has_value()) << bad;
    EXPECT_THROW(core::ToDoubleOrThrow("x"), core::NumberFormatError);
}

} // namespace
