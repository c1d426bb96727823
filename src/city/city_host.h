#pragma once

#include <cstdint>
#include <string>

class Adventure;

namespace city {

/// What the city asks of the layers beside and above it: the owner of the playthrough, the window manager,
/// the tutorial and the location loader. The app and the interface fill it in; every answer has a harmless
/// default, so the city's components run in tests without them.
class CityHost {
public:
    virtual ~CityHost() = default;

    /// The running playthrough; nullptr before the game has built it.
    virtual Adventure* GetAdventure() { return nullptr; }

    virtual bool IsAnyWindowOpened() const { return false; }
    /// The name of the open window, empty when none is open.
    virtual std::string GetCurrentWindow() const { return {}; }
    virtual void ShowWindow(const std::string& /*id*/) {}
    virtual void CloseWindows() {}
    /// Offers the offline profit in the welcome-back window.
    virtual void ShowWelcome(double /*profit*/, double /*bonusProfit*/, int64_t /*offlineSeconds*/) {}
    /// Tells the upgrades window that an upgrade's buy button was used, for the tutorial.
    virtual void NotifyUpgradeBought(const std::string& /*upgradeId*/) {}

    virtual bool IsTutorialActive() const { return false; }
    virtual bool IsTutorialShowing() const { return false; }
    virtual bool IsActiveTutorialIs(const std::string& /*stepId*/) const { return false; }
    virtual bool CanLevelUp() const { return true; }
    virtual bool CanSwap() const { return true; }
    virtual void UpdateArrowTarget() {}
    /// The shop that the running lesson is about; empty when none runs or it may be seen from any shop.
    virtual std::string LessonBusiness() const { return {}; }
    /// A boss is about to enter the street: the tutorial may introduce it first.
    virtual void OnBossComing(const std::string& /*bossId*/) {}

    /// Switches the city to a location scene; the loader then notifies the scene's listeners.
    virtual void LoadLocationScene(const std::string& /*scene*/) {}
    /// The name of the loaded location scene, empty while none is loaded.
    virtual std::string CurrentLocationScene() const { return {}; }
    /// Loads the main scene again on its own, as after an abdication.
    virtual void ReloadMainScene() {}

    /// The host in use; a default one answers with the defaults above.
    static CityHost& Current();
    static void Install(CityHost* host);
};

/// The running playthrough; throws when there is none, since every caller needs it to do anything.
Adventure& Playthrough();

} // namespace city
