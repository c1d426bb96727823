/*
 * Writes the localised text for an id into the label on the same object, once, at start.
 */
#include "ui/widgets/simple_local.h"

#include "engine/scene/object.h"
#include "engine/widgets/graphic.h"
#include "tables/local_tables.h"

namespace ui {

void SimpleLocal::Start() {
    auto* label = GetComponent<engine::Label>();
    if (!label || stringID_.empty())
        return;
    label->SetText(GameUtils::GetLocalString(stringID_));
}

} // namespace ui
