#pragma once

#include <string>

namespace ui {

/// What the running tutorial step allows (see TutorialMono); with no driver in the scene, nothing is
/// forbidden.
struct TutorialQueries {
    static bool IsTutorialActive();
    static bool IsTutorialShowing();
    static bool IsActiveTutorialIs(const std::string& stepId);
    static bool CanLevelUp();
    static bool CanUpgrade();
    static bool CanNavigate();
    static bool CanSwap();
};

inline bool TutorialIsActive() { return TutorialQueries::IsTutorialActive(); }

} // namespace ui
