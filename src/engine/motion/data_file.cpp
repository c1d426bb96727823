/*
 * Parses an XML text and turns the attributes of its elements into checked strings, numbers, flags
 * and vectors. Bad input throws ClipError with the file name and a line, which LineAt works out
 * from an offset into the kept text. Number and Flag use their fallback only for an absent
 * attribute; one that is present but malformed throws.
 */
#include "engine/motion/data_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine::detail {

// The whole text has to be used up, and infinities and NaN are refused; `value` is left alone on
// failure. The plus is dropped because from_chars does not accept one, so "+1.5" gives 1.5 while
// "1.5x" fails.
bool ParseNumber(std::string_view text, float& value) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    float parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

DataFile::DataFile(std::string_view text, std::string file) : text_(text), file_(std::move(file)) {
    const auto result = xml_.load_buffer(text_.data(), text_.size());
    if (!result)
        throw ClipError(file_, LineAt(result.offset), result.description());
}

int DataFile::LineAt(std::ptrdiff_t offset) const {
    const auto end = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, offset));
    return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + std::min(end, text_.size()), '\n'));
}

void DataFile::Fail(const pugi::xml_node& node, const std::string& what) const {
    throw ClipError(file_, Line(node), what);
}

pugi::xml_node DataFile::Root(const char* tag) const {
    pugi::xml_node root = xml_.document_element();
    if (!root || std::string_view(root.name()) != tag)
        throw ClipError(file_, root ? Line(root) : 1,
                        std::string("the file holds one <") + tag + "> element");
    return root;
}

void DataFile::OnlyAttributes(const pugi::xml_node& node,
                              std::initializer_list<std::string_view> allowed) const {
    for (auto attribute : node.attributes())
        if (std::find(allowed.begin(), allowed.end(), std::string_view(attribute.name())) == allowed.end())
            Fail(node,
                 "unknown attribute \"" + std::string(attribute.name()) + "\" of <" + node.name() + ">");
}

std::string DataFile::Required(const pugi::xml_node& node, const char* name) const {
    auto attribute = node.attribute(name);
    // An attribute that is present but empty counts as missing.
    if (!attribute || !*attribute.value())
        Fail(node, "<" + std::string(node.name()) + "> needs \"" + name + "\"");
    return attribute.value();
}

float DataFile::Number(const pugi::xml_node& node, const char* name, float fallback) const {
    auto attribute = node.attribute(name);
    if (!attribute)
        return fallback;
    float value = 0;
    if (!ParseNumber(attribute.value(), value))
        Fail(node, "\"" + std::string(attribute.value()) + "\" is not a number (" + name + ")");
    return value;
}

bool DataFile::Flag(const pugi::xml_node& node, const char* name, bool fallback) const {
    auto attribute = node.attribute(name);
    if (!attribute)
        return fallback;
    const std::string_view text = attribute.value();
    if (text == "1" || text == "true")
        return true;
    if (text == "0" || text == "false")
        return false;
    // Fail does not return, so the function needs no value here.
    Fail(node, "\"" + std::string(text) + "\" is not 0 or 1 (" + name + ")");
}

// Splits at spaces, and runs of them count as one gap: "1  2" gives x = 1 and y = 2, with z and w
// left at 0.
glm::vec4 DataFile::Vector(const pugi::xml_node& node, const char* name, int most, int* written) const {
    const std::string text = Required(node, name);
    glm::vec4 value{0.0f};
    int count = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(text.find(' ', at), text.size());
        // The count is tested first, so a surplus number fails before value[count] is touched.
        if (count == most || !ParseNumber(std::string_view(text).substr(at, end - at), value[count]))
            Fail(node, "\"" + text + "\" is not one to " + std::to_string(most) + " numbers (" + name + ")");
        ++count;
        at = end;
    }
    // Reached by a text of spaces alone, which Required lets through.
    if (count == 0)
        Fail(node, "\"" + std::string(name) + "\" is empty");
    if (written)
        *written = count;
    return value;
}

} // namespace engine::detail
