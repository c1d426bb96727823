#include "ui/tutorial/tutorial_queries.h"

namespace ui {

bool TutorialQueries::IsTutorialActive() { return false; }
bool TutorialQueries::IsTutorialShowing() { return false; }
bool TutorialQueries::IsActiveTutorialIs(const std::string&) { return false; }
bool TutorialQueries::CanLevelUp() { return true; }
bool TutorialQueries::CanUpgrade() { return true; }
bool TutorialQueries::CanNavigate() { return true; }
bool TutorialQueries::CanSwap() { return true; }

} // namespace ui
