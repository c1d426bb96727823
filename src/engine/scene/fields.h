#pragma once

#include "engine/scene/object.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// An RGBA colour; files write it as "#rrggbb", "#rrggbbaa" or "r g b [a]" with parts from 0 to 1.
struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
    glm::vec4 Vec() const { return {r, g, b, a}; }
    friend bool operator==(const Colour&, const Colour&) = default;
};

/// A prefab named in a data file; the load fails when no such prefab exists.
struct Prefab {
    std::string name;
    bool Empty() const { return name.empty(); }
    friend bool operator==(const Prefab&, const Prefab&) = default;
};

/// What a field setter may ask of the file being loaded.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    /// An object by path: relative to the component's object, from the file's root with a leading '/',
    /// ".." for the parent; nullptr when there is none.
    virtual Object* FindObject(std::string_view path) const = 0;
    virtual bool PrefabExists(std::string_view name) const = 0;
};

/// Thrown by a field setter when a value does not fit its field; the loader adds file and line.
class FieldError : public std::runtime_error {
public:
    explicit FieldError(const std::string& what) : std::runtime_error(what) {}
};

/// The scene fields of one component, listed once in its Describe: `fields("bulb", bulb)("period", period)`.
/// Supported: numbers, booleans ("1"/"0", "true"/"false"), texts, colours, vectors ("x y [z [w]]"), enums
/// (by listed name or number), prefabs, references to objects or components by path, and lists of these
/// separated by commas.
class Fields {
public:
    using Setter = std::function<void(std::string_view text, const FieldContext& context)>;
    struct Entry {
        std::string name;
        Setter set;
        /// References are set once the whole file is built, so that they may point forward.
        bool late = false;
    };

    template <typename T>
    Fields& operator()(std::string_view name, T& field) {
        Add(
            name,
            [&field](std::string_view text, const FieldContext& context) { Read(text, context, field); },
            IsLate<T>());
        return *this;
    }

    /// An enum field read by name; a number also works.
    template <typename E>
    requires std::is_enum_v<E> Fields& operator()(std::string_view name, E& field,
                                                  std::vector<std::pair<std::string, E>> names) {
        Add(
            name,
            [&field, names = std::move(names)](std::string_view text, const FieldContext&) {
                for (auto& [n, value] : names)
                    if (n == text) {
                        field = value;
                        return;
                    }
                field = static_cast<E>(ReadInteger(text));
            },
            false);
        return *this;
    }

    const std::vector<Entry>& Entries() const { return entries_; }
    const Entry* FindEntry(std::string_view name) const;

    static void Read(std::string_view text, const FieldContext&, bool& value);
    static void Read(std::string_view text, const FieldContext&, int& value);
    static void Read(std::string_view text, const FieldContext&, int64_t& value);
    static void Read(std::string_view text, const FieldContext&, float& value);
    static void Read(std::string_view text, const FieldContext&, double& value);
    static void Read(std::string_view text, const FieldContext&, std::string& value);
    static void Read(std::string_view text, const FieldContext&, Colour& value);
    static void Read(std::string_view text, const FieldContext&, glm::vec2& value);
    static void Read(std::string_view text, const FieldContext&, glm::vec3& value);
    static void Read(std::string_view text, const FieldContext&, glm::vec4& value);
    static void Read(std::string_view text, const FieldContext&, Prefab& value);
    static void Read(std::string_view text, const FieldContext&, Ref<Object>& value);

    template <typename T>
    requires std::is_base_of_v<Component, T>
    static void Read(std::string_view text, const FieldContext& context, Ref<T>& value) {
        Object* object = RequireObject(text, context);
        T* component = object->GetComponent<T>();
        if (!component)
            throw FieldError("the object at \"" + std::string(text) + "\" has no such component");
        value = Ref<T>(component);
    }

    template <typename T>
    static void Read(std::string_view text, const FieldContext& context, std::vector<T>& value) {
        value.clear();
        for (std::string_view item : SplitList(text)) {
            T element{};
            Read(item, context, element);
            value.push_back(std::move(element));
        }
    }

    static int64_t ReadInteger(std::string_view text);
    static std::vector<std::string_view> SplitList(std::string_view text);

private:
    template <typename T>
    static constexpr bool IsLate() {
        constexpr bool reference = requires(T t) { t.Get(); };
        constexpr bool references = requires(T t) { t.front().Get(); };
        return reference || references;
    }
    static Object* RequireObject(std::string_view path, const FieldContext& context);
    void Add(std::string_view name, Setter set, bool late);

    std::vector<Entry> entries_;
};

} // namespace engine
