/*
 * Finds children in a JSON tree, visits the members or elements of a container and checks value
 * types. A null pointer stands for an absent part: the visiting functions skip it, but raise
 * JsonReadError for a present part of the wrong shape. The templates in the header build their
 * objects through these visits.
 */
#include "tables/json_readers.h"

#include "core/log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace GameUtils {

// The nullptr answers let calls be chained without checks between. The pointer leads into the
// tree, so it is valid only while the tree lives unchanged. A key holding JSON null gives a
// pointer, not nullptr.
const core::Json* JsonChild(const core::Json* dict, const std::string& key) {
    if (!dict || !dict->is_object())
        return nullptr;
    auto found = dict->find(key);
    return found == dict->end() ? nullptr : &*found;
}

namespace json_detail {

bool HasEntries(const core::Json* dict) { return dict && dict->is_object() && !dict->empty(); }

void ForEachMember(const core::Json* dict,
                   const std::function<void(const std::string&, const core::Json*)>& visit) {
    if (!dict)
        return;
    if (!dict->is_object())
        throw JsonReadError(fmt::format("expected a dictionary, found {}", dict->type_name()));
    for (const auto& [key, value] : dict->items())
        visit(key, AsObject(value));
}

void ForEachElement(const core::Json* list, const std::function<void(const core::Json&)>& visit) {
    if (!list)
        return;
    // nlohmann would also iterate an object's values or a lone scalar, so the kind is checked
    // first.
    if (!list->is_array())
        throw JsonReadError(fmt::format("expected a list, found {}", list->type_name()));
    for (const core::Json& element : *list)
        visit(element);
}

std::string ElementId(const core::Json& element) {
    if (!element.is_object())
        throw JsonReadError(fmt::format("list element is {}, not a dictionary", element.type_name()));
    auto id = element.find("id");
    if (id == element.end())
        throw JsonReadError("list element has no \"id\"");
    // An id written as a number is taken as its JSON text, so 12 becomes "12".
    return id->is_string() ? id->get<std::string>() : id->dump();
}

const core::Json* AsObject(const core::Json& value) { return value.is_object() ? &value : nullptr; }

const core::Json& Absent() {
    static const core::Json absent;
    return absent;
}

void ThrowWrongClass(const std::string& id) {
    throw JsonReadError(fmt::format("the object made for '{}' is of another class", id));
}

void ReportUnknownId(const std::string& id) {
    core::Log::Error("ObjectsFromListFromFactory parse error: {}", id);
}

} // namespace json_detail

namespace {

// bool is tested before the integers because it is an integral type too. A double accepts 5, but
// an integer type rejects 5.0.
template <typename T>
bool IsOfType(const core::Json& value) {
    if constexpr (std::is_same_v<T, std::string>)
        return value.is_string();
    else if constexpr (std::is_same_v<T, bool>)
        return value.is_boolean();
    else if constexpr (std::is_integral_v<T>)
        return value.is_number_integer();
    else
        return value.is_number();
}

} // namespace

template <typename T>
std::vector<T> ReadList(const core::Json* list) {
    if (!list)
        throw JsonReadError("ReadList: no list");
    std::vector<T> result;
    json_detail::ForEachElement(list, [&](const core::Json& element) {
        if (!IsOfType<T>(element))
            throw JsonReadError(fmt::format("ReadList: element {} has the wrong type", element.dump()));
        result.push_back(element.get<T>());
    });
    return result;
}

// The template's body is only in this file, so a further element type needs its own line here to
// link.
template std::vector<std::string> ReadList<std::string>(const core::Json*);
template std::vector<int32_t> ReadList<int32_t>(const core::Json*);
template std::vector<int64_t> ReadList<int64_t>(const core::Json*);
template std::vector<double> ReadList<double>(const core::Json*);
template std::vector<bool> ReadList<bool>(const core::Json*);

} // namespace GameUtils
