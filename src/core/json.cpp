#include "core/json.h"

#include "core/number_format.h"
#include "core/numeric.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace core {
namespace {

// The largest magnitude whose 15-digit form still reads back as a double; beyond it the text would round up
// past the double range.
constexpr double kLargestWritable = 1.79769313486231e308;

void WriteString(std::string& out, const std::string& text) {
    out += '"';
    for (unsigned char c : text) {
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
            if (c < 0x20)
                out += fmt::format("\\u{:04x}", c);
            else
                out += static_cast<char>(c);
        }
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

Json ReadJson(std::string_view text) {
    // Whole numbers come back signed, as every reader of a record expects; a value beyond 64 bits and a
    // floating value beyond the double range stay finite.
    Json::parser_callback_t normalise = [](int, Json::parse_event_t event, Json& parsed) {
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
