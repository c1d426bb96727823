#include "core/json.h"

#include "core/number_format.h"
#include "core/numeric.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace core {
namespace {

// The largest magnitude whose 15-digit form still reads back as a double; beyond it the text would round up
// past the double range.
constexpr double kLargestWritable = 1.79769313486231e308;

// The length of the well-formed UTF-8 sequence at `at` and its code point; 0 when the bytes there are not
// one.
std::size_t DecodeUtf8(const std::string& text, std::size_t at, uint32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    uint32_t least = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1fu;
        least = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0fu;
        least = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07u;
        least = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0u) != 0x80u)
            return 0;
        code = (code << 6) | (byte(at + i) & 0x3fu);
    }
    if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return 0;
    return length;
}

// Everything outside printable ASCII is written as an escape, so the text is plain ASCII. A byte that
// starts no well-formed UTF-8 sequence is written as the character of its value, so that the file stays
// readable whatever a text held.
void WriteString(std::string& out, const std::string& text) {
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (c >= 0x20 && c < 0x7f) {
                out += static_cast<char>(c);
                break;
            }
            uint32_t code = c;
            std::size_t length = c < 0x80 ? 1 : DecodeUtf8(text, at, code);
            if (length == 0) {
                code = c;
                length = 1;
            }
            if (code >= 0x10000)
                out += fmt::format("\\u{:04x}\\u{:04x}", 0xd800 + ((code - 0x10000) >> 10),
                                   0xdc00 + ((code - 0x10000) & 0x3ffu));
            else
                out += fmt::format("\\u{:04x}", code);
            at += length;
            continue;
        }
        ++at;
    }
    out += '"';
}

void Write(std::string& out, const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        out += "null";
        break;
    case Json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        break;
    case Json::value_t::number_integer:
        out += std::to_string(value.get<int64_t>());
        break;
    case Json::value_t::number_unsigned:
        out += std::to_string(value.get<uint64_t>());
        break;
    case Json::value_t::number_float:
        out +=
            FormatGeneral(std::clamp(Finite(value.get<double>()), -kLargestWritable, kLargestWritable), 15);
        break;
    case Json::value_t::string:
        WriteString(out, value.get_ref<const std::string&>());
        break;
    case Json::value_t::binary:
        out += "null";
        break;
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first)
                out += ',';
            first = false;
            Write(out, element);
        }
        out += ']';
        break;
    }
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, element] : value.items()) {
            if (!first)
                out += ',';
            first = false;
            WriteString(out, key);
            out += ':';
            Write(out, element);
        }
        out += '}';
        break;
    }
    }
}

} // namespace

std::string WriteJson(const Json& value) {
    std::string out;
    Write(out, value);
    return out;
}

std::optional<Json> ReadJsonObject(std::string_view text) {
    try {
        Json record = ReadJson(text);
        if (record.is_object())
            return record;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

Json ReadJson(std::string_view text) {
    // Whole numbers come back signed, as every reader of a record expects; a value beyond 64 bits and a
    // floating value beyond the double range stay finite.
    Json::parser_callback_t normalise = [](int depth, Json::parse_event_t event, Json& parsed) {
        // A damaged file can open thousands of levels; building such a tree runs the stack out.
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaxJsonDepth)
            throw std::runtime_error(fmt::format("JSON text nests deeper than {} levels", kMaxJsonDepth));
        if (event != Json::parse_event_t::value)
            return true;
        if (parsed.is_number_unsigned()) {
            auto u = parsed.get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                parsed = static_cast<int64_t>(u);
            else
                parsed = static_cast<double>(u);
        } else if (parsed.is_number_float()) {
            parsed = Finite(parsed.get<double>());
        }
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), normalise);
    } catch (const Json::parse_error& e) {
        throw std::runtime_error(fmt::format("JSON text is malformed at byte {}: {}", e.byte, e.what()));
    }
}

double JsonFloat(float value) {
    if (!std::isfinite(value))
        return Finite(static_cast<double>(value));
    return ParseDouble(FormatGeneral(value)).value_or(0.0);
}

} // namespace core
