#pragma once

#include "city/city_host.h"
#include "ui/ui_host.h"

#include <string>
#include <utility>

namespace ui {

/// The interface's host in the running game: the city's playthrough, sound and music players, reward
/// flights and main controller, and the app's own quit.
class GameUiHost final : public UiHost {
public:
    explicit GameUiHost(std::string version, std::string storeAddress = {})
        : version_(std::move(version)), storeAddress_(std::move(storeAddress)) {}

    Adventure& Playthrough() override;
    void PlaySound(const std::string& id) override;
    bool HasRewarded() override;
    void ShowRewarded(std::function<void()> onReward) override;
    void FlyCurrency(const engine::Object& from, double amount, const std::string& currency,
                     float startScale) override;
    void FlyReward(const engine::Object& from, const Adventure::RewardStruct& reward,
                   float startScale) override;
    void FlyDiamonds(const engine::Object& from, int count, float startScale) override;
    void FlyEnergy(int amount, float startScale) override;
    void FlyQuestCube(const engine::Object& to, std::function<void()> arrived) override;
    std::string StoreAddress() override { return storeAddress_; }
    void OpenAddress(const std::string& address) override;
    void Abdicate() override;
    void QuitGame() override;
    float MusicVolume() override;
    void SetMusicVolume(float volume) override;
    float SoundVolume() override;
    void SetSoundVolume(float volume) override;
    std::string VersionBuild() override;

private:
    std::string version_;
    std::string storeAddress_;
};

/// The city's questions about windows and the tutorial, answered by the window manager and the tutorial
/// driver; the app's city host builds on it.
class InterfaceCityHost : public city::CityHost {
public:
    bool IsAnyWindowOpened() const override;
    std::string GetCurrentWindow() const override;
    void ShowWindow(const std::string& id) override;
    void CloseWindows() override;
    void ShowWelcome(double profit, double bonusProfit, int64_t offlineSeconds) override;
    void NotifyUpgradeBought(const std::string& upgradeId) override;
    bool IsTutorialActive() const override;
    bool IsTutorialShowing() const override;
    bool IsActiveTutorialIs(const std::string& stepId) const override;
    bool CanLevelUp() const override;
    bool CanSwap() const override;
    void UpdateArrowTarget() override;
    std::string LessonBusiness() const override;
    void OnBossComing(const std::string& bossId) override;
};

} // namespace ui
