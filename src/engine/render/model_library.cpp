/*
 * Turns XML model files into meshes and caches them by name. Get reads a file and calls Parse,
 * which collects the palette and then lets a Composer walk the shapes, sending them to a
 * MeshBuilder with placement and colour passed down through groups. A <use> element calls back
 * into Get, so loading is recursive, and `loading_` holds the chain of names in progress to stop a
 * model that reaches itself.
 */
#include "engine/render/model_library.h"

#include "engine/render/colour.h"
#include "engine/render/xml_attributes.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

using Palette = std::map<std::string, glm::vec4, std::less<>>;

// The state of one Parse call. It refers to that call's `place` and to the library, so it must not
// outlive them.
struct Composer {
    const xml::Place& place;
    Palette palette;
    MeshBuilder builder;
    ModelLibrary& library;

    // The rightmost factor acts first: scale, then the turns about z, x and y, then the move. With
    // scale 2, turn "0 90 0" and at "0 0 3", the point (1,0,0) becomes (2,0,0), then (0,0,-2),
    // then (0,0,1).
    glm::mat4 Placement(const pugi::xml_node& node) const {
        const glm::vec3 at = xml::Vec3(place, node, "at", glm::vec3(0.0f));
        const glm::vec3 turn = glm::radians(xml::Vec3(place, node, "turn", glm::vec3(0.0f)));
        const glm::vec3 scale = xml::Vec3(place, node, "scale", glm::vec3(1.0f));
        return glm::translate(glm::mat4(1.0f), at) *
               glm::rotate(glm::mat4(1.0f), turn.y, glm::vec3(0, 1, 0)) *
               glm::rotate(glm::mat4(1.0f), turn.x, glm::vec3(1, 0, 0)) *
               glm::rotate(glm::mat4(1.0f), turn.z, glm::vec3(0, 0, 1)) * glm::scale(glm::mat4(1.0f), scale);
    }

    // The node's own attribute wins over the inherited colour, and a palette name over a colour
    // literal. The result stays empty when neither node nor parents give one. The end has no
    // return, so this relies on Fail not coming back.
    std::optional<glm::vec4> Colour(const pugi::xml_node& node, std::optional<glm::vec4> inherited) const {
        auto attr = node.attribute("colour");
        if (!attr)
            return inherited;
        std::string_view text = attr.as_string();
        if (auto named = palette.find(text); named != palette.end())
            return named->second;
        if (auto parsed = ParseColour(text))
            return parsed;
        place.Fail(node, fmt::format("unknown colour \"{}\"", text));
    }

    void Children(const pugi::xml_node& parent, const glm::mat4& at, std::optional<glm::vec4> colour) {
        // Comments and stray text are nodes too; they are skipped here.
        for (auto node : parent.children())
            if (node.type() == pugi::node_element)
                Shape(node, at, colour);
    }

    void Shape(const pugi::xml_node& node, const glm::mat4& parent, std::optional<glm::vec4> inherited) {
        const std::string_view kind = node.name();
        // The parent stands on the left, so a child's placement is measured in its parent's turned
        // and scaled space.
        const glm::mat4 at = parent * Placement(node);
        const auto colour = Colour(node, inherited);
        // Checked when a shape asks for it, so a group may go without a colour as long as the
        // shapes inside have one.
        auto need = [&]() {
            if (!colour)
                place.Fail(node, fmt::format("<{}> needs a colour", kind));
            return *colour;
        };
        // Called first in each branch, so a misspelt field is reported instead of its default
        // being used quietly. The four names in `all` are accepted on every kind.
        auto fields = [&](std::initializer_list<std::string_view> own) {
            std::vector<std::string_view> all{"at", "turn", "scale", "colour"};
            all.insert(all.end(), own.begin(), own.end());
            for (auto attr : node.attributes())
                if (std::find(all.begin(), all.end(), std::string_view(attr.name())) == all.end())
                    place.Fail(node, fmt::format("<{}> has no field \"{}\"", kind, attr.name()));
        };
        auto sides = [&](int fallback) {
            return std::clamp(xml::Int(place, node, "sides", fallback), 3, 64);
        };
        if (kind == "box") {
            fields({"size"});
            builder.Box(at, xml::Vec3(place, node, "size", glm::vec3(1.0f)), need());
        } else if (kind == "rounded") {
            fields({"size", "radius", "segments"});
            builder.RoundedBox(at, xml::Vec3(place, node, "size", glm::vec3(1.0f)),
                               xml::Float(place, node, "radius", 0.2f),
                               std::clamp(xml::Int(place, node, "segments", 2), 1, 16), need());
        } else if (kind == "cylinder") {
            fields({"radius", "bottom", "top", "height", "sides"});
            // `radius` stands in for whichever end is not given: radius 0.5 with bottom 1 makes a
            // foot of 1 and a top of 0.5.
            const float radius = xml::Float(place, node, "radius", 0.5f);
            builder.Cylinder(at, xml::Float(place, node, "bottom", radius),
                             xml::Float(place, node, "top", radius), xml::Float(place, node, "height", 1.0f),
                             sides(8), need());
        } else if (kind == "cone") {
            fields({"radius", "height", "sides"});
            builder.Cylinder(at, xml::Float(place, node, "radius", 0.5f), 0.0f,
                             xml::Float(place, node, "height", 1.0f), sides(8), need());
        } else if (kind == "sphere") {
            fields({"radius", "rings", "sides"});
            builder.Sphere(at, xml::Float(place, node, "radius", 0.5f),
                           std::clamp(xml::Int(place, node, "rings", 4), 2, 32), sides(8), need());
        } else if (kind == "wedge") {
            fields({"size"});
            builder.Wedge(at, xml::Vec3(place, node, "size", glm::vec3(1.0f)), need());
        } else if (kind == "extrude") {
            fields({"points", "depth"});
            const auto numbers = xml::Floats(place, node, "points");
            // Three points need six numbers. An odd count would leave an x without its y, and the
            // loop below would read past the end.
            if (numbers.size() < 6 || numbers.size() % 2 != 0)
                place.Fail(node, "points wants three or more \"x,y\" pairs");
            std::vector<glm::vec2> outline;
            for (std::size_t i = 0; i < numbers.size(); i += 2)
                outline.emplace_back(numbers[i], numbers[i + 1]);
            builder.Extrusion(at, outline, xml::Float(place, node, "depth", 1.0f), need());
        } else if (kind == "quad") {
            fields({"size"});
            builder.Quad(at, xml::Vec2(place, node, "size", glm::vec2(1.0f)), need());
        } else if (kind == "group") {
            fields({});
            Children(node, at, colour);
        } else if (kind == "use") {
            fields({"model"});
            const std::string name = node.attribute("model").as_string();
            try {
                // The used model is built by its own Composer, so this builder is not disturbed.
                // Append takes just the placement, and the model keeps the colours of its own
                // file.
                builder.Append(at, library.Get(name));
            } catch (const RenderLoadError& e) {
                // Reported again at the <use> element, so the message also leads to the file that
                // asked.
                place.Fail(node, e.what());
            }
        } else {
            place.Fail(node, fmt::format("unknown shape <{}>", kind));
        }
    }
};

} // namespace

ModelLibrary::ModelLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

// The reference stays valid when more models load, since a std::map does not move its entries and
// nothing here erases them.
const Mesh& ModelLibrary::Get(std::string_view name) {
    if (auto found = models_.find(name); found != models_.end())
        return found->second;
    // An absolute path on the right of `/` would replace `folder_`, and ".." could climb out of
    // it; both are refused. A subfolder, as in "props/lamp", is accepted.
    if (name.empty() || name.find("..") != std::string_view::npos || name.find('/') == 0)
        throw RenderLoadError(fmt::format("no model named \"{}\"", name));
    // The cache cannot catch this, as a model enters it after its parse. If a uses b and b uses a,
    // the list holds a and b when a is asked for again.
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end())
        throw RenderLoadError(fmt::format("model \"{}\" uses itself", name));
    const auto path = folder_ / (std::string(name) + ".xml");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw RenderLoadError(fmt::format("no model named \"{}\" ({})", name, path.string()));
    std::stringstream text;
    text << in.rdbuf();
    loading_.emplace_back(name);
    try {
        Mesh mesh = Parse(text.str(), path.string());
        loading_.pop_back();
        return models_.emplace(std::string(name), std::move(mesh)).first->second;
    } catch (...) {
        // Without this a model that failed once would be reported as using itself on the next try.
        // Failures are not cached, so that try reads the file again.
        loading_.pop_back();
        throw;
    }
}

Mesh ModelLibrary::Parse(std::string_view text, const std::string& file) {
    const xml::Place place(file, text);
    pugi::xml_document doc;
    xml::Parse(place, doc);
    auto root = doc.document_element();
    if (std::string_view(root.name()) != "model")
        place.Fail(root, "a model file holds one <model>");
    xml::CheckAttributes(place, root, {});
    Composer composer{place, {}, {}, *this};
    // The palette is gathered in a pass of its own, so a shape may name a colour declared further
    // down. Of two entries with one name the later counts.
    for (auto node : root.children("colour")) {
        xml::CheckAttributes(place, node, {"name", "value"});
        auto value = ParseColour(node.attribute("value").as_string());
        if (!value || !node.attribute("name"))
            place.Fail(node, "<colour> wants a name and a value \"#rrggbb\"");
        composer.palette[node.attribute("name").as_string()] = *value;
    }
    for (auto node : root.children())
        if (node.type() == pugi::node_element && std::string_view(node.name()) != "colour") {
            // Records the vertex count before the shape adds to it: a box of 36 vertices and one
            // more shape give starts 0 and 36. A top-level group is one part, whatever it holds.
            composer.builder.BeginPart();
            composer.Shape(node, glm::mat4(1.0f), std::nullopt);
        }
    Mesh mesh = composer.builder.Build();
    // Keeps to the convention in Mesh that a mesh of one part has no starts.
    if (mesh.partStarts.size() == 1)
        mesh.partStarts.clear();
    return mesh;
}

} // namespace engine
