#pragma once

// Attribute reading shared by the drawing's file loaders; included by .cpp files of this folder only.

#include "engine/render/render_error.h"

#include <glm/glm.hpp>
#include <pugixml.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine::xml {

/// Where a node sits, as "file:line", for error messages.
class Place {
public:
    Place(std::string file, std::string_view text) : file_(std::move(file)), text_(text) {}
    std::string Of(const pugi::xml_node& node) const;
    [[noreturn]] void Fail(const pugi::xml_node& node, const std::string& what) const;
    const std::string& File() const { return file_; }
    std::string_view Text() const { return text_; }

private:
    std::string file_;
    std::string_view text_;
};

/// Fails on any attribute of `node` not among `known`, so that a misspelt field is caught.
void CheckAttributes(const Place& place, const pugi::xml_node& node,
                     std::initializer_list<std::string_view> known);

float Float(const Place& place, const pugi::xml_node& node, const char* name, float fallback);
int Int(const Place& place, const pugi::xml_node& node, const char* name, int fallback);
bool Bool(const Place& place, const pugi::xml_node& node, const char* name, bool fallback);
/// "x y z"; a single number fills every component.
glm::vec3 Vec3(const Place& place, const pugi::xml_node& node, const char* name, glm::vec3 fallback);
glm::vec2 Vec2(const Place& place, const pugi::xml_node& node, const char* name, glm::vec2 fallback);
/// A list of numbers separated by spaces or commas.
std::vector<float> Floats(const Place& place, const pugi::xml_node& node, const char* name);

/// Parses a whole document, failing with the file and line of a syntax error.
void Parse(const Place& place, pugi::xml_document& doc);

} // namespace engine::xml
