/*
 * Turns scene and prefab XML into object trees. BuildScene and BuildPrefab each make one Build,
 * which opens files, creates objects recursively, attaches components and sets their plain fields
 * on the way. Fields marked late are queued with their text and source position; SetLateFields
 * must run once the tree is complete, because their paths may name objects that come later in the
 * file. Failures travel as exceptions up to the two entry points, which log them and give back an
 * empty scene or nullptr.
 */
#include "engine/scene/scene_builder.h"

#include "core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace engine {
namespace {

// Deeper prefab nesting than this is taken for a prefab that contains itself.
constexpr int MaxPrefabDepth = 32;

/// A failure at a place in a data file.
class BuildError : public std::runtime_error {
public:
    BuildError(const std::string& file, int line, const std::string& what)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + what) {}
};

/// One parsed data file with what is needed to name places in it.
struct Document {
    std::string file;
    std::string text;
    pugi::xml_document xml;

    int Line(const pugi::xml_node& node) const {
        const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, node.offset_debug()));
        return 1 +
               static_cast<int>(std::count(text.begin(), text.begin() + std::min(offset, text.size()), '\n'));
    }
    [[noreturn]] void Fail(const pugi::xml_node& node, const std::string& what) const {
        throw BuildError(file, Line(node), what);
    }
};

using Parameters = std::map<std::string, std::string>;

/// Resolves reference paths for one component's object within the file being built.
class PathContext final : public FieldContext {
public:
    PathContext(World& world, Object& object, Object* fileRoot, Scene* scene)
        : world_(world), object_(object), fileRoot_(fileRoot), scene_(scene) {}

    // A path without a leading slash starts at the component's own object, one with a slash at the
    // roots. Without a scene the only root is fileRoot_: if it is named Ship, "/Ship" gives the
    // root itself and "/Ship/Gun" asks it for "Gun".
    Object* FindObject(std::string_view path) const override {
        if (path.empty())
            return nullptr;
        if (path.front() != '/')
            return object_.Find(path);
        path.remove_prefix(1);
        // BuildScene adds a root only after its whole tree is built, so a field set during the
        // build can't find its own root this way; a late field can.
        if (scene_)
            return scene_->Find(path);
        if (!fileRoot_)
            return nullptr;
        const auto slash = path.find('/');
        if (path.substr(0, slash) != fileRoot_->Name())
            return nullptr;
        return slash == std::string_view::npos ? fileRoot_ : fileRoot_->Find(path.substr(slash + 1));
    }
    bool PrefabExists(std::string_view name) const override {
        return world_.ReadContent("prefabs/" + std::string(name) + ".xml").has_value();
    }

private:
    World& world_;
    Object& object_;
    Object* fileRoot_;
    Scene* scene_;
};

/// A reference field waiting for the whole file to exist.
struct LateField {
    // SetLateFields skips the entry when this no longer yields an object.
    Ref<Object> object;
    Fields::Setter set;
    std::string text;
    // Component type and field name joined by a dot, put in front of the error text.
    std::string where;
    std::string file;
    int line;
};

} // namespace

/// The state of one top-level build: the files open and the reference fields still to set.
class SceneBuilder::Build {
public:
    Build(World& world, Scene* scene) : world_(world), scene_(scene) {}

    std::shared_ptr<Document> Open(const std::string& relativePath) {
        auto doc = std::make_shared<Document>();
        doc->file = relativePath;
        auto text = world_.ReadContent(relativePath);
        if (!text)
            throw BuildError(relativePath, 0, "the file cannot be read");
        // The text is kept because Line counts newlines in it; load_buffer parses a copy of its
        // own and leaves this one unchanged.
        doc->text = std::move(*text);
        const auto result = doc->xml.load_buffer(doc->text.data(), doc->text.size());
        if (!result) {
            const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, result.offset));
            const int line =
                1 + static_cast<int>(std::count(
                        doc->text.begin(), doc->text.begin() + std::min(offset, doc->text.size()), '\n'));
            throw BuildError(relativePath, line, result.description());
        }
        docs_.push_back(doc);
        return doc;
    }

    // Builds one object element and everything below it. A null fileRoot means the node is the top
    // of its file, and the object made here then serves as root for all below. The depth counts
    // nested prefabs, not nested objects, so children get it unchanged.
    std::unique_ptr<engine::Object> MakeObject(const Document& doc, const pugi::xml_node& node,
                                               const Parameters& parameters, engine::Object* fileRoot,
                                               int depth) {
        // Attributes with a meaning of their own here. Any other attribute is a parameter when the
        // object is a prefab instance and an error when it is not.
        static const std::set<std::string, std::less<>> own = {
            "name", "prefab", "in", "tag", "layer", "active", "at", "rotation", "scale"};
        const std::string prefab = Value(doc, node, node.attribute("prefab"), parameters);
        std::unique_ptr<engine::Object> object;
        if (!prefab.empty()) {
            Parameters given;
            // Values are expanded with the enclosing file's parameters before they are handed on:
            // with v = 3 outside, speed="{v}" reaches the prefab as speed = 3.
            for (auto attribute : node.attributes())
                if (!own.count(attribute.name()))
                    given[attribute.name()] = Value(doc, node, attribute, parameters);
            object = MakePrefab(prefab, given, &doc, node, depth + 1);
        } else {
            for (auto attribute : node.attributes())
                if (!own.count(attribute.name()))
                    doc.Fail(node,
                             "unknown attribute \"" + std::string(attribute.name()) + "\" of an object");
            object = std::make_unique<engine::Object>(world_, "Object");
        }
        // Comes after MakePrefab so that a name on the instance replaces the prefab's own, and
        // before the children because absolute paths are compared with the root's name.
        if (auto name = node.attribute("name"))
            object->SetName(Value(doc, node, name, parameters));
        engine::Object* root = fileRoot ? fileRoot : object.get();
        // For a prefab instance this runs a second time on the same object, so a tag, position or
        // other place attribute given here overrides the one in the prefab file.
        ApplyPlace(doc, node, parameters, *object);
        for (auto child : node.children()) {
            if (child.type() != pugi::node_element)
                continue;
            if (std::string_view(child.name()) == "object") {
                engine::Object* under = object.get();
                // The path is looked up before the child is built, so it can name only what
                // already exists below this object, such as a part of the prefab or an earlier
                // child.
                if (auto in = child.attribute("in")) {
                    const std::string path = Value(doc, child, in, parameters);
                    under = object->Find(path);
                    if (!under)
                        doc.Fail(child, "no object \"" + path + "\" to place this in");
                }
                auto built = MakeObject(doc, child, parameters, root, depth);
                under->Adopt(std::move(built), under->ChildCount());
            } else {
                AddComponent(doc, child, parameters, *object, root);
            }
        }
        return object;
    }

    void SetLateFields() {
        for (auto& late : late_) {
            engine::Object* object = late.object.Get();
            if (!object)
                continue;
            PathContext context(world_, *object, FileRootOf(*object), scene_);
            try {
                late.set(late.text, context);
            } catch (const std::exception& e) {
                // Uses the position stored when the field was queued, so the message points at the
                // component's element.
                throw BuildError(late.file, late.line, late.where + ": " + e.what());
            }
        }
        late_.clear();
    }

private:
public:
    /// An instance of the prefab; `from` and `at` name the place that asked for it, for errors.
    std::unique_ptr<engine::Object> MakePrefab(const std::string& name, const Parameters& given,
                                               const Document* fromDoc, const pugi::xml_node& at, int depth) {
        auto fail = [&](const std::string& what) {
            if (fromDoc)
                fromDoc->Fail(at, what);
            throw BuildError("prefabs/" + name + ".xml", 0, what);
        };
        // Each nested prefab adds one, so depth 32 is still built and 33 fails. Without this limit
        // a prefab that contains itself would recurse until the stack runs out.
        if (depth > MaxPrefabDepth)
            fail("prefab \"" + name + "\" is nested too deeply (does it contain itself?)");
        // Checked apart from Open so that a missing prefab is reported at the place that asked for
        // it.
        if (!world_.ReadContent("prefabs/" + name + ".xml"))
            fail("no prefab \"" + name + "\"");
        auto doc = Open("prefabs/" + name + ".xml");
        auto top = doc->xml.child("prefab");
        if (!top)
            doc->Fail(doc->xml.first_child(), "a prefab file holds one <prefab> element");
        Parameters parameters;
        std::set<std::string> declared;
        pugi::xml_node body;
        for (auto child : top.children()) {
            if (child.type() != pugi::node_element)
                continue;
            const std::string_view tag = child.name();
            if (tag == "param") {
                const std::string pname = child.attribute("name").value();
                if (pname.empty())
                    doc->Fail(child, "a parameter needs a name");
                declared.insert(pname);
                // A given value wins over the default, and a parameter with neither is an error.
                // The default is taken as written: a {name} inside it is not expanded.
                if (auto value = given.find(pname); value != given.end())
                    parameters[pname] = value->second;
                else if (auto fallback = child.attribute("default"))
                    parameters[pname] = fallback.value();
                else
                    fail(fmt::format("prefab \"{}\" needs the parameter \"{}\"", name, pname));
            } else if (tag == "object" && !body) {
                // Only the first object is taken; a second one falls through to the error below.
                // Building waits until the loop ends, so parameters declared after the object
                // count too.
                body = child;
            } else {
                doc->Fail(child, "a prefab holds parameters and one object, not <" + std::string(tag) + ">");
            }
        }
        // Rejecting undeclared names catches misspelt attributes on an instance, which MakeObject
        // passes on unchecked.
        for (auto& [pname, value] : given)
            if (!declared.count(pname))
                fail(fmt::format("prefab \"{}\" has no parameter \"{}\"", name, pname));
        if (!body)
            doc->Fail(top, "the prefab has no object");
        auto object = MakeObject(*doc, body, parameters, nullptr, depth);
        // An unnamed top object takes the prefab's name; MakeObject may still replace it with the
        // name on the instance.
        if (!body.attribute("name"))
            object->SetName(name);
        return object;
    }

private:
    void AddComponent(const Document& doc, const pugi::xml_node& node, const Parameters& parameters,
                      engine::Object& object, engine::Object* fileRoot) {
        const std::string type = node.name();
        std::unique_ptr<engine::Component> component = world_.Registry().Make(type);
        if (!component)
            doc.Fail(node, "unknown component \"" + type + "\"");
        engine::Component& attached = object.Attach(std::move(component));
        attached.typeName_ = type;
        Fields fields;
        attached.Describe(fields);
        PathContext context(world_, object, fileRoot, scene_);
        for (auto attribute : node.attributes()) {
            const std::string_view fname = attribute.name();
            if (fname == "enabled") {
                // Only the exact text 0 turns the component off.
                attached.enabled_ = Value(doc, node, attribute, parameters) != "0";
                continue;
            }
            const Fields::Entry* entry = fields.FindEntry(fname);
            if (!entry)
                doc.Fail(node, type + " has no field \"" + std::string(fname) + "\"");
            const std::string text = Value(doc, node, attribute, parameters);
            const std::string where = type + "." + std::string(fname);
            // The text is stored already expanded, since the parameters are gone by the time
            // SetLateFields runs.
            if (entry->late) {
                late_.push_back(LateField{Ref<engine::Object>(object), entry->set, text, where, doc.file,
                                          doc.Line(node)});
                continue;
            }
            try {
                entry->set(text, context);
            } catch (const std::exception& e) {
                doc.Fail(node, where + ": " + e.what());
            }
        }
    }

    void ApplyPlace(const Document& doc, const pugi::xml_node& node, const Parameters& parameters,
                    engine::Object& object) {
        // Place attributes are plain values, so Read gets a context that finds no object and no
        // prefab.
        struct NoFiles final : FieldContext {
            engine::Object* FindObject(std::string_view) const override { return nullptr; }
            bool PrefabExists(std::string_view) const override { return false; }
        } none;
        try {
            if (auto a = node.attribute("tag"))
                object.SetTag(Value(doc, node, a, parameters));
            if (auto a = node.attribute("layer")) {
                const std::string layer = Value(doc, node, a, parameters);
                const int index = world_.LayerIndex(layer);
                if (index < 0)
                    throw FieldError("unknown layer \"" + layer + "\"");
                object.SetLayer(index);
            }
            if (auto a = node.attribute("active")) {
                bool active = true;
                Fields::Read(Value(doc, node, a, parameters), none, active);
                // Writes the flag alone, so nothing is activated while the tree is still being
                // built.
                object.activeSelf_ = active;
            }
            if (auto a = node.attribute("at")) {
                glm::vec3 at{};
                Fields::Read(Value(doc, node, a, parameters), none, at);
                object.GetTransform().SetLocalPosition(at);
            }
            if (auto a = node.attribute("rotation")) {
                glm::vec3 euler{};
                Fields::Read(Value(doc, node, a, parameters), none, euler);
                object.GetTransform().SetLocalEuler(euler);
            }
            if (auto a = node.attribute("scale")) {
                const std::string text = Value(doc, node, a, parameters);
                glm::vec3 scale{1.0f};
                // A value without a space or tab is one factor for all axes: "2" gives (2, 2, 2),
                // while "1 2 1" is read as a vector.
                if (text.find_first_of(" \t") == std::string::npos) {
                    float uniform = 1;
                    Fields::Read(text, none, uniform);
                    scale = glm::vec3(uniform);
                } else {
                    Fields::Read(text, none, scale);
                }
                object.GetTransform().SetLocalScale(scale);
            }
        } catch (const FieldError& e) {
            // Adds file and line to a FieldError. A BuildError thrown by Value is not caught here
            // and keeps its own position.
            doc.Fail(node, e.what());
        }
    }

    /// The attribute's text with every {name} replaced by the prefab's parameter.
    static std::string Value(const Document& doc, const pugi::xml_node& node,
                             const pugi::xml_attribute& attribute, const Parameters& parameters) {
        // With n = 7, "a{n}b" appends "a", then "7", moves on to index 4 and appends "b". Inserted
        // text is not scanned again, so braces inside a parameter's value stay as they are. A
        // missing attribute gives an empty string.
        const std::string_view raw = attribute.value();
        std::string out;
        std::size_t at = 0;
        while (at < raw.size()) {
            const auto open = raw.find('{', at);
            if (open == std::string_view::npos) {
                out.append(raw.substr(at));
                break;
            }
            const auto close = raw.find('}', open);
            if (close == std::string_view::npos)
                doc.Fail(node, "unclosed \"{\" in \"" + std::string(raw) + "\"");
            out.append(raw.substr(at, open - at));
            const std::string name(raw.substr(open + 1, close - open - 1));
            auto value = parameters.find(name);
            if (value == parameters.end())
                doc.Fail(node, "unknown parameter \"" + name + "\"");
            out.append(value->second);
            at = close + 1;
        }
        return out;
    }

    // Climbs to the topmost parent, so outside a scene the late fields of a nested prefab resolve
    // absolute paths from the outermost object, not from the prefab's own.
    engine::Object* FileRootOf(engine::Object& object) const {
        engine::Object* root = &object;
        while (root->Parent())
            root = root->Parent();
        return root;
    }

    World& world_;
    Scene* scene_;
    // Keeps the parsed documents alive as long as the Build, so nodes taken from them stay valid.
    std::vector<std::shared_ptr<Document>> docs_;
    std::vector<LateField> late_;
};

bool SceneBuilder::BuildScene(const std::string& name, Scene& scene) {
    Build build(world_, &scene);
    try {
        auto doc = build.Open("scenes/" + name + ".xml");
        auto top = doc->xml.child("scene");
        if (!top)
            doc->Fail(doc->xml.first_child(), "a scene file holds one <scene> element");
        for (auto child : top.children()) {
            if (child.type() != pugi::node_element)
                continue;
            if (std::string_view(child.name()) != "object")
                doc->Fail(child, "a scene holds objects, not <" + std::string(child.name()) + ">");
            // A scene has no parameters, so a {name} in its attributes fails as unknown.
            auto object = build.MakeObject(*doc, child, {}, nullptr, 0);
            object->scene_ = &scene;
            scene.roots_.push_back(std::move(object));
        }
        // All roots are in the scene by now, so a late field may name an object under a later
        // root.
        build.SetLateFields();
        return true;
    } catch (const std::exception& e) {
        core::Log::Error("{}", e.what());
        // Roots are added one at a time, so those built before the failure have to be dropped.
        scene.roots_.clear();
        return false;
    }
}

std::unique_ptr<Object> SceneBuilder::BuildPrefab(const std::string& name,
                                                  const std::map<std::string, std::string>& parameters) {
    Build build(world_, nullptr);
    try {
        auto object = build.MakePrefab(name, parameters, nullptr, pugi::xml_node(), 0);
        build.SetLateFields();
        return object;
    } catch (const std::exception& e) {
        core::Log::Error("{}", e.what());
        return nullptr;
    }
}

} // namespace engine
