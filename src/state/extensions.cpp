/*
 * Reads numbers, texts and sub-records out of JSON values and keeps stored amounts finite. The
 * GetValueOrDefault group falls back quietly, while the ObjectExtensionsClass conversions throw
 * for a value that does not convert. The keyed readers there fetch the value through At, which
 * stands in a null for an absent key, and pass it on to the conversions. BaseType builds on both
 * DoubleAt and StorableAmount.
 */
#include "state/extensions.h"

#include "core/log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

using nlohmann::ordered_json;

namespace {

// A number written as text: blanks and tabs around it and a leading "+" are allowed, nothing else.
template <typename Number>
std::optional<Number> ParseNumberText(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // std::from_chars takes a leading minus but no plus, so the plus has to go before the parse.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    Number result{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
    // The parse stops at the first character that does not fit, so the end must be compared with
    // the end of the text: "12a" gives nothing instead of 12.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return result;
}

} // namespace

namespace ExtensionsClass {

bool Empty(const std::string& str) { return str.empty(); }

bool NotEmpty(const std::string& str) { return !str.empty(); }

std::string Limit(const std::string& obj, int lenght) {
    // A negative length means no limit. The length counts bytes, and the dots come on top of it:
    // "abcdef" limited to 4 gives "abcd...".
    if (lenght < 0 || obj.size() <= static_cast<size_t>(lenght))
        return obj;
    return obj.substr(0, static_cast<size_t>(lenght)) + "...";
}

const ordered_json* GetValueOrDefault(const ordered_json& dict, const std::string& key) {
    if (!dict.is_object())
        return nullptr;
    auto it = dict.find(key);
    if (it == dict.end() || !it->is_object())
        return nullptr;
    // Points into `dict`, so it must not outlive the record.
    return &*it;
}

namespace {

// The value's text as the save would hold it, which is what the integer reading of a key parses; a whole
// floating value is written without a fraction. Nothing for values that are no number or text.
std::optional<std::string> TextForm(const ordered_json& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_integer())
        return value.dump();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The bound keeps the cast within 64 bits. 3.0 becomes "3" and parses as an integer; 2.5
        // has no text form, so its reader falls back to the default.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return std::to_string(static_cast<int64_t>(d));
    }
    return std::nullopt;
}

} // namespace

// Does not throw, unlike IntAt: 7 and "7" both give 7, while true, 2.5 and 3000000000 (beyond 32
// bits) give the default.
int GetValueOrDefault(const ordered_json& dict, const std::string& key, int defaultValue) {
    if (!dict.is_object())
        return defaultValue;
    auto it = dict.find(key);
    if (it == dict.end())
        return defaultValue;
    const auto text = TextForm(*it);
    return text ? ParseNumberText<int32_t>(*text).value_or(defaultValue) : defaultValue;
}

std::optional<std::string> GetValueOrDefault(const ordered_json& dict, const std::string& key,
                                             const std::string& defaultValue) {
    if (!dict.is_object())
        return defaultValue;
    auto it = dict.find(key);
    if (it == dict.end())
        return defaultValue;
    if (it->is_string())
        return it->get<std::string>();
    // The empty optional lets a caller tell a value of the wrong kind from an absent key, which
    // gives the default.
    return std::nullopt;
}

} // namespace ExtensionsClass

namespace ObjectExtensionsClass {
namespace {

[[noreturn]] void Fail(const ordered_json& obj, const char* to) {
    throw std::invalid_argument(fmt::format("cannot convert {} '{}' to {}", obj.type_name(),
                                            ExtensionsClass::Limit(obj.dump(), 40), to));
}

// Null counts as 0 and a boolean as 0 or 1. Numbers are checked against the range of `Int` before
// the cast, so an oversized value throws instead of wrapping.
template <typename Int>
Int ToInteger(const ordered_json& obj, const char* name) {
    switch (obj.type()) {
    case ordered_json::value_t::null:
        return 0;
    case ordered_json::value_t::boolean:
        return obj.get<bool>() ? 1 : 0;
    case ordered_json::value_t::number_integer: {
        auto v = obj.get<int64_t>();
        if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max())
            Fail(obj, name);
        return static_cast<Int>(v);
    }
    // The JSON parser stores non-negative integers as unsigned, so plain numbers from a file
    // usually arrive here.
    case ordered_json::value_t::number_unsigned: {
        auto v = obj.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<Int>::max()))
            Fail(obj, name);
        return static_cast<Int>(v);
    }
    case ordered_json::value_t::number_float: {
        // Halves go to the even neighbour, as the platform's conversions round.
        double v = std::nearbyint(obj.get<double>());
        // The upper bound is written as the negated minimum because that power of two is exact in
        // a double, while the 64-bit maximum would round up to it and let an overflowing value
        // pass. The negated test also refuses NaN.
        if (!(v >= static_cast<double>(std::numeric_limits<Int>::min()) &&
              v < -static_cast<double>(std::numeric_limits<Int>::min())))
            Fail(obj, name);
        return static_cast<Int>(v);
    }
    // The text must be a whole number: "42" converts, "2.5" throws, although the number 2.5 would
    // be rounded to 2.
    case ordered_json::value_t::string:
        if (auto result = ParseNumberText<Int>(obj.get_ref<const std::string&>()))
            return *result;
        Fail(obj, name);
    default:
        Fail(obj, name);
    }
}

} // namespace

int32_t ToInt(const ordered_json& obj) { return ToInteger<int32_t>(obj, "a 32-bit integer"); }

int64_t ToLong(const ordered_json& obj) { return ToInteger<int64_t>(obj, "a 64-bit integer"); }

// Integers beyond 2^53 may lose their last digits here. The texts "inf" and "nan" are numbers to
// std::from_chars, so the result need not be finite.
double ToDouble(const ordered_json& obj) {
    switch (obj.type()) {
    case ordered_json::value_t::null:
        return 0.0;
    case ordered_json::value_t::boolean:
        return obj.get<bool>() ? 1.0 : 0.0;
    case ordered_json::value_t::number_integer:
        return static_cast<double>(obj.get<int64_t>());
    case ordered_json::value_t::number_unsigned:
        return static_cast<double>(obj.get<uint64_t>());
    case ordered_json::value_t::number_float:
        return obj.get<double>();
    case ordered_json::value_t::string:
        if (auto result = ParseNumberText<double>(obj.get_ref<const std::string&>()))
            return *result;
        Fail(obj, "a number");
    default:
        Fail(obj, "a number");
    }
}

float ToFloat(const ordered_json& obj) { return static_cast<float>(ToDouble(obj)); }

namespace {

// The shared null makes an absent key convert to 0 or an empty text. The result refers either to
// it or into `dict`, so it is used while the record is alive.
const ordered_json& At(const ordered_json& dict, const std::string& key) {
    static const ordered_json absent;
    if (!dict.is_object())
        return absent;
    auto it = dict.find(key);
    return it == dict.end() ? absent : *it;
}

} // namespace

int32_t IntAt(const ordered_json& dict, const std::string& key) { return ToInt(At(dict, key)); }

int64_t LongAt(const ordered_json& dict, const std::string& key) { return ToLong(At(dict, key)); }

float FloatAt(const ordered_json& dict, const std::string& key) { return ToFloat(At(dict, key)); }

double DoubleAt(const ordered_json& dict, const std::string& key) { return ToDouble(At(dict, key)); }

std::string TextAt(const ordered_json& dict, const std::string& key) {
    const auto& value = At(dict, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

} // namespace ObjectExtensionsClass

double StorableAmount(double value) {
    constexpr double limit = 1e308;
    // NaN has to be tested first: both comparisons below are false for it, and it would be
    // returned unchanged. Infinities are caught by the comparisons and become plus or minus 1e308.
    if (std::isnan(value))
        return 0.0;
    if (value > limit)
        return limit;
    if (value < -limit)
        return -limit;
    return value;
}

ordered_json BaseType::ToDict() const { return ordered_json{{"value", StorableAmount(value)}}; }

// An amount that cannot be read is logged and stays 0, so one bad currency does not stop a load.
// The result is true in that case too.
bool BaseType::FromDict(const ordered_json& dict) {
    value = 0.0;
    try {
        value = StorableAmount(ObjectExtensionsClass::DoubleAt(dict, "value"));
    } catch (const std::exception& e) {
        core::Log::Error("BaseType: cannot read a stored amount");
        core::Log::Exception(e, "BaseType::FromDict");
    }
    return true;
}
