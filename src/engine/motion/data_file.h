#pragma once

// Shared by the motion sources that read XML; not for headers that game code includes.

#include "engine/motion/clip.h"

#include <pugixml.hpp>

#include <glm/glm.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::detail {

/// One parsed clip or animator file with what is needed to name places in it.
class DataFile {
public:
    /// Parses the text; a syntax error throws ClipError with its line.
    DataFile(std::string_view text, std::string file);

    const std::string& File() const { return file_; }
    const pugi::xml_document& Xml() const { return xml_; }
    int Line(const pugi::xml_node& node) const { return LineAt(node.offset_debug()); }
    [[noreturn]] void Fail(const pugi::xml_node& node, const std::string& what) const;

    /// The one top element, which must be named `tag`.
    pugi::xml_node Root(const char* tag) const;
    /// Fails on an attribute not in the list, so that a misspelt one is not silently ignored.
    void OnlyAttributes(const pugi::xml_node& node, std::initializer_list<std::string_view> allowed) const;
    /// An attribute that must be present.
    std::string Required(const pugi::xml_node& node, const char* name) const;
    float Number(const pugi::xml_node& node, const char* name, float fallback) const;
    bool Flag(const pugi::xml_node& node, const char* name, bool fallback) const;
    /// One to `most` numbers (at most four); missing parts are 0. `written` receives how many were given.
    glm::vec4 Vector(const pugi::xml_node& node, const char* name, int most = 3,
                     int* written = nullptr) const;

private:
    int LineAt(std::ptrdiff_t offset) const;

    std::string text_;
    std::string file_;
    pugi::xml_document xml_;
};

/// Reads a number in the C locale; false when the text is not one whole number.
bool ParseNumber(std::string_view text, float& value);

} // namespace engine::detail
