/*
 * Reads clips from XML and evaluates their curves at a time. Load fetches the text through the
 * world, and Parse builds curves and events from it, then settles the length, checks the events
 * against it and sorts them. Sample does no checking of its own: it leans on the key order that
 * ReadCurve enforces. A mistake in the text ends the read with an exception, so no half-read clip
 * gets out.
 */
#include "engine/motion/clip.h"

#include "engine/motion/clip_bindings.h"
#include "engine/motion/data_file.h"
#include "engine/render/colour.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace engine {

// Holds the first value before the first key and the last value after the last, so any time is
// acceptable. Looping is not handled here; the caller brings the time into the clip.
glm::vec4 ClipCurve::Sample(float time) const {
    if (keys.empty())
        return glm::vec4(0.0f);
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // The first key after the time; keys at one time make a jump, and the later one holds from there.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const ClipKey& key) { return t < key.time; });
    auto previous = next - 1;
    // An active curve steps even when its mode is linear, because on and off have nothing between
    // them.
    if (mode == KeyMode::Step || property == ClipProperty::Active)
        return previous->value;
    const float span = next->time - previous->time;
    // With keys at 1 and 3 seconds, time 1.5 gives 0.5 / 2 = 0.25, a quarter of the way to the
    // next value. All four components are mixed linearly, those of a rotation too.
    const float f = span > 0 ? (time - previous->time) / span : 1.0f;
    return glm::mix(previous->value, next->value, f);
}

namespace {

// A colour key is "r g b [a]" with alpha 1 when left out, or a colour as the renderer reads it ("#ffcc00").
glm::vec4 KeyValue(const detail::DataFile& file, const pugi::xml_node& key, ClipProperty property) {
    // The property decides how "v" is read, so the curve's property must be known before its keys.
    if (property != ClipProperty::Colour)
        return file.Vector(key, "v");
    // The renderer's notation is tried first, and plain numbers are read only when it does not
    // match.
    if (auto named = ParseColour(key.attribute("v").value()))
        return *named;
    int count = 0;
    glm::vec4 value = file.Vector(key, "v", 4, &count);
    // Three numbers are the least that make a colour: "1 0.5 0" counts 3 and gets alpha 1 below,
    // while "1 0.5" fails.
    if (count < 3)
        file.Fail(key, "a colour key is \"r g b [a]\" or \"#rrggbb[aa]\"");
    if (count == 3)
        value.a = 1;
    return value;
}

ClipCurve ReadCurve(const detail::DataFile& file, const pugi::xml_node& node) {
    file.OnlyAttributes(node, {"path", "property", "channel", "keys"});
    ClipCurve curve;
    curve.path = node.attribute("path").value();
    curve.line = file.Line(node);
    const std::string property = node.attribute("property").value();
    curve.channel = node.attribute("channel").value();
    // A channel name takes the place of a property. With neither given, the chain below runs to
    // its last branch and fails on an empty property name.
    if (!curve.channel.empty()) {
        if (!property.empty())
            file.Fail(node, "a curve drives a property or a channel, not both");
        if (!ClipBindings::HasChannel(curve.channel))
            file.Fail(node, "no component offers the channel \"" + curve.channel + "\"");
        curve.property = ClipProperty::Channel;
    } else if (property == "position") {
        curve.property = ClipProperty::Position;
    } else if (property == "rotation") {
        curve.property = ClipProperty::Rotation;
    } else if (property == "scale") {
        curve.property = ClipProperty::Scale;
    } else if (property == "active") {
        curve.property = ClipProperty::Active;
    } else if (property == "anchoredPosition") {
        curve.property = ClipProperty::AnchoredPosition;
    } else if (property == "alpha") {
        curve.property = ClipProperty::GroupAlpha;
    } else if (property == "colour") {
        curve.property = ClipProperty::Colour;
    } else {
        file.Fail(node,
                  "unknown property \"" + property +
                      "\" (position, rotation, scale, active, anchoredPosition, alpha, colour or a channel)");
    }
    const std::string mode = node.attribute("keys").value();
    if (mode == "step")
        curve.mode = KeyMode::Step;
    else if (!mode.empty() && mode != "linear")
        file.Fail(node, "unknown key mode \"" + mode + "\" (linear or step)");
    for (auto child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (std::string_view(child.name()) != "key")
            file.Fail(child, "a curve holds <key> elements, not <" + std::string(child.name()) + ">");
        file.OnlyAttributes(child, {"t", "v"});
        ClipKey key;
        // The fallback of -1 lets one test catch both a missing time and a negative one.
        key.time = file.Number(child, "t", -1);
        if (key.time < 0)
            file.Fail(child, "a key needs a time \"t\" of 0 or more");
        // Equal times pass on purpose, since two keys at one time are how a curve jumps. Earlier
        // times must fail because Sample does a binary search.
        if (!curve.keys.empty() && key.time < curve.keys.back().time)
            file.Fail(child, "keys go in time order");
        key.value = KeyValue(file, child, curve.property);
        curve.keys.push_back(key);
    }
    // Parse takes the last key of every curve to find the clip's length, which needs at least one
    // key.
    if (curve.keys.empty())
        file.Fail(node, "a curve needs at least one key");
    return curve;
}

} // namespace

std::shared_ptr<const Clip> Clip::Parse(std::string_view text, const std::string& fileName) {
    detail::DataFile file(text, fileName);
    const pugi::xml_node root = file.Root("clip");
    file.OnlyAttributes(root, {"loop", "length"});
    auto clip = std::make_shared<Clip>();
    clip->file_ = fileName;
    clip->name_ = fileName;
    // The folder is cut off first, so the search for the extension sees just the file name:
    // "clips/door_open.xml" becomes "door_open".
    if (auto slash = fileName.rfind('/'); slash != std::string::npos)
        clip->name_ = fileName.substr(slash + 1);
    if (auto dot = clip->name_.rfind('.'); dot != std::string::npos)
        clip->name_.resize(dot);
    clip->loop_ = file.Flag(root, "loop", false);
    float last = 0;
    for (auto node : root.children()) {
        if (node.type() != pugi::node_element)
            continue;
        const std::string_view tag = node.name();
        if (tag == "curve") {
            clip->curves_.push_back(ReadCurve(file, node));
            // Keys are in time order, so the last one is the latest. Events raise the same maximum
            // below.
            last = std::max(last, clip->curves_.back().keys.back().time);
        } else if (tag == "event") {
            file.OnlyAttributes(node, {"t", "call"});
            ClipEvent event;
            event.time = file.Number(node, "t", -1);
            if (event.time < 0)
                file.Fail(node, "an event needs a time \"t\" of 0 or more");
            event.handler = file.Required(node, "call");
            if (!ClipBindings::HasEvent(event.handler))
                file.Fail(node, "no component handles the event \"" + event.handler + "\"");
            event.line = file.Line(node);
            last = std::max(last, event.time);
            clip->events_.push_back(std::move(event));
        } else {
            file.Fail(node, "a clip holds <curve> and <event> elements, not <" + std::string(tag) + ">");
        }
    }
    // Without a length attribute the clip ends at its latest key or event: keys up to 1.5 and an
    // event at 2 give 2. A longer length holds the last values until the end; a shorter one is
    // accepted for keys, but not for events.
    clip->length_ = file.Number(root, "length", last);
    if (clip->length_ < 0)
        file.Fail(root, "the length is below 0");
    // Has to wait until the length is known, as an explicit one may be shorter than the latest
    // event. The line stored with the event still points the error at its element.
    for (const auto& event : clip->events_)
        if (event.time > clip->length_)
            throw ClipError(fileName, event.line, "the event lies after the clip's end");
    // Events may stand in any order in the file. The stable sort keeps those at the same time in
    // the order they were written.
    std::stable_sort(clip->events_.begin(), clip->events_.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    return clip;
}

std::shared_ptr<const Clip> Clip::Load(const World& world, const std::string& name) {
    const std::string path = "clips/" + name + ".xml";
    auto text = world.ReadContent(path);
    if (!text)
        throw ClipError(path, 0, "no clip \"" + name + "\"");
    return Parse(*text, path);
}

} // namespace engine
