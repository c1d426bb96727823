/*
 * Gives the back key to the buttons first and to the exit question last. Buttons answer in Step
 * and record the frame number; the exit controller runs in LateStep and does nothing when that
 * number is the current frame's.
 */
#include "ui/widgets/back_key.h"

#include "engine/input/input.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/object.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/rect_transform.h"
#include "ui/tutorial/tutorial_queries.h"
#include "ui/ui_host.h"
#include "ui/windows/service_windows.h"
#include "ui/windows/window_manager.h"

namespace ui {

void KeyButtonActivation::Step() {
    if (!engine::Input::BackPressed())
        return;
    // A press reaches every active button that carries one, interactable or not.
    if (auto* button = GetComponent<engine::Button>()) {
        // Recorded before the click is raised, so the key already counts as taken while the
        // listeners run.
        takenFrame_ = Time().frameCount;
        button->OnClick.Raise();
    }
}

void ExitGameController::LateStep() {
    // Without the frame check, a press that closed the last window in Step could find none open
    // here and ask to leave at once.
    if (!engine::Input::BackPressed() || KeyButtonActivation::BackKeyTaken(Time().frameCount))
        return;
    UIManager* manager = UIManager::Instance();
    if (!manager || UIManager::IsAnyWindowOpened() || TutorialIsActive())
        return;
    auto* window = manager->GetWindow<WindowExit>();
    if (!window)
        return;
    window->Setup([this](bool yes) { OnAnswer(yes); });
    manager->ShowWindow(UIManager::WINDOW_EXIT);
}

void ExitGameController::OnAnswer(bool yes) {
    UIManager* manager = UIManager::Instance();
    if (yes) {
        Host().QuitGame();
    } else {
        Host().PlaySound("window_action");
    }
    if (manager)
        manager->CloseWindow(UIManager::WINDOW_EXIT);
}

} // namespace ui
