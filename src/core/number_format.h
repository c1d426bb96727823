#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Number texts in the one culture the game uses everywhere: "." before the fraction, "," between groups of
// three digits. Nothing here reads the process locale.
namespace core {

/// Raised when a text that must hold a number does not.
class NumberFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The general form with at most `precision` significant digits: plain digits for moderate magnitudes,
/// exponent form (1E+20, 1.5E-05) when the decimal exponent is below -4 or reaches the precision.
/// Not-a-number and infinities print as "NaN", "Infinity" and "-Infinity".
std::string FormatGeneral(double value, int precision = 15);
/// The general form of a 32-bit value: seven significant digits.
inline std::string FormatGeneral(float value) { return FormatGeneral(static_cast<double>(value), 7); }

/// Fixed decimals with "," between groups of three integer digits, rounded half away from zero
/// (FormatGrouped(1234.5, 0) is "1,235"). Not-a-number prints "NaN", infinities "Infinity".
std::string FormatGrouped(double value, int decimals);

/// Optional blanks, optional sign, decimal digits, optional blanks; nothing else, within 32 bits.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);

/// Optional blanks and sign, digits with "," group separators before the point, an optional "." fraction
/// and an optional exponent. Nothing when the text is no such number or its value is out of range.
std::optional<double> ParseDouble(std::string_view text);

/// As ParseDouble, but a text that is no number raises NumberFormatError.
double ToDoubleOrThrow(std::string_view text);
/// As ParseInt32, but a text that is no number raises NumberFormatError.
int32_t ToInt32OrThrow(std::string_view text);

} // namespace core
