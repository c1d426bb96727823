#pragma once

#include "city/business_mono.h"
#include "city/buy_panel_view.h"
#include "city/city_host.h"
#include "city/effects/effect_targets.h"
#include "city/location_loader.h"
#include "core/clock.h"
#include "core/signal.h"
#include "engine/scene/world.h"
#include "state/adventure.h"
#include "state/business.h"
#include "ui/windows/window_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace city_test {

/// What the interface would do, recorded: windows, the tutorial's answers and the welcome-back offer.
struct TestHost final : city::CityHost {
    Adventure* adventure = nullptr;
    city::LocationLoader* loader = nullptr;
    std::string openWindow;
    std::vector<std::string> shown;
    struct Welcome {
        double profit = 0, bonus = 0;
        int64_t seconds = 0;
    };
    std::vector<Welcome> welcomes;
    bool tutorial = false;
    std::string tutorialStep;
    bool canSwap = true;
    int reloads = 0;

    Adventure* GetAdventure() override { return adventure; }
    bool IsAnyWindowOpened() const override { return !openWindow.empty(); }
    std::string GetCurrentWindow() const override { return openWindow; }
    void ShowWindow(const std::string& id) override {
        shown.push_back(id);
        openWindow = id;
        ui::UIManager::OnWindowOpenedEvent.Raise(id);
    }
    void CloseWindows() override { openWindow.clear(); }
    void ShowWelcome(double profit, double bonus, int64_t seconds) override {
        welcomes.push_back({profit, bonus, seconds});
    }
    bool IsTutorialActive() const override { return tutorial; }
    bool IsActiveTutorialIs(const std::string& id) const override { return tutorial && tutorialStep == id; }
    bool CanSwap() const override { return canSwap; }
    void LoadLocationScene(const std::string& scene) override {
        if (loader)
            loader->LoadScene(scene);
    }
    std::string CurrentLocationScene() const override { return loader ? loader->SceneName() : ""; }
    void ReloadMainScene() override { ++reloads; }
};

/// The buy panel as the main controller fills it.
class FakeBuyPanel final : public engine::Component, public city::BuyPanelView {
public:
    bool buyInteractable = false;
    bool buttonsShown = false;
    int multiplier = 0, count = 0;
    double price = 0;
    std::string buttonName, icon, currency, buttonsFor;
    int iconPulses = 0;

    void SetBuyButton(bool interactable) override { buyInteractable = interactable; }
    void SetMultiplier(int m, double p, int c) override {
        multiplier = m;
        price = p;
        count = c;
    }
    void SetButtonHolder(bool shown) override { buttonsShown = shown; }
    void SetNameButton(const std::string& name) override { buttonName = name; }
    void AnimateBusinessIcon() override { ++iconPulses; }
    void UpdateButtons(Business& business) override { buttonsFor = business.GetID(); }
    void SetBusinessIcon(const std::string& id) override { icon = id; }
    void SetCurrencyIcon(const std::string& c) override { currency = c; }
    void SetProgress(int, int, int, float) override {}
};

class FakeLockPanel final : public engine::Component, public city::LockPanelView {
public:
    double cost = -1;
    void SetActivateCost(double price) override { cost = price; }
};

/// A manager figure that notes what its shop tells it.
class FakeCrew final : public engine::Component, public city::CrewMember {
public:
    void Describe(engine::Fields& fields) override { fields("businessID", business); }
    const std::string& BusinessID() const override { return business; }
    void SetIndex(int i) override { index = i; }
    void AddCustomer(engine::Object&) override { ++customers; }
    void RemoveCustomer(engine::Object&) override { --customers; }

    std::string business;
    int index = 0;
    int customers = 0;
};

/// A HUD counter that adds up what it is told.
class FakeCounter final : public engine::Component, public city::AnimatableNumber {
public:
    double started = 0, ended = 0;
    int arrivals = 0;
    void AnimationStarted(double amount) override { started += amount; }
    void AnimationEnded(double amount) override {
        ended += amount;
        ++arrivals;
    }
};

/// The city on the small fixture tables: a main scene with the city's controllers and a location of three
/// neutral shops, each with three props and a camera spot; a virtual clock and a save folder of its own.
class City : public ::testing::Test {
public:
    /// The tables and the pieces of the two scenes that a fixture built on this one changes.
    struct Layout {
        std::string tables = "city/fixtures/city_data.xml";
        /// More attributes of the particle manager.
        std::string effects;
        std::string sounds =
            "buy,switch,use_skill,drop,click,rustle,battery,booster,expoint,diamond1,diamond2,"
            "diamond3,diamond4,diamond5,diamond6,diamond7,diamond8";
        int soundSources = 4;
        /// More objects in the main scene.
        std::string mainMore;
        /// More attributes of the location's camera.
        std::string camera;
        /// Objects of the location ahead of its managers.
        std::string street;
        std::string managers = R"(    <object name="ManagerA1"><FakeCrew businessID="shop_a"/></object>
    <object name="ManagerB1"><FakeCrew businessID="shop_b"/></object>
    <object name="ManagerA2"><FakeCrew businessID="shop_a"/></object>
)";
        /// Props of each shop; all but the first wait for upgrades.
        int props = 3;
        /// What stands beside each shop, from its id and place along the street.
        std::function<std::string(const std::string& id, float x)> shopMore;
    };

protected:
    static constexpr int64_t kStartMs = 1'700'000'000'000;
    static constexpr int64_t kFrameMs = 1000 / 35;

    /// A file below the tests' folder.
    static std::string Fixture(const std::string& path);
    virtual Layout SceneLayout() const { return {}; }

    void SetUp() override;
    void TearDown() override;

    /// Builds the playthrough, loads the main scene and lets it load the location.
    void StartCity();
    void Frame(int64_t ms = kFrameMs);
    void RunFor(double seconds);

    engine::Object& Find(const std::string& path) const;
    template <typename T>
    T& Get(const std::string& path) const {
        T* component = Find(path).GetComponent<T>();
        if (!component)
            throw std::runtime_error("no such component on " + path);
        return *component;
    }
    int CountLogged(const std::string& part) const;

    std::shared_ptr<core::ManualClock> clock;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<Adventure> adventure;
    std::unique_ptr<city::LocationLoader> loader;
    TestHost host;
    std::string folder;
    std::vector<std::string> errors;

private:
    int hook_ = -1;
    core::Subscription motion_;
};

} // namespace city_test
