/*
 * Turns attributes of pugixml nodes into typed values and throws RenderLoadError, prefixed with
 * file and line, when the input is malformed. Parse loads the text held by a Place; the readers
 * take the same Place along, so that a failure can turn a node's offset back into a line of that
 * text. The scalar and vector readers return their fallback when the attribute is absent, but fail
 * when it is present and malformed. Float, Vec2 and Vec3 go through Floats, which splits the value
 * and converts each piece.
 */
#include "engine/render/xml_attributes.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine::xml {

namespace {

int LineAt(std::string_view text, std::ptrdiff_t offset) {
    offset = std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

bool ReadFloat(std::string_view s, float& out) {
    // std::from_chars does not accept a leading plus, so one is dropped first.
    if (!s.empty() && s[0] == '+')
        s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole piece must be consumed, so "1.5x" fails, and isfinite turns away the "inf" and
    // "nan" that from_chars accepts.
    return ec == std::errc{} && end == s.data() + s.size() && std::isfinite(out);
}

// A run of separators counts as one, so "1, 2,,3" gives three pieces. The pieces are views into s
// and last only as long as its characters.
std::vector<std::string_view> Split(std::string_view s) {
    std::vector<std::string_view> parts;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == ',' || s[i] == '\t' || s[i] == '\n'))
            ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != ',' && s[j] != '\t' && s[j] != '\n')
            ++j;
        if (j > i)
            parts.push_back(s.substr(i, j - i));
        i = j;
    }
    return parts;
}

} // namespace

std::string Place::Of(const pugi::xml_node& node) const {
    return fmt::format("{}:{}", file_, LineAt(text_, node.offset_debug()));
}

void Place::Fail(const pugi::xml_node& node, const std::string& what) const {
    throw RenderLoadError(fmt::format("{}: {}", Of(node), what));
}

void CheckAttributes(const Place& place, const pugi::xml_node& node,
                     std::initializer_list<std::string_view> known) {
    for (auto attr : node.attributes())
        if (std::find(known.begin(), known.end(), std::string_view(attr.name())) == known.end())
            place.Fail(node, fmt::format("<{}> has no field \"{}\"", node.name(), attr.name()));
}

// A missing attribute reads as an empty string and gives an empty list, not a failure.
std::vector<float> Floats(const Place& place, const pugi::xml_node& node, const char* name) {
    std::vector<float> out;
    for (auto part : Split(node.attribute(name).as_string())) {
        float v = 0.0f;
        if (!ReadFloat(part, v))
            place.Fail(node, fmt::format("\"{}\" of {} is not a number", part, name));
        out.push_back(v);
    }
    return out;
}

float Float(const Place& place, const pugi::xml_node& node, const char* name, float fallback) {
    if (!node.attribute(name))
        return fallback;
    auto values = Floats(place, node, name);
    // An attribute that is present but blank yields no values and fails here instead of taking the
    // fallback.
    if (values.size() != 1)
        place.Fail(node, fmt::format("{} wants one number", name));
    return values[0];
}

int Int(const Place& place, const pugi::xml_node& node, const char* name, int fallback) {
    if (!node.attribute(name))
        return fallback;
    std::string_view s = node.attribute(name).as_string();
    int v = 0;
    // Stricter than Float: the text is neither trimmed nor split, so " 5" and "+5" fail, as does a
    // value too large for int.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size())
        place.Fail(node, fmt::format("{} wants a whole number, not \"{}\"", name, s));
    return v;
}

bool Bool(const Place& place, const pugi::xml_node& node, const char* name, bool fallback) {
    if (!node.attribute(name))
        return fallback;
    std::string_view s = node.attribute(name).as_string();
    if (s == "1" || s == "true")
        return true;
    if (s == "0" || s == "false")
        return false;
    // Fail is [[noreturn]], so no return has to follow.
    place.Fail(node, fmt::format("{} wants true or false, not \"{}\"", name, s));
}

glm::vec3 Vec3(const Place& place, const pugi::xml_node& node, const char* name, glm::vec3 fallback) {
    if (!node.attribute(name))
        return fallback;
    auto v = Floats(place, node, name);
    if (v.size() == 1)
        return glm::vec3(v[0]);
    if (v.size() != 3)
        place.Fail(node, fmt::format("{} wants three numbers", name));
    return {v[0], v[1], v[2]};
}

glm::vec2 Vec2(const Place& place, const pugi::xml_node& node, const char* name, glm::vec2 fallback) {
    if (!node.attribute(name))
        return fallback;
    auto v = Floats(place, node, name);
    if (v.size() == 1)
        return glm::vec2(v[0]);
    if (v.size() != 2)
        place.Fail(node, fmt::format("{} wants two numbers", name));
    return {v[0], v[1]};
}

void Parse(const Place& place, pugi::xml_document& doc) {
    // Reading as UTF-8 without conversion keeps pugixml's offsets equal to byte offsets in Text(),
    // which LineAt relies on.
    auto result =
        doc.load_buffer(place.Text().data(), place.Text().size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw RenderLoadError(fmt::format("{}:{}: {}", place.File(), LineAt(place.Text(), result.offset),
                                          result.description()));
}

} // namespace engine::xml
