#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// One (currency id, amount) pair of a price.
struct CostCurrency {
    std::string id;
    double value = 0.0;
    bool operator==(const CostCurrency&) const = default;
};

// Amount and price texts of the design data, and the counter texts of amounts far beyond plain digits.
// Amounts that are not finite format as if they were the nearest finite value (not-a-number as 0).
namespace GameUtils {

/// "10#100" is 10 x 10^100, "2.5#3" is 2500, "750" is 750; parts after a second "#" are ignored.
/// Raises core::NumberFormatError when the mantissa or the exponent is no number.
double str2double(std::string_view text);
/// The same in 32-bit arithmetic.
float str2float(std::string_view text);

/// "coin:1#6" is 1e6 "coin"; a text without ":" is an amount of "usd"; more than one ":" gives an empty
/// pair. Raises core::NumberFormatError as str2double does.
CostCurrency GetCost(std::string_view text);

/// Count of integer digits; 1 for every value below 1.
int GetNumberLength(double value);
/// The digits part of a counter text: grouped whole units below a million, otherwise the value in
/// thousands-powers with at most two decimals and no trailing zeros ("1.5", "100", "12.35").
std::string ConvertNumberToFormat(double value, int length);
/// The magnitude name for a digit count (long or short form); empty below seven digits.
std::string ConvertNumberToName(int length, bool isShortName);
/// Both parts of a counter text: digits and the short magnitude name.
void ConvertNumber(double value, std::string& digits, std::string& name);
/// Digits followed directly by the short magnitude name.
std::string GetFormattedNumber(double value);
/// Compact exponent text in powers of a million: 15000000 is "15E1", 999999 is "999999".
std::string formatbig(double value);

/// The profit multiplier of `count` angels.
double GetAngelsBonus(double count);
double Lerp(double a, double b, float t);

/// Splits at the first of the separator characters. True with both parts set; false when no separator
/// occurs, with partA the whole text and partB left as it was.
bool SplitString(std::string_view text, std::string_view separators, std::string& partA, std::string& partB);

} // namespace GameUtils
