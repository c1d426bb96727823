/*
 * Converts numbers to text and back. Both formatters take rounded decimal digits from Decompose
 * and place the point, commas or exponent themselves. The parsers trim blanks, build a text that
 * std::from_chars accepts and require it to be used up. ParseInt32 narrows the result of
 * ParseInt64, ParseDouble reads its exponent through ParseInt32, and the OrThrow functions turn an
 * empty result into an exception.
 */
#include "core/number_format.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace core {
namespace {

/// A finite non-zero magnitude as decimal digits d0 d1 ... with d0 weighing 10^exponent.
struct Digits {
    std::vector<int> digits;
    int exponent = 0;
};

// Lets fmt do the rounding in exponent form and takes the text apart: 1234.5 with 15 digits prints
// as 1.23450000000000e+03, giving 1 2 3 4 5 and ten zeros with exponent 3. The magnitude must be
// finite, since other values print without an exponent.
Digits Decompose(double magnitude, int significant) {
    std::string s = fmt::format("{:.{}e}", magnitude, significant - 1);
    Digits d;
    std::size_t e = s.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] >= '0' && s[i] <= '9')
            d.digits.push_back(s[i] - '0');
    d.exponent = std::stoi(s.substr(e + 1));
    return d;
}

std::string NonFinite(double value) {
    if (std::isnan(value))
        return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::string FormatGeneral(double value, int precision) {
    if (!std::isfinite(value))
        return NonFinite(value);
    // Negative zero also ends here and loses its sign.
    if (value == 0.0)
        return "0";
    Digits d = Decompose(std::fabs(value), precision);
    while (d.digits.size() > 1 && d.digits.back() == 0)
        d.digits.pop_back();
    std::string out = value < 0 ? "-" : "";
    const int count = static_cast<int>(d.digits.size());
    // The exponent is the one after rounding: 9999999.9 at precision 7 becomes 1.000000e+07, so it
    // prints as 1E+07.
    if (d.exponent > -5 && d.exponent < precision) {
        if (d.exponent < 0) {
            out += "0.";
            // For 0.00015 the exponent is -4, so three zeros go before the digits 15.
            out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
            for (int digit : d.digits)
                out += static_cast<char>('0' + digit);
            return out;
        }
        // Puts back the trailing zeros dropped above: 1200 is held as 1 2 with exponent 3 and gets
        // two zeros.
        for (int i = 0; i <= d.exponent; ++i)
            out += static_cast<char>('0' + (i < count ? d.digits[static_cast<std::size_t>(i)] : 0));
        if (count > d.exponent + 1) {
            out += '.';
            for (int i = d.exponent + 1; i < count; ++i)
                out += static_cast<char>('0' + d.digits[static_cast<std::size_t>(i)]);
        }
        return out;
    }
    out += static_cast<char>('0' + d.digits[0]);
    if (count > 1) {
        out += '.';
        for (int i = 1; i < count; ++i)
            out += static_cast<char>('0' + d.digits[static_cast<std::size_t>(i)]);
    }
    out += fmt::format("E{}{:02}", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return out;
}

std::string FormatGrouped(double value, int decimals) {
    if (!std::isfinite(value))
        return NonFinite(value);
    // Rounding works on the 15 significant digits a double is shown with, so 2.675 rounds to 2.68.
    Digits d = value == 0.0 ? Digits{{0}, 0} : Decompose(std::fabs(value), 15);
    // How many leading digits survive; the digit after them decides the rounding. For 2.675 with
    // two decimals it is 3, and the next digit, 5, rounds up.
    const int keep = d.exponent + decimals + 1;
    bool roundUp = keep >= 0 && keep < static_cast<int>(d.digits.size()) &&
                   d.digits[static_cast<std::size_t>(keep)] >= 5;
    // The value lies more than one place below the last decimal, as 0.004 does with one decimal,
    // so it is zero.
    if (keep < 0) {
        d = Digits{{0}, 0};
    } else {
        d.digits.resize(static_cast<std::size_t>(keep), 0);
        // Carries leftwards while a 9 turns into 0. With one decimal, 9.99 becomes 0 0 with the
        // carry left over, and the 1 put in front makes it 10.0. When keep is 0, as for 0.5
        // without decimals, the loop is skipped and that 1 is the whole result.
        for (int i = keep - 1; roundUp && i >= 0; --i) {
            auto& digit = d.digits[static_cast<std::size_t>(i)];
            digit = (digit + 1) % 10;
            roundUp = digit == 0;
        }
        if (roundUp) {
            d.digits.insert(d.digits.begin(), 1);
            ++d.exponent;
        }
    }
    // Places outside the stored digits read as 0, on both sides: 0.05 has exponent -2, so its
    // first decimal asks for index -1.
    auto digitAt = [&](int i) {
        return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : 0;
    };
    std::string whole;
    for (int i = 0; i <= d.exponent; ++i) {
        // A comma goes in when the digits still to come, this one included, are a multiple of
        // three: 1234567 gets one before the 2 and one before the 5.
        if (i > 0 && (d.exponent - i + 1) % 3 == 0)
            whole += ',';
        whole += static_cast<char>('0' + digitAt(i));
    }
    if (whole.empty())
        whole = "0";
    std::string fraction;
    for (int j = 1; j <= decimals; ++j)
        fraction += static_cast<char>('0' + digitAt(d.exponent + j));
    // Tested after rounding, so -0.004 with two decimals prints 0.00 without a minus.
    bool zero = true;
    for (int digit : d.digits)
        zero = zero && digit == 0;
    std::string out = value < 0 && !zero ? "-" : "";
    out += whole;
    if (decimals > 0)
        out += "." + fraction;
    return out;
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !IsDigit(text.front()))
        return std::nullopt;
    // Parsed as a negative number so that the lowest value fits.
    std::string digits = "-" + std::string(text);
    int64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Text left over after the digits is refused, as is a value out of range.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    if (!negative) {
        // The lowest value has no positive counterpart, so 9223372036854775808 without a minus is
        // out of range.
        if (value == std::numeric_limits<int64_t>::min())
            return std::nullopt;
        value = -value;
    }
    return value;
}

std::optional<int32_t> ParseInt32(std::string_view text) {
    auto value = ParseInt64(text);
    if (!value || *value < std::numeric_limits<int32_t>::min() ||
        *value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*value);
}

std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    std::string clean;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        // A leading plus is dropped because std::from_chars does not accept one.
        if (text[i] == '-')
            clean += '-';
        ++i;
    }
    int mantissaDigits = 0;
    // 1234 gives 4 and 0.001 gives -2.
    int magnitude = 0; // decimal position of the first non-zero digit, for telling overflow from underflow
    bool seenNonZero = false;
    // A comma is skipped anywhere after the first digit, whatever the group size: 1,23 reads as
    // 123.
    for (; i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && mantissaDigits > 0)); ++i) {
        if (text[i] == ',')
            continue;
        clean += text[i];
        ++mantissaDigits;
        seenNonZero = seenNonZero || text[i] != '0';
        if (seenNonZero)
            ++magnitude;
    }
    if (i < text.size() && text[i] == '.') {
        clean += text[i++];
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            clean += text[i];
            ++mantissaDigits;
            if (!seenNonZero && text[i] == '0')
                --magnitude;
            seenNonZero = seenNonZero || text[i] != '0';
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        clean += text[i++];
        std::size_t start = i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            if (text[i] == '-')
                clean += '-';
            ++i;
        }
        if (i >= text.size() || !IsDigit(text[i]))
            return std::nullopt;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            clean += text[i];
        exponent = ParseInt32(text.substr(start, i - start)).value_or(text[start] == '-' ? -100000 : 100000);
    }
    if (i != text.size())
        return std::nullopt;
    // Zero stays zero under any exponent, and its minus sign is kept.
    if (!seenNonZero)
        return clean.front() == '-' ? -0.0 : 0.0;
    double value = 0.0;
    auto [end, error] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // The same error reports values too large and too small. For 1e-400 the sum is 1 - 400, below
    // zero, so the result is 0; for 1e400 it is 401, so there is none. The sum is taken in 64 bits
    // so that it cannot overflow.
    if (error == std::errc::result_out_of_range) {
        if (static_cast<int64_t>(magnitude) + exponent < 0)
            return clean.front() == '-' ? -0.0 : 0.0;
        return std::nullopt;
    }
    if (error != std::errc() || end != clean.data() + clean.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double ToDoubleOrThrow(std::string_view text) {
    // Tests whether a value is present, not what it is, so a parsed 0 is returned.
    if (auto value = ParseDouble(text))
        return *value;
    throw NumberFormatError(fmt::format("Input string was not in a correct format: '{}'", text));
}

int32_t ToInt32OrThrow(std::string_view text) {
    if (auto value = ParseInt32(text))
        return *value;
    throw NumberFormatError(fmt::format("Input string was not in a correct format: '{}'", text));
}

} // namespace core
