#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/scene/singleton.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"

#include <memory>
#include <string>

class Adventure;

namespace engine {
class Button;
class Image;
class Label;
class TextField;
} // namespace engine

namespace services {

/// What the developer panel drives among the city's figures: the boss and the customer spawner. The app
/// installs one over the city's own; without one those operations only log.
class DebugCity {
public:
    virtual ~DebugCity() = default;
    virtual void SpawnBoss(const std::string& id) = 0;
    virtual void KillBoss() = 0;
    /// Sends the boss, when one is about, to the shop; false when there is none.
    virtual bool AttractBossToShop(const std::string& shopId) = 0;
    virtual void SpawnDiamondHumanForShop(const std::string& shopId) = 0;
    virtual void SpawnRandomCustomerNearShop(const std::string& shopId) = 0;
    /// The spawner found by its tag spawns one customer anywhere.
    virtual void SpawnRandomCustomer() = 0;

    static DebugCity* Current();
    /// nullptr uninstalls.
    static void Install(DebugCity* city);
};

/// The hidden developer panel: shows the event log, the save and the statistics, and has a control for
/// every cheat and test that changes the playthrough or drives the city.
class ErrorsWindow final : public engine::Component {
public:
    static constexpr const char* saveEnabledID = "save_enabled";
    static constexpr const char* kShowcaseObject = "SHOWCASE_GAMEOBJECT";
    static constexpr double kSelloutSeconds = 30;
    static constexpr int kShowcasePriority = 10000;
    static constexpr int kFiveCustomers = 5;
    static constexpr float kManaCheat = -12345.0f;
    static constexpr double kDiamondsCheat = 10000;
    static constexpr const char* kMoneyCheat = "10#100";

    /// Every operation a control of the panel may run.
    enum class Operation {
        Open,
        Close,
        ShowFuncs,
        ShowEvents,
        ShowSave,
        ShowErrors,
        ShowStats,
        AddMoney,
        AddDiamonds,
        AddMana,
        ShowAbdicate,
        SetTrader,
        SetApocalypse,
        ApplyUpgrade,
        ApplyAffect,
        SaveProgress,
        ShowAd,
        LoadAd,
        Manaboost,
        Incomeboost,
        Clickboost,
        SpawnBossEasy,
        SpawnBossMedium,
        SpawnBossHard,
        SpawnRandomBoss,
        KillBoss,
        SpawnDiamondHuman,
        SpawnFiveCustomers,
        SpawnRandomCustomer,
        ActivateSellout,
        Showcase,
        ToggleHappyCustomers,
        ToggleSaveEnabled,
        ToggleShowWindowAgain,
        CauseCrash,
        TestCall,
    };
    static std::vector<std::pair<std::string, Operation>> OperationNames();

    void Describe(engine::Fields& fields) override;

    /// Appends a sent event to the log (one id a line); the log is never cut.
    static void AddEvent(const std::string& eventID);
    static const std::string& Events() { return events; }
    static const std::string& Errors() { return errors; }
    static bool HappyCustomers() { return happyCustomers; }
    static bool SaveEnabled() { return saveEnabled; }
    static bool NeedToShowWindow() { return needToShowWindow; }
    /// Clears the switches and logs (between tests).
    static void ResetStatics();

    void Perform(Operation operation);

    void Open();
    void Close();
    bool IsOpen() const;
    void ShowFuncs() { Activate(true, false, false); }
    void ShowEvents();
    void ShowSave();
    void ShowErrors();
    void ShowStats();
    void AddMoney();
    void AddDiamonds();
    void AddMana();
    void ShowAbdicate();
    void SetTrader();
    void SetApocalypse();
    void ApplyUpgrade();
    void ApplyAffect();
    void SaveProgress();
    void ShowAd();
    void LoadAd() {}
    void Manaboost() {}
    void Incomeboost() {}
    void Clickboost() {}
    void ActivateBooster(const std::string&) {}
    void SpawnBossEasy();
    void SpawnBossMedium();
    void SpawnBossHard();
    void SpawnRandomBoss();
    void KillBoss();
    void SpawnDiamondHuman();
    void SpawnFiveCustomers();
    void SpawnRandomCustomer();
    void ActivateSellout();
    void Showcase();
    void ToggleHappyCustomers();
    void ToggleSaveEnabled();
    void ToggleShowWindowAgain() { needToShowWindow = !needToShowWindow; }
    void CauseCrash();
    void TestCall();

    /// The text the text view shows.
    std::string ShownText() const;

private:
    void Wake() override;
    void OnEnable() override;
    void Activate(bool funcs, bool text, bool stats);
    void ShowText(const std::string& text);
    void ColourSwitches();
    engine::Routine Sellout(std::string businessId);
    Adventure* Playthrough() const;
    DebugCity* City(const char* operation) const;
    std::string SelectedBusinessId() const;

    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Label> fieled;
    engine::Ref<engine::Object> textFieldHolder;
    engine::Ref<engine::Object> funcHolder;
    engine::Ref<engine::TextField> field;
    engine::Ref<engine::Image> _buttonHappy;
    engine::Ref<engine::Image> _saveEnabledButton;
    /// The name of the test activity class that TestCall starts.
    std::string testActivityClass = "com.marrowby.debug.TestActivity";

    static inline std::string events;
    static inline std::string errors;
    static inline bool happyCustomers = false;
    static inline bool saveEnabled = true;
    static inline bool needToShowWindow = true;
};

/// A control of the developer panel: its click runs one operation on the panel above it.
class ErrorsWindowButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

private:
    void Start() override;

    ErrorsWindow::Operation op = ErrorsWindow::Operation::ShowFuncs;
};

/// The scene's way to the developer panel.
class ErrorsWindowController final : public engine::Singleton<ErrorsWindowController> {
public:
    void Describe(engine::Fields& fields) override { fields("errorsWindow", _errorsWindow); }
    ErrorsWindow* Window() const { return _errorsWindow.Get(); }

private:
    engine::Ref<ErrorsWindow> _errorsWindow;
};

/// Hides the game's interface and the developer panel together, for a clean look at the city.
class DebugCanvasDisabler final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override {
        fields("canvasMain", _canvasMain)("vignette", _vignette)("canvasDebug", _canvasDebug);
    }
    static DebugCanvasDisabler* Instance() { return instance_.Get(); }
    static bool IsVisible() { return isVisible; }
    static bool NoEmojies() { return noEmojies; }
    static void ResetStatics() {
        isVisible = true;
        noEmojies = false;
    }
    void ToggleCanvas();

private:
    void Start() override { instance_ = engine::Ref<DebugCanvasDisabler>(this); }
    void SetShown(const std::string& name, bool shown);

    /// The game's canvas and vignette live in another scene, so they are named rather than referenced.
    std::string _canvasMain = "Canvas";
    std::string _vignette;
    engine::Ref<engine::Object> _canvasDebug;

    static inline engine::Ref<DebugCanvasDisabler> instance_;
    static inline bool isVisible = true;
    static inline bool noEmojies = false;
};

/// Fetches the development ad configuration and shows what came back.
class DebugStatistics final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("ServerUrl", ServerUrl)("OutPut", OutPut); }
    void GetCountDays();
    const std::string& Url() const { return ServerUrl; }
    void SetUrl(std::string url) { ServerUrl = std::move(url); }

private:
    /// A button on the same object starts the fetch.
    void Start() override;

    std::string ServerUrl;
    engine::Ref<engine::Label> OutPut;
    std::string CountDays;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// A panel control that shows or hides another part of the panels.
class DebugShowObject final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("target", target)("active", active); }

private:
    void Start() override;

    engine::Ref<engine::Object> target;
    bool active = true;
};

/// The small corner button that opens the developer panel, and brings the interface back after a showcase.
class DebugPanelOpener final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("panel", panel); }

private:
    void Start() override;

    engine::Ref<ErrorsWindow> panel;
};

} // namespace services
