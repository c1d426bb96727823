#pragma once

namespace ui {

/// Whether a tutorial step is current. The tutorial driver is not in the scene yet, so no step ever is.
inline bool TutorialIsActive() { return false; }

} // namespace ui
