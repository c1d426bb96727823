/*
 * Looks the text up once, on waking; an empty id leaves the label as it is.
 */
#include "ui/widgets/local_text.h"

#include "engine/scene/object.h"
#include "engine/widgets/graphic.h"
#include "tables/local_tables.h"

#include <cctype>

namespace ui {

void LocalText::Wake() {
    auto* label = GetComponent<engine::Label>();
    if (!label || id_.empty())
        return;
    std::string text = GameUtils::GetLocalString(id_);
    // The unsigned cast is needed because std::toupper is undefined for negative char values.
    if (upper_)
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    label->SetText(std::move(text));
}

} // namespace ui
