#pragma once

#include "core/signal.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/scene/singleton.h"

#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class Image;
} // namespace engine

namespace ui {

/// Whether a window scales in and out with its backdrop, or simply appears and vanishes.
class WindowAnimationSettings final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override {
        fields("IsAnimateOpen", IsAnimateOpen)("IsAnimateClose", IsAnimateClose);
    }

    bool IsAnimateOpen = true;
    bool IsAnimateClose = true;
};

/// Owns the dialog windows of the city: opens one at a time by its object name, animates it with its dark
/// backdrop, reports openings and closings, and names the interface's icons.
class UIManager final : public engine::Singleton<UIManager> {
public:
    static inline const std::string WINDOW_UPGRADES = "WindowUpgradesPanel";
    static inline const std::string WINDOW_SKILLS_INFO = "WindowSkillsInfo";
    static inline const std::string WINDOW_QUESTS_TROPHY = "WindowQuestsTrophy";
    static inline const std::string WINDOW_ABDICATE = "WindowAbdicate";
    static inline const std::string WINDOW_DAILY_BONUS = "WindowDailyBonus";
    static inline const std::string WINDOW_SETTINGS = "WindowSettings";
    static inline const std::string WINDOW_WELCOME = "WindowWelcome";
    static inline const std::string WINDOW_OFFER = "WindowOffer";
    static inline const std::string WINDOW_DAILY_QUESTS = "WindowDailyQuest";
    static inline const std::string WINDOW_NOMANA = "WindowNoMana";
    static inline const std::string WINDOW_INFO_SKILL = "WindowInfoSkill";
    static inline const std::string WINDOW_INFORMATION = "WindowInformation";
    static inline const std::string WINDOW_INFO_ENERGY = "WindowInfoEnergy";
    static inline const std::string WINDOW_INFO_BUSINESS = "WindowInfoBusiness";
    static inline const std::string WINDOW_INFO_BUSINESS_LOCKED = "WindowInfoBusinessLocked";
    static inline const std::string WINDOW_INFO_SIMPLE = "WindowInfoSimple";
    static inline const std::string WINDOW_MAP_LOCATION = "WindowMapLocation";
    static inline const std::string WINDOW_BOSS_DEFEATED = "WindowBossDefeated";
    static inline const std::string WINDOW_SHOP = "WindowShop";
    static inline const std::string WINDOW_EXIT = "WindowExit";
    static inline const std::string WINDOW_STARTER_PACK = "WindowStarterPack";
    static inline const std::string WINDOW_RATE_US = "WindowRateUs";

    static constexpr float openDuration = 0.2f;
    static constexpr float openfadeDuration = 0.1f;
    static constexpr float closeDuration = 0.1f;
    static constexpr float closefadeDuration = 0.1f;

    static inline core::Signal<const std::string&> OnWindowOpenedEvent;
    static inline core::Signal<const std::string&> OnWindowClosedEvent;
    static inline core::Signal<int> OnWindowTabChangedEvent;

    void Describe(engine::Fields& fields) override;

    void ShowWindow(const std::string& id);
    /// For scene buttons: the first tab, then the window by its name.
    void ShowWindow(engine::Object& window);
    void CloseWindow(const std::string& id);
    void CloseWindows();

    /// The first window that carries a T, to be set up before it is shown.
    template <typename T>
    T* GetWindow() const {
        for (const auto& window : windows_)
            if (window)
                if (T* found = window->GetComponent<T>())
                    return found;
        return nullptr;
    }
    engine::Object* GetWindow(const std::string& name) const;
    /// Whether the window is on its way out: it then takes no clicks.
    bool IsClosing(const engine::Object& window) const;

    static bool IsAnyWindowOpened() { return !current_.empty(); }
    static const std::string& GetCurrentWindow() { return current_; }
    static void SetActiveTab(int index);
    static int GetCurrentTab();

    /// Sprite names of the interface atlas; an empty name stands for no sprite.
    static std::string GetIcon(const std::string& name) { return name; }
    static std::string GetIconBusiness(const std::string& businessId) { return businessId; }
    static std::string GetIconCurrency();
    static std::string GetIconCurrencySmall();
    static std::string GetIconCurrencyByAlign(const std::string& location);
    static std::string GetIconCurrency(const std::string& currency);
    static std::string GetIconSkill(const std::string& skill);

    /// Forgets the open window, as a new run of the game starts without one.
    static void ResetForTests() { current_.clear(); }

protected:
    void Wake() override;
    void Start() override;
    void Step() override;

private:
    struct Entry {
        WindowAnimationSettings* settings = nullptr;
        engine::Image* fade = nullptr;
        engine::CanvasGroup* group = nullptr;
        bool closing = false;
    };

    std::size_t IndexOf(const engine::Object& window) const;
    void Open(std::size_t index, bool animate);
    void Close(std::size_t index, bool animate);
    void CloseOne(std::size_t index);
    void SetFadeAlpha(std::size_t index, float alpha);
    void TakeClicks(std::size_t index, bool on);
    void UpdateCover();

    static inline std::string current_;
    static inline int currentTab_ = 0;

    engine::Ref<engine::Object> rootDialogs_;
    engine::Ref<engine::Object> tutorial_;
    std::vector<engine::Ref<engine::Object>> windows_;
    std::vector<Entry> entries_;
    engine::Ref<engine::Image> cover_;
    float closeBGAlpha_ = 0.7f;
};

} // namespace ui
