#include "tables/number_text.h"

#include "core/number_format.h"
#include "core/numeric.h"
#include "tables/data_settings.h"
#include "tables/local_tables.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace GameUtils {
namespace {

std::vector<std::string_view> SplitAll(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

/// Length of an amount's digits; an amount that is not finite counts as the nearest finite one.
double Countable(double value) { return core::Finite(value); }

} // namespace

double str2double(std::string_view text) {
    auto parts = SplitAll(text, '#');
    double mantissa = core::ToDoubleOrThrow(parts[0]);
    if (parts.size() < 2)
        return mantissa;
    int32_t exponent = core::ToInt32OrThrow(parts[1]);
    return mantissa * std::pow(10.0, static_cast<double>(exponent));
}

float str2float(std::string_view text) {
    auto parts = SplitAll(text, '#');
    auto mantissa = static_cast<float>(core::ToDoubleOrThrow(parts[0]));
    if (parts.size() < 2)
        return mantissa;
    int32_t exponent = core::ToInt32OrThrow(parts[1]);
    return mantissa * std::pow(10.0f, static_cast<float>(exponent));
}

CostCurrency GetCost(std::string_view text) {
    auto parts = SplitAll(text, ':');
    if (parts.size() == 1)
        return {"usd", str2double(parts[0])};
    if (parts.size() == 2)
        return {std::string(parts[0]), str2double(parts[1])};
    return {};
}

int GetNumberLength(double value) {
    value = Countable(value);
    if (value < 1.0)
        return 1;
    return core::SaturatingCast<int>(std::floor(std::log10(value) + 1.0));
}

std::string ConvertNumberToFormat(double value, int length) {
    value = Countable(value);
    if (length < 7)
        return core::FormatGrouped(value, 0);
    const int power = (length - 1) / 3 * 3;
    std::string text = core::FormatGrouped(value / std::pow(10.0, power), 2);
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == '0')
        --end;
    if (end < text.size() && end > 0 && text[end - 1] == '.')
        --end;
    text.resize(end);
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

std::string ConvertNumberToName(int length, bool isShortName) {
    if (length < 7)
        return {};
    const int rows = static_cast<int>(local::largenumbers::items.size());
    const int index = std::min((length - 4) / 3, rows) - 1;
    if (index < 0)
        return {};
    const auto& row = local::largenumbers::items[static_cast<std::size_t>(index)];
    return isShortName ? row.short_form : row.text;
}

void ConvertNumber(double value, std::string& digits, std::string& name) {
    const int length = GetNumberLength(value);
    name = ConvertNumberToName(length, true);
    digits = ConvertNumberToFormat(value, length);
}

std::string GetFormattedNumber(double value) {
    std::string digits;
    std::string name;
    ConvertNumber(value, digits, name);
    return digits + name;
}

std::string formatbig(double value) {
    value = Countable(value);
    if (value == 0.0)
        return "0";
    const int a = core::SaturatingCast<int>(std::floor(std::log10(std::fabs(value)) + 1.0));
    if (a >= -4 && a <= 6)
        return std::to_string(core::SaturatingCast<int32_t>(value));
    const int g = (a - 1) / 6;
    const double scaled = value / std::pow(10.0, 6.0 * g);
    return fmt::format("{}E{}", core::SaturatingCast<int32_t>(scaled), g);
}

double GetAngelsBonus(double count) {
    return static_cast<double>(data::general::angels::bonus) * count + 1.0;
}

double Lerp(double a, double b, float t) { return (b - a) * static_cast<double>(t) + a; }

bool SplitString(std::string_view text, std::string_view separators, std::string& partA, std::string& partB) {
    std::size_t at = text.find_first_of(separators);
    if (at == std::string_view::npos) {
        partA = std::string(text);
        return false;
    }
    partA = std::string(text.substr(0, at));
    partB = std::string(text.substr(at + 1));
    return true;
}

} // namespace GameUtils
