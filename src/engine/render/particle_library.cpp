/*
 * Reads particle files into ParticleSettings and caches them by name. Parse begins with default
 * settings, overwrites them from the root's attributes, then adds bursts and curve keys from the
 * child elements and finally sorts the keys by time. Numbers out of range are mostly clamped,
 * while unknown names, words and colours fail with their place in the file.
 */
#include "engine/render/colour.h"
#include "engine/render/particle_system.h"
#include "engine/render/xml_attributes.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// The two ends may come in either order, because the particle system's Pick sorts them.
glm::vec2 Range(const xml::Place& place, const pugi::xml_node& node, const char* name, glm::vec2 fallback) {
    return xml::Vec2(place, node, name, fallback);
}

// A missing attribute gives the fallback, but one that is present and unreadable fails. There is
// no palette here as in model files, so names declared in those mean nothing.
glm::vec4 Colour(const xml::Place& place, const pugi::xml_node& node, const char* name, glm::vec4 fallback) {
    auto attr = node.attribute(name);
    if (!attr)
        return fallback;
    auto c = ParseColour(attr.as_string());
    if (!c)
        place.Fail(node, fmt::format("unknown colour \"{}\"", attr.as_string()));
    return *c;
}

float Key(const xml::Place& place, const pugi::xml_node& node) {
    // The default of -1 lies outside the range, so a key without `t` fails the same test as one
    // with a wrong `t`.
    const float t = xml::Float(place, node, "t", -1.0f);
    if (t < 0.0f || t > 1.0f)
        place.Fail(node, fmt::format("<{}> wants t between 0 and 1", node.name()));
    return t;
}

} // namespace

ParticleLibrary::ParticleLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

// The reference stays valid as more systems load, since std::map entries do not move. Parse runs
// before the entry is made, so a file that fails leaves nothing behind and is read again on the
// next call.
const ParticleSettings& ParticleLibrary::Get(std::string_view name) {
    if (auto found = loaded_.find(name); found != loaded_.end())
        return found->second;
    // Keeps the path under `folder_`: a leading slash would replace the folder and ".." could
    // leave it.
    if (name.empty() || name.find("..") != std::string_view::npos || name.find('/') == 0)
        throw RenderLoadError(fmt::format("no particle system named \"{}\"", name));
    const auto path = folder_ / (std::string(name) + ".xml");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw RenderLoadError(fmt::format("no particle system named \"{}\" ({})", name, path.string()));
    std::stringstream text;
    text << in.rdbuf();
    return loaded_.emplace(std::string(name), Parse(text.str(), path.string())).first->second;
}

ParticleSettings ParticleLibrary::Parse(std::string_view text, const std::string& file) {
    const xml::Place place(file, text);
    pugi::xml_document doc;
    xml::Parse(place, doc);
    auto root = doc.document_element();
    if (std::string_view(root.name()) != "particles")
        place.Fail(root, "a particle file holds one <particles>");
    // This list has to match the reads below: an attribute read there but not named here would be
    // refused before it is reached.
    xml::CheckAttributes(place, root,
                         {"duration", "looping",  "play",   "rate",   "max",     "lifetime", "speed",
                          "size",     "rotation", "spin",   "colour", "colour2", "gravity",  "drag",
                          "shape",    "angle",    "radius", "world",  "look",    "additive"});
    // Each read passes the field's present value as its fallback, so the defaults are kept in
    // ParticleSettings alone.
    ParticleSettings s;
    s.duration = std::max(xml::Float(place, root, "duration", s.duration), 0.0f);
    s.looping = xml::Bool(place, root, "looping", s.looping);
    s.playOnStart = xml::Bool(place, root, "play", s.playOnStart);
    s.rate = std::max(xml::Float(place, root, "rate", s.rate), 0.0f);
    // The simulation clamps to the same range again, because settings can also reach it without a
    // file.
    s.maxParticles = std::clamp(xml::Int(place, root, "max", s.maxParticles), 0, ParticleSystem::kHardCap);
    s.lifetime = Range(place, root, "lifetime", s.lifetime);
    s.speed = Range(place, root, "speed", s.speed);
    s.size = Range(place, root, "size", s.size);
    s.rotation = Range(place, root, "rotation", s.rotation);
    s.spin = Range(place, root, "spin", s.spin);
    s.colour = Colour(place, root, "colour", s.colour);
    // Falls back to the `colour` read just above, so the order of these two lines matters. A file
    // that gives one colour gets particles of that colour, as Spawn then mixes two equal ones.
    s.colour2 = Colour(place, root, "colour2", s.colour);
    s.gravity = xml::Float(place, root, "gravity", s.gravity);
    s.drag = std::max(xml::Float(place, root, "drag", s.drag), 0.0f);
    s.angle = xml::Float(place, root, "angle", s.angle);
    s.radius = std::max(xml::Float(place, root, "radius", s.radius), 0.0f);
    s.worldSpace = xml::Bool(place, root, "world", s.worldSpace);
    s.additive = xml::Bool(place, root, "additive", s.additive);
    // Left out, the default shape stays; a word that is not known fails rather than falling back.
    if (auto shape = root.attribute("shape")) {
        const std::string_view v = shape.as_string();
        if (v == "point")
            s.shape = EmitterShape::Point;
        else if (v == "sphere")
            s.shape = EmitterShape::Sphere;
        else if (v == "cone")
            s.shape = EmitterShape::Cone;
        else
            place.Fail(root, fmt::format("unknown shape \"{}\"", v));
    }
    if (auto look = root.attribute("look")) {
        const std::string_view v = look.as_string();
        if (v == "disc")
            s.look = ParticleShape::Disc;
        else if (v == "square")
            s.look = ParticleShape::Square;
        else
            place.Fail(root, fmt::format("unknown look \"{}\"", v));
    }
    for (auto node : root.children()) {
        if (node.type() != pugi::node_element)
            continue;
        const std::string_view kind = node.name();
        if (kind == "burst") {
            xml::CheckAttributes(place, node, {"time", "count"});
            // A bare <burst/> means 10 particles at time 0.
            s.bursts.push_back({xml::Float(place, node, "time", 0.0f),
                                std::clamp(xml::Int(place, node, "count", 10), 0, ParticleSystem::kHardCap)});
        } else if (kind == "size") {
            xml::CheckAttributes(place, node, {"t", "value"});
            // These keys are factors on the size drawn at birth, unlike the root's `size`, which
            // is that range itself. The default of 1 changes nothing; the same goes for white in
            // the colour keys.
            s.sizeOverLife.keys.emplace_back(Key(place, node), xml::Float(place, node, "value", 1.0f));
        } else if (kind == "colour") {
            xml::CheckAttributes(place, node, {"t", "value"});
            s.colourOverLife.keys.emplace_back(Key(place, node),
                                               Colour(place, node, "value", glm::vec4(1.0f)));
        } else {
            place.Fail(node, fmt::format("unknown element <{}>", kind));
        }
    }
    // The curves are searched from front to back and need rising times. The sort is stable, so
    // keys with equal `t` keep their file order and make a jump: 0.5 with value 1 followed by 0.5
    // with value 0 holds 1 up to the middle and starts from 0 after it.
    auto byTime = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(s.sizeOverLife.keys.begin(), s.sizeOverLife.keys.end(), byTime);
    std::stable_sort(s.colourOverLife.keys.begin(), s.colourOverLife.keys.end(), byTime);
    return s;
}

} // namespace engine
