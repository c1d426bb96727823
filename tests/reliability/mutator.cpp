/*
 * Makes damaged copies of JSON texts and binary data. MutateJson draws a kind of damage, and its
 * helpers either work on the raw characters or parse the text, change one spot in the tree and
 * write it out again. Where a text gives a tree helper nothing to work on, the helper falls back
 * to byte flips or a cut, so a damaged text still comes out. Each choice draws from the one
 * generator through Below, so an added, removed or reordered draw changes the later copies for a
 * given seed.
 */
#include "mutator.h"

#include <nlohmann/json.hpp>

#include <array>
#include <vector>

namespace reliability {
namespace {

using Json = nlohmann::ordered_json;

// Marks the chosen value in the tree until Dump swaps in the raw token. The control characters
// keep it from matching ordinary text.
constexpr const char* kPlaceholder = "\x01mutant\x01";

// Each entry must be valid JSON, because WrongKey parses these without a fallback.
const std::array<const char*, 12> kOtherKinds = {
    "null", "true", "false", "0", "-1", "2.5", "\"\"", "\"x\"", "[]", "{}", "[1,\"a\",null]", "{\"id\":7}"};

// Kept as text because a parsed tree could not carry them: 1e999, for one, overflows a double.
// They reach the output digit for digit.
const std::array<const char*, 12> kHugeNumbers = {"1e999",
                                                  "-1e999",
                                                  "1.7976931348623157e308",
                                                  "-1.7976931348623157e308",
                                                  "99999999999999999999999999",
                                                  "-9223372036854775809",
                                                  "9223372036854775807",
                                                  "-9223372036854775808",
                                                  "4294967296",
                                                  "2147483648",
                                                  "4.9e-324",
                                                  "-0"};

// The bare words are not JSON at all and should stop a parser; the quoted ones parse as strings
// and test code that turns strings into numbers.
const std::array<const char*, 10> kNonFinite = {"NaN",          "Infinity",      "-Infinity", "\"NaN\"",
                                                "\"Infinity\"", "\"-Infinity\"", "\"nan\"",   "\"inf\"",
                                                "\"1e999\"",    "\"1#999\""};

// Lists the node itself and then its descendants, parents first. The root is included, so the list
// is never empty and the whole document can be chosen.
void CollectPointers(const Json& node, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
    out.push_back(at);
    if (node.is_object()) {
        for (const auto& [key, value] : node.items())
            CollectPointers(value, at / key, out);
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i)
            CollectPointers(node[i], at / i, out);
    }
}

std::string Dump(const Json& tree, const std::string& token) {
    // Invalid UTF-8 is replaced instead of throwing. WrongKey can produce it by changing the first
    // byte of a key that starts with a multi-byte character.
    std::string text = tree.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The search needs the placeholder as it looks after escaping, quotes included, so that the
    // token replaces the whole string value.
    const std::string quoted = Json(kPlaceholder).dump();
    if (auto at = text.find(quoted); at != std::string::npos)
        text.replace(at, quoted.size(), token);
    return text;
}

} // namespace

const char* Mutator::Name(Kind kind) {
    switch (kind) {
    case Kind::Truncate:
        return "truncation";
    case Kind::FlipBytes:
        return "byte flips";
    case Kind::SwapType:
        return "type swap";
    case Kind::DeepNesting:
        return "deep nesting";
    case Kind::HugeNumber:
        return "huge number";
    case Kind::NonFinite:
        return "NaN or infinity";
    case Kind::WrongKey:
        return "wrong key";
    case Kind::Count:
        break;
    }
    return "?";
}

std::string Mutator::MutateJson(const std::string& text, Kind& kind) {
    // Count must stay last, as it bounds the draw. The kind reported is the one drawn, even when a
    // helper falls back to another damage.
    kind = static_cast<Kind>(Below(static_cast<int>(Kind::Count)));
    switch (kind) {
    case Kind::Truncate:
        return Truncate(text);
    case Kind::FlipBytes:
        return FlipBytes(text);
    case Kind::SwapType:
        return ReplaceValue(text, kOtherKinds[Below(kOtherKinds.size())], false);
    case Kind::DeepNesting:
        return ReplaceValue(text, DeepNesting(), false);
    case Kind::HugeNumber:
        return ReplaceValue(text, kHugeNumbers[Below(kHugeNumbers.size())], true);
    case Kind::NonFinite:
        return ReplaceValue(text, kNonFinite[Below(kNonFinite.size())], true);
    case Kind::WrongKey:
        return WrongKey(text);
    case Kind::Count:
        break;
    }
    return text;
}

std::string Mutator::MutateBytes(const std::string& bytes) {
    switch (Below(3)) {
    case 0:
        return Truncate(bytes);
    case 1:
        return FlipBytes(bytes);
    default: {
        if (bytes.size() < 2)
            return bytes + bytes;
        std::string out = bytes;
        size_t from = static_cast<size_t>(Below(static_cast<int>(bytes.size())));
        // Keeps the stretch inside the data: with 10 bytes and a start at 8, the length is 1 or 2.
        size_t length =
            1 + static_cast<size_t>(Below(static_cast<int>(std::min<size_t>(64, bytes.size() - from))));
        if (Below(2) == 0)
            out.insert(from, bytes.substr(from, length));
        else
            out.erase(from, length);
        return out;
    }
    }
}

std::string Mutator::Truncate(const std::string& text) {
    if (text.empty())
        return text;
    // The new length is 0 to size - 1, so the copy is strictly shorter and may be empty.
    return text.substr(0, static_cast<size_t>(Below(static_cast<int>(text.size()))));
}

std::string Mutator::FlipBytes(const std::string& text) {
    if (text.empty())
        return std::string(1, static_cast<char>(Below(256)));
    std::string out = text;
    // Characters with a meaning in JSON, plus two bytes that do not belong in it. The explicit
    // length is needed because the constructor would otherwise stop at the zero byte.
    static const std::string kTelling("\"\\{}[],:0-.eE\x00\xff", 15);
    int flips = 1 + Below(8);
    for (int i = 0; i < flips; ++i) {
        auto& byte = out[static_cast<size_t>(Below(static_cast<int>(out.size())))];
        switch (Below(3)) {
        case 0:
            byte = static_cast<char>(byte ^ (1 << Below(8)));
            break;
        case 1:
            byte = static_cast<char>(Below(256));
            break;
        default:
            byte = kTelling[static_cast<size_t>(Below(static_cast<int>(kTelling.size())))];
            break;
        }
    }
    return out;
}

// Builds the nesting as text, to be spliced in after the tree is written, so neither the parser
// nor CollectPointers has to recurse through it here.
std::string Mutator::DeepNesting() {
    static const std::array<int, 4> kDepths = {100, 1000, 10000, 100000};
    int depth = kDepths[static_cast<size_t>(Below(kDepths.size()))];
    bool arrays = Below(2) == 0;
    std::string open = arrays ? "[" : "{\"a\":";
    std::string close = arrays ? "]" : "}";
    std::string out;
    out.reserve(static_cast<size_t>(depth) * (open.size() + 1) + 1);
    for (int i = 0; i < depth; ++i)
        out += open;
    out += "1";
    // Now and then the nesting is left open, as a cut file would leave it.
    if (Below(4) != 0)
        for (int i = 0; i < depth; ++i)
            out += close;
    return out;
}

std::string Mutator::ReplaceValue(const std::string& text, const std::string& token, bool numbersOnly) {
    Json tree = Json::parse(text, nullptr, false);
    if (tree.is_discarded())
        return FlipBytes(text);
    std::vector<Json::json_pointer> all;
    CollectPointers(tree, Json::json_pointer(), all);
    std::vector<Json::json_pointer> chosen;
    for (const auto& at : all)
        if (!numbersOnly || tree.at(at).is_number())
            chosen.push_back(at);
    // A text without numbers still gets damaged, at any value.
    if (chosen.empty())
        chosen = all;
    // With 1e999 as the token, {"a":1} first holds the placeholder under "a" and leaves Dump as
    // {"a":1e999}.
    tree.at(chosen[static_cast<size_t>(Below(static_cast<int>(chosen.size())))]) = kPlaceholder;
    return Dump(tree, token);
}

std::string Mutator::WrongKey(const std::string& text) {
    Json tree = Json::parse(text, nullptr, false);
    if (tree.is_discarded())
        return Truncate(text);
    std::vector<Json::json_pointer> all;
    CollectPointers(tree, Json::json_pointer(), all);
    std::vector<Json::json_pointer> objects;
    for (const auto& at : all)
        if (tree.at(at).is_object() && !tree.at(at).empty())
            objects.push_back(at);
    if (objects.empty())
        return FlipBytes(text);
    Json& object = tree.at(objects[static_cast<size_t>(Below(static_cast<int>(objects.size())))]);
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    const std::string victim = keys[static_cast<size_t>(Below(static_cast<int>(keys.size())))];
    // Rebuilt entry by entry, so the other keys keep their places in the ordered object.
    Json renamed = Json::object();
    int how = Below(4);
    for (auto& [key, value] : object.items()) {
        if (key != victim) {
            renamed[key] = value;
            continue;
        }
        switch (how) {
        case 0:
            break; // dropped
        case 1:
            renamed[key + "x"] = value;
            break;
        case 2: {
            std::string upper = key.empty() ? "X" : key;
            upper[0] = static_cast<char>(upper[0] ^ 0x20);
            renamed[upper] = value;
            break;
        }
        default:
            renamed[key] = value;
            renamed["unknown_" + std::to_string(Below(100))] =
                Json::parse(kOtherKinds[Below(kOtherKinds.size())]);
            break;
        }
    }
    object = std::move(renamed);
    return Dump(tree, "");
}

} // namespace reliability
