#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace core {

/// The tree of every stored record: keys keep their insertion order.
using Json = nlohmann::ordered_json;

/// The compact text of a tree: no whitespace, keys in insertion order, integers as digits, floating values in
/// the general form with 15 significant digits (1E+20, 0.1). Not-a-number is written as 0 and infinities as
/// the largest finite values, so that a stored file always reads back.
std::string WriteJson(const Json& value);

/// How deep a text read by ReadJson may nest; no stored record comes near it.
inline constexpr int kMaxJsonDepth = 256;

/// Reads a JSON text. A number with a fraction or an exponent becomes a double, any other number a signed
/// 64-bit integer (one beyond that range a double). Raises std::runtime_error naming the position on a
/// malformed text, and on one nested deeper than kMaxJsonDepth.
Json ReadJson(std::string_view text);

/// The record that a text holds: nothing when the text is malformed or holds anything but an object.
std::optional<Json> ReadJsonObject(std::string_view text);

/// The double that a 32-bit value is stored as: its seven-digit general form, so that 0.1f is written 0.1.
double JsonFloat(float value);

} // namespace core
