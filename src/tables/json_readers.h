#pragma once

#include "tables/jsonable.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

// Readers that turn parts of a JSON tree into the game's objects. "May be absent" inputs are pointers;
// JsonChild finds them. The readers catch nothing: a malformed part raises JsonReadError (or the
// conversion's own error) to the caller, which treats the whole file as damaged.
namespace GameUtils {

/// Raised when a part of a record has the wrong shape.
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace json_detail {
bool HasEntries(const core::Json* dict);
/// Calls `visit` with every key and its value, the value as nullptr when it is not an object.
void ForEachMember(const core::Json* dict,
                   const std::function<void(const std::string&, const core::Json*)>& visit);
/// Calls `visit` with every element; nothing for an absent list, JsonReadError when it is not a list.
void ForEachElement(const core::Json* list, const std::function<void(const core::Json&)>& visit);
/// The "id" text of a list element; JsonReadError when the element is no object or lacks it.
std::string ElementId(const core::Json& element);
const core::Json* AsObject(const core::Json& value);
/// A null value, handed to FromDict in place of an absent record.
const core::Json& Absent();
[[noreturn]] void ThrowWrongClass(const std::string& id);
} // namespace json_detail

/// The value under `key` when `dict` is an object holding it, else nullptr.
const core::Json* JsonChild(const core::Json* dict, const std::string& key);

/// A new T, filled from `dict` when it holds at least one entry (the answer of FromDict is ignored).
template <typename T>
T ObjectFromDict(const core::Json* dict) {
    T object;
    if (dict && json_detail::HasEntries(dict))
        object.FromDict(*dict);
    return object;
}

/// One T per key, in the source's key order; a value that is not an object makes a default T.
template <typename T, typename Map = std::map<std::string, T>>
Map ObjectsFromDict(const core::Json* dict) {
    Map result;
    json_detail::ForEachMember(dict, [&](const std::string& key, const core::Json* value) {
        result[key] = ObjectFromDict<T>(value);
    });
    return result;
}

/// One object per key, made by the factory from the key and filled from its value. The dictionary must be
/// present, and the factory must make a T for every key.
template <typename T, typename Map = std::map<std::string, std::shared_ptr<T>>>
Map ObjectsFromDictFromFactory(const core::Json* dict, const FactoryCreateMethod& factory) {
    if (!dict)
        throw JsonReadError("ObjectsFromDictFromFactory: no dictionary");
    Map result;
    json_detail::ForEachMember(dict, [&](const std::string& id, const core::Json* value) {
        auto object = std::dynamic_pointer_cast<T>(factory(id));
        if (!object)
            json_detail::ThrowWrongClass(id);
        result[id] = object;
        object->FromDict(value ? *value : json_detail::Absent());
    });
    return result;
}

/// One object per element that holds "id", made by the factory and kept when it accepts its record;
/// an id the factory does not know is logged and skipped.
template <typename T>
std::vector<std::shared_ptr<T>> ObjectsFromListFromFactory(const core::Json* list,
                                                           const FactoryCreateMethod& factory);

/// The elements of a list of texts, integers, doubles or booleans; raises for an absent list or an element
/// of another type. Instantiated for std::string, int32_t, int64_t, double and bool.
template <typename T>
std::vector<T> ReadList(const core::Json* list);

/// One T per element, kept when it accepts its record; an absent list gives none. `onlyClass` only selects
/// this form.
template <typename T>
std::vector<T> ReadList(const core::Json* list, bool onlyClass) {
    (void)onlyClass;
    std::vector<T> result;
    json_detail::ForEachElement(list, [&](const core::Json& element) {
        T object;
        const core::Json* record = json_detail::AsObject(element);
        if (object.FromDict(record ? *record : json_detail::Absent()))
            result.push_back(std::move(object));
    });
    return result;
}

namespace json_detail {
/// Logs the error of an element whose id makes no object.
void ReportUnknownId(const std::string& id);
} // namespace json_detail

template <typename T>
std::vector<std::shared_ptr<T>> ObjectsFromListFromFactory(const core::Json* list,
                                                           const FactoryCreateMethod& factory) {
    std::vector<std::shared_ptr<T>> result;
    json_detail::ForEachElement(list, [&](const core::Json& element) {
        std::string id = json_detail::ElementId(element);
        std::shared_ptr<IJSONable> made = factory(id);
        if (!made) {
            json_detail::ReportUnknownId(id);
            return;
        }
        auto object = std::dynamic_pointer_cast<T>(made);
        if (!object)
            json_detail::ThrowWrongClass(id);
        if (object->FromDict(element))
            result.push_back(std::move(object));
    });
    return result;
}

} // namespace GameUtils
