#include "engine/render/colour.h"

#include <charconv>

namespace engine {

std::optional<glm::vec4> ParseColour(std::string_view text) {
    if (text.empty() || text[0] != '#')
        return std::nullopt;
    text.remove_prefix(1);
    auto hex = [](std::string_view digits) -> std::optional<float> {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (ec != std::errc{} || end != digits.data() + digits.size())
            return std::nullopt;
        const unsigned top = digits.size() == 1 ? 15u : 255u;
        return static_cast<float>(value) / static_cast<float>(top);
    };
    const std::size_t width = text.size() == 3 ? 1 : 2;
    if (text.size() != 3 && text.size() != 6 && text.size() != 8)
        return std::nullopt;
    glm::vec4 out(1.0f);
    for (std::size_t i = 0; i * width < text.size(); ++i) {
        auto channel = hex(text.substr(i * width, width));
        if (!channel)
            return std::nullopt;
        out[static_cast<glm::length_t>(i)] = *channel;
    }
    return out;
}

} // namespace engine
