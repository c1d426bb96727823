#pragma once

#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/widgets/graphic.h"

#include <string>
#include <string_view>

namespace ui {

/// Shows or hides an optional part of a view.
inline void SetShown(engine::Object* object, bool shown) {
    if (object && object->IsActive() != shown)
        object->SetActive(shown);
}

template <typename T>
void SetShown(const engine::Ref<T>& part, bool shown) {
    if (!part)
        return;
    if constexpr (std::is_same_v<T, engine::Object>)
        SetShown(part.Get(), shown);
    else
        SetShown(&part->GetObject(), shown);
}

inline void SetText(const engine::Ref<engine::Label>& label, std::string text) {
    if (label)
        label->SetText(std::move(text));
}

inline void SetSprite(const engine::Ref<engine::Image>& image, std::string sprite) {
    if (image)
        image->SetSprite(std::move(sprite));
}

/// Puts `value` in place of every `key` of the text.
inline void ReplaceAll(std::string& text, std::string_view key, const std::string& value) {
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

/// The first label at or below the object, inactive ones included.
inline engine::Label* CaptionOf(const engine::Object* object) {
    return object ? object->GetComponentInChildren<engine::Label>(engine::Include::Inactive) : nullptr;
}

} // namespace ui
