/*
 * Connects the interface and the city without either holding the other's objects. GameUiHost
 * passes the interface's requests to the city's players, effects and controller, and
 * InterfaceCityHost passes the city's questions to the window manager and the tutorial. The
 * singletons are looked up anew on each call, and one that does not exist turns the request into a
 * no-op or a default answer. Reward flights share ScreenCentre, which turns an interface object
 * into a starting or end point on the screen.
 */
#include "ui/game_interface.h"

#include "city/effects/particle_manager.h"
#include "city/main_controller.h"
#include "city/sound_player.h"
#include "core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/widgets/canvas.h"
#include "platform/app_settings.h"
#include "platform/device.h"
#include "platform/preferences.h"
#include "services/ads/rewarded_videos.h"
#include "services/android_bridge.h"
#include "tables/data_tables.h"
#include "ui/tutorial/tutorial_mono.h"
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

namespace {

/// Where a flight leaves from: the centre of an interface object on the screen.
bool ScreenCentre(const engine::Object& object, glm::vec3& at) {
    auto* canvas = object.GetComponentInParent<engine::Canvas>();
    // On false the output is left untouched, and callers declare it without a value, so they must
    // test the result before reading it.
    if (!canvas)
        return false;
    at = glm::vec3(canvas->ScreenRect(object).Centre(), 0.0f);
    return true;
}

} // namespace

bool GameUiHost::HasRewarded() {
    AdsProxy* ads = AdsProxy::Instance();
    return ads && ads->HasRewarded();
}

void GameUiHost::ShowRewarded(std::function<void()> onReward) {
    // Without an ads object the callback is dropped and never called, so no reward is given.
    if (AdsProxy* ads = AdsProxy::Instance())
        ads->ShowRewardedWithCallback(std::move(onReward));
}

void GameUiHost::FlyCurrency(const engine::Object& from, double amount, const std::string& currency,
                             float startScale) {
    glm::vec3 at;
    // The order of the test matters: the centre is computed only when there are effects to use it,
    // and `at` is read only after it was filled.
    if (auto* effects = city::ParticleManager::Instance(); effects && ScreenCentre(from, at))
        effects->CurrencyMove(at, amount, currency, startScale);
}

void GameUiHost::FlyReward(const engine::Object& from, const Adventure::RewardStruct& reward,
                           float startScale) {
    glm::vec3 at;
    if (auto* effects = city::ParticleManager::Instance(); effects && ScreenCentre(from, at))
        effects->RewardMove(reward, at, startScale);
}

void GameUiHost::FlyDiamonds(const engine::Object& from, int count, float startScale) {
    glm::vec3 at;
    if (auto* effects = city::ParticleManager::Instance(); effects && ScreenCentre(from, at))
        effects->DiamondMove(at, count, startScale);
}

void GameUiHost::FlyEnergy(int amount, float startScale) {
    auto* effects = city::ParticleManager::Instance();
    // No object is passed in here, so the canvas comes from the world of the effects. Missing
    // effects also leave it null, and the one check below covers both cases.
    auto* canvas = effects ? effects->GetWorld().FindComponent<engine::Canvas>() : nullptr;
    if (!canvas)
        return;
    // The flight starts from the middle of the screen: 1080 by 1920 gives (540, 960).
    const glm::vec2 size = glm::vec2(canvas->ScreenSize());
    effects->EnergyMove(glm::vec3(size * 0.5f, 0.0f), amount, startScale);
}

void GameUiHost::FlyQuestCube(const engine::Object& to, std::function<void()> arrived) {
    auto* effects = city::ParticleManager::Instance();
    auto* canvas = to.GetComponentInParent<engine::Canvas>();
    if (!effects || !canvas) {
        // The caller is told of the arrival even when nothing can fly, so whatever it does on
        // arrival still happens. The test is needed because calling an empty std::function throws.
        if (arrived)
            arrived();
        return;
    }
    const glm::vec2 size = glm::vec2(canvas->ScreenSize());
    glm::vec3 target;
    // The result can be ignored: it fails only without a parent canvas, and that was ruled out
    // above.
    ScreenCentre(to, target);
    effects->QuestCubeMove(glm::vec3(size * 0.5f, 0.0f), target, std::move(arrived));
}

void GameUiHost::OpenAddress(const std::string& address) {
    if (!address.empty())
        platform::Device::OpenUrl(address);
}

void GameUiHost::Abdicate() {
    if (auto* main = city::MainController::Instance())
        main->Abdicate();
}

void GameUiHost::QuitGame() {
    // Saved before either way out is tried, since nothing after a successful exit can be relied on
    // to run.
    Playthrough().Save();
    try {
        services::AndroidBridge::CallStatic(services::AndroidBridge::kSystemClass, "exit", {int32_t{0}});
    } catch (const std::exception& e) {
        // Without the system class the game still ends, as closing its window would.
        core::Log::Exception(e, "exit");
        // Reached only when the bridge call throws; a call that merely returns does not quit here.
        platform::AppSettings::Quit();
    }
}

float GameUiHost::MusicVolume() {
    auto* music = city::MusicController::Instance();
    // Without a player the music volume comes from the controller's static getter, while the sound
    // volume below falls back to full, 1.0.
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
    // With no player the new volume is not kept anywhere by this host.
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
    // The figures arrive only if both the manager and its welcome window exist; otherwise they are
    // dropped.
    if (UIManager* manager = UIManager::Instance())
        if (auto* welcome = manager->GetWindow<WindowWelcome>())
            welcome->Setup(profit, bonusProfit, offlineSeconds);
}

void InterfaceCityHost::NotifyUpgradeBought(const std::string& upgradeId) {
    // The upgrades window may not exist while the city buys, and then nobody needs telling.
    if (UIManager* manager = UIManager::Instance())
        if (auto* window = manager->GetWindow<WindowUpgrades>())
            window->Notify(upgradeId);
}

// These questions go to static queries and work without a tutorial driver; the calls that make the
// driver act, such as UpdateArrowTarget, need its instance.
bool InterfaceCityHost::IsTutorialActive() const { return TutorialQueries::IsTutorialActive(); }
bool InterfaceCityHost::IsTutorialShowing() const { return TutorialQueries::IsTutorialShowing(); }
bool InterfaceCityHost::IsActiveTutorialIs(const std::string& stepId) const {
    return TutorialQueries::IsActiveTutorialIs(stepId);
}
bool InterfaceCityHost::CanLevelUp() const { return TutorialQueries::CanLevelUp(); }
bool InterfaceCityHost::CanSwap() const { return TutorialQueries::CanSwap(); }
void InterfaceCityHost::UpdateArrowTarget() {
    if (auto* driver = TutorialMono::Instance())
        driver->UpdateArrowTarget();
}

std::string InterfaceCityHost::LessonBusiness() const {
    const data::tutorial* step = TutorialMono::GetCurrent();
    // A step marked "*" names no single business and gives the same empty text as having no step,
    // so callers cannot tell the two apart.
    return step && step->for_business != "*" ? step->for_business : std::string();
}

void InterfaceCityHost::OnBossComing(const std::string& bossId) {
    if (auto* driver = TutorialMono::Instance())
        driver->OnBossComing(bossId);
}

} // namespace ui
