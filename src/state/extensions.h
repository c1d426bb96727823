#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

/// Text and record helpers that the state layer's readers share.
namespace ExtensionsClass {

bool Empty(const std::string& str);
bool NotEmpty(const std::string& str);
/// The first `lenght` characters followed by "..." when the text is longer, else the text itself.
std::string Limit(const std::string& obj, int lenght);

/// The value under `key` when it is an object; nullptr when absent or of another kind.
const nlohmann::ordered_json* GetValueOrDefault(const nlohmann::ordered_json& dict, const std::string& key);
/// Absent key: `defaultValue`; otherwise the value's text read as a 32-bit integer, `defaultValue` when it is
/// none.
int GetValueOrDefault(const nlohmann::ordered_json& dict, const std::string& key, int defaultValue);
/// Absent key: `defaultValue`; a text value: that text; any other value: nothing.
std::optional<std::string> GetValueOrDefault(const nlohmann::ordered_json& dict, const std::string& key,
                                             const std::string& defaultValue);

} // namespace ExtensionsClass

/// Conversions of values as the JSON reader gives them; a value that does not convert throws.
namespace ObjectExtensionsClass {

int32_t ToInt(const nlohmann::ordered_json& obj);
int64_t ToLong(const nlohmann::ordered_json& obj);
float ToFloat(const nlohmann::ordered_json& obj);
double ToDouble(const nlohmann::ordered_json& obj);

/// The value under `key` converted, or 0 when the key is absent: the stored records' way of reading numbers.
int32_t IntAt(const nlohmann::ordered_json& dict, const std::string& key);
int64_t LongAt(const nlohmann::ordered_json& dict, const std::string& key);
float FloatAt(const nlohmann::ordered_json& dict, const std::string& key);
double DoubleAt(const nlohmann::ordered_json& dict, const std::string& key);
/// The text under `key`; empty when absent, null or not a text.
std::string TextAt(const nlohmann::ordered_json& dict, const std::string& key);

} // namespace ObjectExtensionsClass

/// Keeps an amount storable: not-a-number becomes 0 and magnitudes beyond 1E+308 are held at 1E+308,
/// so that the written text always reads back as a finite number.
double StorableAmount(double value);

/// One stored amount, the record of a currency in the save.
class BaseType {
public:
    double value = 0.0;

    nlohmann::ordered_json ToDict() const;
    bool FromDict(const nlohmann::ordered_json& dict);
};
