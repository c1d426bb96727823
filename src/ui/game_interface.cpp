#include "ui/game_interface.h"

#include "city/effects/particle_manager.h"
#include "city/main_controller.h"
#include "city/sound_player.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "platform/app_settings.h"
#include "platform/preferences.h"
#include "ui/tutorial/tutorial_queries.h"
#include "ui/windows/window_manager.h"
#include "ui/windows/window_upgrades.h"
#include "ui/windows/window_welcome.h"

namespace ui {

Adventure& GameUiHost::Playthrough() { return city::Playthrough(); }

void GameUiHost::PlaySound(const std::string& id) {
    if (auto* sounds = city::SoundPlayController::Instance())
        sounds->Play(id);
}

void GameUiHost::FlyCurrency(const engine::Object& from, double amount, const std::string& currency,
                             float startScale) {
    auto* effects = city::ParticleManager::Instance();
    auto* canvas = from.GetComponentInParent<engine::Canvas>();
    if (!effects || !canvas)
        return;
    const glm::vec2 at = canvas->ScreenRect(from).Centre();
    effects->CurrencyMove(glm::vec3(at, 0.0f), amount, currency, startScale);
}

void GameUiHost::Abdicate() {
    if (auto* main = city::MainController::Instance())
        main->Abdicate();
}

void GameUiHost::QuitGame() {
    Playthrough().Save();
    platform::AppSettings::Quit();
}

float GameUiHost::MusicVolume() {
    auto* music = city::MusicController::Instance();
    return music ? music->Volume() : city::MusicController::GetUserVolume();
}

void GameUiHost::SetMusicVolume(float volume) {
    if (auto* music = city::MusicController::Instance())
        music->SetVolume(volume);
}

float GameUiHost::SoundVolume() {
    auto* sounds = city::SoundPlayController::Instance();
    return sounds ? sounds->GetVolume() : 1.0f;
}

void GameUiHost::SetSoundVolume(float volume) {
    if (auto* sounds = city::SoundPlayController::Instance())
        sounds->SetVolume(volume);
}

std::string GameUiHost::VersionBuild() { return version_; }

bool InterfaceCityHost::IsAnyWindowOpened() const { return UIManager::IsAnyWindowOpened(); }

std::string InterfaceCityHost::GetCurrentWindow() const { return UIManager::GetCurrentWindow(); }

void InterfaceCityHost::ShowWindow(const std::string& id) {
    if (UIManager* manager = UIManager::Instance())
        manager->ShowWindow(id);
}

void InterfaceCityHost::CloseWindows() {
    if (UIManager* manager = UIManager::Instance())
        manager->CloseWindows();
}

void InterfaceCityHost::ShowWelcome(double profit, double bonusProfit, int64_t offlineSeconds) {
    if (UIManager* manager = UIManager::Instance())
        if (auto* welcome = manager->GetWindow<WindowWelcome>())
            welcome->Setup(profit, bonusProfit, offlineSeconds);
}

void InterfaceCityHost::NotifyUpgradeBought(const std::string& upgradeId) {
    if (UIManager* manager = UIManager::Instance())
        if (auto* window = manager->GetWindow<WindowUpgrades>())
            window->Notify(upgradeId);
}

bool InterfaceCityHost::IsTutorialActive() const { return TutorialQueries::IsTutorialActive(); }
bool InterfaceCityHost::IsTutorialShowing() const { return TutorialQueries::IsTutorialShowing(); }
bool InterfaceCityHost::IsActiveTutorialIs(const std::string& stepId) const {
    return TutorialQueries::IsActiveTutorialIs(stepId);
}
bool InterfaceCityHost::CanLevelUp() const { return TutorialQueries::CanLevelUp(); }
bool InterfaceCityHost::CanSwap() const { return TutorialQueries::CanSwap(); }

} // namespace ui
