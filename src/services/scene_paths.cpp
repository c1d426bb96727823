/*
 * Finds scene objects by a path of names, logs errors under an object's own path, and moves a
 * rectangle's pivot without moving its picture. All of it works on objects that the engine owns,
 * so pointers handed out here are borrowed.
 */
#include "services/scene_paths.h"

#include "core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/widgets/rect_transform.h"

#include <string>

namespace GameUtils {
namespace {

engine::Object* ChildNamed(const engine::Object& parent, std::string_view name) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        if (parent.Child(i).Name() == name)
            return &parent.Child(i);
    return nullptr;
}

} // namespace

engine::Object* FindTarget(const engine::World& world, std::string_view sig) {
    engine::Object* found = nullptr;
    std::size_t start = 0;
    while (start <= sig.size()) {
        std::size_t end = sig.find('/', start);
        // The last name has no slash after it, so it runs to the end; start then passes sig.size()
        // and ends the loop.
        if (end == std::string_view::npos)
            end = sig.size();
        const std::string_view part = sig.substr(start, end - start);
        start = end + 1;
        if (!found) {
            found = part.empty() ? nullptr : world.FindObject(part);
            continue;
        }
        // Once an object is found, only its direct children count, and the first of equal names
        // wins.
        engine::Object* child = ChildNamed(*found, part);
        if (!child) {
            core::Log::Error("SetupByTask:: part not found: {}, path: {}", part, sig);
            return nullptr;
        }
        found = child;
    }
    return found;
}

void PrintError(const engine::Object& object, std::string_view errorText) {
    std::string path;
    for (const engine::Object* o = &object; o; o = o->Parent())
        path.insert(0, "/" + o->Name());
    // The walk ran from the object up to its root, each name put in front.
    core::Log::Error("[{}]: {}", path, errorText);
}

void PrintError(const engine::Component& component, std::string_view errorText) {
    PrintError(component.GetObject(), errorText);
}

void SetPivot(engine::RectTransform* rectangle, glm::vec2 pivot) {
    if (!rectangle)
        return;
    // Pivot from 0 to 0.5 at width 100: delta is -50, so the position rises by 50.
    const glm::vec2 delta = (rectangle->Pivot() - pivot) * rectangle->Size();
    rectangle->SetPivot(pivot);
    rectangle->SetAnchoredPosition(rectangle->AnchoredPosition() - delta);
}

} // namespace GameUtils
