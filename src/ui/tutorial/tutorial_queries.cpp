/*
 * Forwards each question about the running tutorial step to the TutorialMono method of the same
 * name, so that callers can ask without including the driver's header and the engine headers it
 * pulls in.
 */
#include "ui/tutorial/tutorial_queries.h"

#include "ui/tutorial/tutorial_mono.h"

namespace ui {

bool TutorialQueries::IsTutorialActive() { return TutorialMono::IsTutorialActive(); }
bool TutorialQueries::IsTutorialShowing() { return TutorialMono::IsTutorialShowing(); }
bool TutorialQueries::IsActiveTutorialIs(const std::string& stepId) {
    return TutorialMono::IsActiveTutorialIs(stepId);
}
bool TutorialQueries::CanLevelUp() { return TutorialMono::CanLevelUp(); }
bool TutorialQueries::CanUpgrade() { return TutorialMono::CanUpgrade(); }
bool TutorialQueries::CanNavigate() { return TutorialMono::CanNavigate(); }
bool TutorialQueries::CanSwap() { return TutorialMono::CanSwap(); }

} // namespace ui
