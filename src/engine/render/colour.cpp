/*
 * Turns colour text into four channels in 0..1, trying an exact, case-sensitive match in a table
 * of names before reading hex digits. Text that fits neither form gives nullopt, never a partly
 * read colour.
 */
#include "engine/render/colour.h"

#include <array>

namespace engine {
namespace {

struct NamedColour {
    std::string_view name;
    glm::vec4 colour;
};

constexpr std::array kNamedColours{
    NamedColour{"black", {0, 0, 0, 1}},         NamedColour{"white", {1, 1, 1, 1}},
    NamedColour{"red", {1, 0, 0, 1}},           NamedColour{"green", {0, 0.5f, 0, 1}},
    NamedColour{"blue", {0, 0, 1, 1}},          NamedColour{"yellow", {1, 0.92f, 0.016f, 1}},
    NamedColour{"orange", {1, 0.65f, 0, 1}},    NamedColour{"purple", {0.5f, 0, 0.5f, 1}},
    NamedColour{"grey", {0.5f, 0.5f, 0.5f, 1}}, NamedColour{"gray", {0.5f, 0.5f, 0.5f, 1}},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<glm::vec4> ParseColour(std::string_view text) {
    for (const auto& named : kNamedColours)
        if (named.name == text)
            return named.colour;
    if (text.empty() || text.front() != '#')
        return std::nullopt;
    text.remove_prefix(1);
    const size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return std::nullopt;
    // Three or four digits mean one digit a channel, six or eight mean two, so `n / width` is 3 or
    // 4 and stays inside the vec4.
    const size_t width = n <= 4 ? 1 : 2;
    // Alpha keeps this 1 when only three channels are written.
    glm::vec4 colour{1, 1, 1, 1};
    for (size_t channel = 0; channel < n / width; ++channel) {
        int value = 0;
        for (size_t k = 0; k < width; ++k) {
            const int digit = HexDigit(text[channel * width + k]);
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + digit;
        }
        // Dividing one digit by 15 equals doubling it: the 8 in #f80 gives 8/15, the same as 0x88
        // / 255.
        colour[static_cast<int>(channel)] = width == 1 ? value / 15.0f : value / 255.0f;
    }
    return colour;
}

} // namespace engine
