/*
 * Converts text into typed field values and throws FieldError, quoting the offending text, when it
 * does not fit. Add stores named setters in order and FindEntry looks one up, while the Read
 * overloads build on the shared trimming and number parsing at the top. Numbers and colours depend
 * on the text alone, whereas prefabs and object references are checked against the FieldContext. A
 * value is assigned only after its text has been accepted, so a failed read leaves the old one
 * untouched.
 */
#include "engine/scene/fields.h"

#include <charconv>
#include <cmath>
#include <string>

namespace engine {
namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// T decides what is accepted: "1.5" is a number for float but fails for int64_t, where parsing
// stops at the point and leaves text over. A value outside the range of T fails as well.
template <typename T>
T ParseNumber(std::string_view text, const char* what) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw FieldError(Quoted(text) + " is not " + what);
    // from_chars reads "inf" and "nan" as valid floating-point values, so they are refused
    // separately.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value))
            throw FieldError(Quoted(text) + " is not a finite number");
    return value;
}

// Only spaces and tabs separate numbers here; "1,2,3" is a single piece and fails. The limits are
// inclusive, and equal ones demand an exact count.
std::vector<float> ParseFloats(std::string_view text, std::size_t min, std::size_t max) {
    std::vector<float> parts;
    std::string_view rest = Trim(text);
    while (!rest.empty()) {
        const auto space = rest.find_first_of(" \t");
        // For the last number space is npos, and substr then takes all that remains.
        parts.push_back(ParseNumber<float>(rest.substr(0, space), "a number"));
        rest = space == std::string_view::npos ? std::string_view{} : Trim(rest.substr(space));
    }
    if (parts.size() < min || parts.size() > max)
        throw FieldError(Quoted(text) + " needs " + std::to_string(min) + " to " + std::to_string(max) +
                         " numbers");
    return parts;
}

} // namespace

void Fields::Add(std::string_view name, Setter set, bool late) {
    entries_.push_back(Entry{std::string(name), std::move(set), late});
}

const Fields::Entry* Fields::FindEntry(std::string_view name) const {
    // The first entry added under a name is the one found.
    for (auto& entry : entries_)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

int64_t Fields::ReadInteger(std::string_view text) { return ParseNumber<int64_t>(text, "a whole number"); }

std::vector<std::string_view> Fields::SplitList(std::string_view text) {
    std::vector<std::string_view> items;
    // Blank text means no items, but once there is a comma empty items are kept: "a,,b" gives
    // three and "a," gives two.
    if (Trim(text).empty())
        return items;
    while (true) {
        const auto comma = text.find(',');
        items.push_back(Trim(text.substr(0, comma)));
        if (comma == std::string_view::npos)
            return items;
        text = text.substr(comma + 1);
    }
}

void Fields::Read(std::string_view text, const FieldContext&, bool& value) {
    text = Trim(text);
    if (text == "1" || text == "true")
        value = true;
    else if (text == "0" || text == "false")
        value = false;
    else
        throw FieldError(Quoted(text) + " is not a boolean (1, 0, true or false)");
}

void Fields::Read(std::string_view text, const FieldContext&, int& value) {
    // Parsing in 64 bits first lets 3000000000 be reported as out of range rather than as not a
    // whole number.
    const int64_t wide = ReadInteger(text);
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        throw FieldError(Quoted(text) + " is out of range");
    value = static_cast<int>(wide);
}

void Fields::Read(std::string_view text, const FieldContext&, int64_t& value) { value = ReadInteger(text); }

void Fields::Read(std::string_view text, const FieldContext&, float& value) {
    value = ParseNumber<float>(text, "a number");
}

void Fields::Read(std::string_view text, const FieldContext&, double& value) {
    value = ParseNumber<double>(text, "a number");
}

void Fields::Read(std::string_view text, const FieldContext&, std::string& value) {
    // Kept exactly as written, surrounding spaces included.
    value = std::string(text);
}

void Fields::Read(std::string_view text, const FieldContext&, Colour& value) {
    const std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '#') {
        const std::string_view hex = t.substr(1);
        if (hex.size() != 6 && hex.size() != 8)
            throw FieldError(Quoted(t) + " is not a colour");
        // Alpha starts at 1, so six digits give an opaque colour. "#FF8000" reads as 255, 128 and
        // 0, which become 1, about 0.502 and 0.
        float parts[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < hex.size() / 2; ++i) {
            unsigned byte = 0;
            const auto [end, error] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, byte, 16);
            // The end check catches a pair whose second character is not a hex digit, as
            // from_chars would stop after the first without an error.
            if (error != std::errc() || end != hex.data() + 2 * i + 2)
                throw FieldError(Quoted(t) + " is not a colour");
            parts[i] = static_cast<float>(byte) / 255.0f;
        }
        value = Colour{parts[0], parts[1], parts[2], parts[3]};
        return;
    }
    // Without the hash the components are used as written, not divided by 255, and a missing
    // fourth means full alpha.
    const auto parts = ParseFloats(t, 3, 4);
    value = Colour{parts[0], parts[1], parts[2], parts.size() > 3 ? parts[3] : 1.0f};
}

void Fields::Read(std::string_view text, const FieldContext&, glm::vec2& value) {
    const auto p = ParseFloats(text, 2, 2);
    value = {p[0], p[1]};
}

void Fields::Read(std::string_view text, const FieldContext&, glm::vec3& value) {
    // The third number is optional: "4 5" gives (4, 5, 0), replacing any earlier z.
    const auto p = ParseFloats(text, 2, 3);
    value = {p[0], p[1], p.size() > 2 ? p[2] : 0.0f};
}

void Fields::Read(std::string_view text, const FieldContext&, glm::vec4& value) {
    const auto p = ParseFloats(text, 4, 4);
    value = {p[0], p[1], p[2], p[3]};
}

void Fields::Read(std::string_view text, const FieldContext& context, Prefab& value) {
    const std::string_view name = Trim(text);
    // A blank name skips the lookup and yields a Prefab with an empty name.
    if (!name.empty() && !context.PrefabExists(name))
        throw FieldError("no prefab " + Quoted(name));
    value = Prefab{std::string(name)};
}

Object* Fields::RequireObject(std::string_view path, const FieldContext& context) {
    // The path is resolved during the read, so the object must already be findable through the
    // context by then.
    Object* object = context.FindObject(Trim(path));
    if (!object)
        throw FieldError("no object at " + Quoted(path));
    return object;
}

void Fields::Read(std::string_view text, const FieldContext& context, Ref<Object>& value) {
    value = Ref<Object>(RequireObject(text, context));
}

} // namespace engine
