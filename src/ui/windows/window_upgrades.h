#pragma once

#include "ui/windows/dialog_window.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Business;
class Upgrade;
namespace data {
struct upgrade;
}

namespace engine {
class ScrollView;
}

namespace ui {

class UITabAnimator;
class WindowUpgrades;

/// Where an upgrade stands along its thread: its place within its progress group, the group's size, and
/// whether it is the bought end of the thread.
struct UpgradeProgress {
    int current = 0;
    int max = 0;
    bool complete = false;
};

/// One row of the upgrades window: an upgrade's title, description, price, the level its business needs
/// and its step along its thread, with the buy button.
class PanelUpgrade final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Setup(WindowUpgrades& main, std::shared_ptr<Upgrade> upgrade, UpgradeProgress progress);
    static std::string GetUpgradePanelID(const std::string& upgradeID) { return "Upgrade." + upgradeID; }
    const std::string& GetID() const { return id_; }
    bool IsLevelReached() const;
    /// Counts the purchase as a click on the buy button, for the tutorial.
    void Notify() const;
    void OnClickBuy();
    void UpdateButtonState(bool force);

protected:
    void Wake() override;
    void OnEnable() override { UpdateButtonState(true); }
    void Step() override { UpdateButtonState(false); }

private:
    void UpdateReachLevelState();
    bool BelowLevel() const;

    engine::Ref<engine::Button> btnBuy_;
    engine::Ref<engine::Label> txtTitle_;
    engine::Ref<engine::Label> txtDescr_;
    engine::Ref<engine::Label> txtNextLevel_;
    engine::Ref<engine::Image> imgIconMain_;
    engine::Ref<engine::Label> txtReachLevel_;
    engine::Ref<engine::Label> txtSliderLeft_;
    engine::Ref<engine::Label> txtSliderRight_;
    engine::Ref<engine::Image> imgSliderRight_;
    engine::Ref<engine::Slider> slider_;
    engine::Ref<engine::Label> txtBuyCost_;
    engine::Ref<engine::Image> imgBuyCurrency_;
    engine::Ref<engine::Object> groupLevelBusiness_;
    engine::Ref<engine::Label> txtLevelBusiness_;
    engine::Ref<engine::Object> groupReachLevel_;
    engine::Ref<engine::Object> groupCompleted_;

    std::shared_ptr<Upgrade> upgrade_;
    std::string id_;
    int businessLevelTarget_ = 0;
    std::shared_ptr<Business> business_;
    engine::Ref<WindowUpgrades> main_;
    bool watching_ = false;
};

/// The upgrades window: the location's regular and advanced upgrades in two tabs, bought row by row.
class WindowUpgrades final : public DialogWindow {
public:
    void Describe(engine::Fields& fields) override;

    /// The tab to show at the next opening.
    void SetTab(bool isFirst) { isFirstTab_ = isFirst; }
    bool IsFirstTab() const { return isFirstTab_; }
    /// Called for an upgrade about to be bought, so the tutorial hears of the click on its row.
    void Notify(const std::string& upgradeID);
    void BuyUpgrade(const std::string& upgradeId);
    void UpdateRegulars();
    void UpdateAdvanced();
    void SwitchTab(bool firstTab);
    void OnClickClose() override;
    const std::vector<engine::Ref<PanelUpgrade>>& Rows(bool first) const {
        return first ? regular_ : advanced_;
    }

    static UpgradeProgress CalculateUpgradeProgress(const Upgrade& upgrade);

protected:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Rebuild(bool first);
    void OpenTab();
    void ShowEmptyFigure();
    engine::ScrollView* ScrollOf(bool first);

    engine::Prefab regularTemplate_;
    engine::Prefab advancedTemplate_;
    engine::Ref<engine::Object> tabFirst_;
    engine::Ref<engine::Object> tabSecond_;
    engine::Ref<engine::Object> charNoUpgrades_;
    engine::Ref<engine::ScrollView> scrollFirst_;
    engine::Ref<engine::ScrollView> scrollSecond_;
    engine::Ref<UITabAnimator> tabAnimator_;
    std::vector<engine::Ref<PanelUpgrade>> regular_;
    std::vector<engine::Ref<PanelUpgrade>> advanced_;
    std::map<std::string, bool> shownUpgrades_;
    bool isFirstTab_ = true;
    core::Subscriptions whileOpen_;
};

/// A row of the second, unfinished upgrades layout: it keeps its business and thread and draws nothing yet.
class PanelUpgradeNEW final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override {
        fields("buyButton", buyButton_)("titleLabel", titleLabel_)("descLabel", descLabel_)("mainIcon",
                                                                                            mainIcon_);
        fields("progressHolder", progressHolder_)("reachLevelHolder", reachLevelHolder_);
        fields("reachLevelLabel", reachLevelLabel_);
    }
    void Setup(const data::upgrade& row, Business* business);
    void UpdateView() {}
    bool IsCompleted() const { return isCompleted_; }
    bool IsHidden() const { return false; }
    const std::string& Thread() const { return currentThread_; }
    Business* GetBusiness() const { return business_; }

private:
    engine::Ref<engine::Button> buyButton_;
    engine::Ref<engine::Label> titleLabel_;
    engine::Ref<engine::Label> descLabel_;
    engine::Ref<engine::Image> mainIcon_;
    engine::Ref<engine::Object> progressHolder_;
    engine::Ref<engine::Object> reachLevelHolder_;
    engine::Ref<engine::Label> reachLevelLabel_;
    std::string currentThread_;
    const data::upgrade* currentUpgrade_ = nullptr;
    Business* business_ = nullptr;
    bool isCompleted_ = false;
};

/// The second, unfinished upgrades layout: when it wakes it takes one row per run of a thread's upgrades in
/// the current location, and places none of them.
class WindowUpgradesNEW final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override {
        fields("regularTemplate", regularTemplate_)("advancedTemplate", advancedTemplate_);
    }
    void Setup() {}
    const std::vector<engine::Ref<PanelUpgradeNEW>>& Panels() const { return panels_; }

protected:
    void Wake() override;

private:
    engine::Prefab regularTemplate_;
    engine::Prefab advancedTemplate_;
    std::vector<engine::Ref<PanelUpgradeNEW>> panels_;
};

/// The HUD button of the upgrades window, with a badge counting the regular upgrades on sale now.
class UIButtonUpgradeWindow final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override {
        fields("btnOpenDialog", btnOpenDialog_)("upgradesEnabledBG", badge_)("upgradesEnabled", count_);
    }

    int LastCount() const { return lastCountBuy_; }

protected:
    void Wake() override;
    void FixedStep() override;

private:
    void OnClickOpenDialog();

    engine::Ref<engine::Button> btnOpenDialog_;
    engine::Ref<engine::Image> badge_;
    engine::Ref<engine::Label> count_;
    int lastCountBuy_ = 0;
};

} // namespace ui
