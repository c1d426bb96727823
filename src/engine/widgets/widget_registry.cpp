/*
 * Fills a component registry with the interface's component types, each paired with the name that
 * data files use for it.
 */
#include "engine/widgets/widget_registry.h"

#include "engine/scene/registry.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/groups.h"
#include "engine/widgets/rect_transform.h"

namespace engine {

void RegisterWidgets(ComponentRegistry& registry) {
    // The strings are part of the data format: renaming one leaves files that use the old name
    // without a match, even if the C++ class stays the same. A new widget needs its own line here
    // before data files can name it.
    registry.Add<RectTransform>("RectTransform");
    registry.Add<Canvas>("Canvas");
    registry.Add<Image>("Image");
    registry.Add<Label>("Label");
    registry.Add<CanvasGroup>("CanvasGroup");
    registry.Add<Mask>("Mask");
    registry.Add<LayoutElement>("LayoutElement");
    registry.Add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Add<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Add<GridLayoutGroup>("GridLayoutGroup");
    registry.Add<ContentSizeFitter>("ContentSizeFitter");
    registry.Add<ScreenFill>("ScreenFill");
    registry.Add<Button>("Button");
    registry.Add<Slider>("Slider");
    registry.Add<ScrollView>("ScrollView");
    registry.Add<TextField>("TextField");
}

} // namespace engine
