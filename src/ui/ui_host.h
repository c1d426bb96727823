#pragma once

#include "state/adventure.h"

#include <functional>
#include <string>

namespace engine {
class Object;
}

namespace ui {

/// What the interface needs from the layers beside and above it (the playthrough of the boot, the city's
/// sound player and reward flights, the rewarded videos, the abdication and the exit); the app installs one.
class UiHost {
public:
    virtual ~UiHost() = default;

    virtual Adventure& Playthrough() = 0;
    virtual void PlaySound(const std::string& /*id*/) {}
    virtual bool HasRewarded() { return false; }
    /// Shows a video; `onReward` runs only when the video earns its reward.
    // NOLINTNEXTLINE(performance-unnecessary-value-param): an override keeps the callback past the call
    virtual void ShowRewarded(std::function<void()> /*onReward*/) {}
    /// Flies an amount already credited from `from` to its counter.
    virtual void FlyCurrency(const engine::Object& /*from*/, double /*amount*/,
                             const std::string& /*currency*/, float /*startScale*/) {}
    /// Flies what a reward granted from `from` to its counter.
    virtual void FlyReward(const engine::Object& /*from*/, const Adventure::RewardStruct& /*reward*/,
                           float /*startScale*/) {}
    /// Flies `count` diamond icons, already credited, from `from` to the diamond counter.
    virtual void FlyDiamonds(const engine::Object& /*from*/, int /*count*/, float /*startScale*/) {}
    /// Flies energy, already added, from the middle of the screen to the mana bar.
    virtual void FlyEnergy(int /*amount*/, float /*startScale*/) {}
    /// Flies the cube of a completed quest from the middle of the screen to `to`; `arrived` runs there.
    // NOLINTNEXTLINE(performance-unnecessary-value-param): an override keeps the callback past the call
    virtual void FlyQuestCube(const engine::Object& /*to*/, std::function<void()> arrived) {
        if (arrived)
            arrived();
    }
    /// Whether the build names a store page, and opening it.
    virtual std::string StoreAddress() { return ""; }
    virtual void OpenAddress(const std::string& /*address*/) {}
    /// Ends the playthrough for angels and reloads the main scene.
    virtual void Abdicate() {}
    /// Saves and ends the process.
    virtual void QuitGame() {}
    /// The volumes of the music and sound players, 0 to 1.
    virtual float MusicVolume() { return 0.5f; }
    virtual void SetMusicVolume(float /*volume*/) {}
    virtual float SoundVolume() { return 1.0f; }
    virtual void SetSoundVolume(float /*volume*/) {}
    /// "version-build" of the running build.
    virtual std::string VersionBuild() { return ""; }
};

/// The installed host; throws when none is, which the engine logs as the failing callback's error.
UiHost& Host();
bool HasHost();
/// nullptr uninstalls.
void InstallHost(UiHost* host);

} // namespace ui
