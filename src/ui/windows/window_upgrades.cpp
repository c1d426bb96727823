/*
 * Shows the upgrades on sale in two tabs and keeps a badge on the HUD button with the number that
 * can be bought now. The window draws its rows from the object pool, fills them from the lists of
 * the upgrades manager, and rebuilds both when the manager calls its update callback. A press on a
 * row goes through the window to the manager, which does the buying. A row is buyable when its
 * business has reached the required level and the playthrough can pay, and the badge counts by the
 * same two conditions. The last class builds one panel per upgrade thread straight from the design
 * table.
 */
#include "ui/windows/window_upgrades.h"

#include "city/business_mono.h"
#include "city/charging_animation.h"
#include "city/main_controller.h"
#include "city/upgrades_manager.h"
#include "engine/motion/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/cost.h"
#include "state/upgrade.h"
#include "tables/data_tables.h"
#include "tables/local_tables.h"
#include "tables/number_text.h"
#include "ui/tutorial/tutorial_queries.h"
#include "ui/ui_host.h"
#include "ui/widgets/button_click_notify.h"
#include "ui/widgets/tab_animator.h"
#include "ui/windows/playthrough_facts.h"
#include "ui/windows/window_manager.h"

#include <fmt/format.h>

namespace ui {
namespace {

// Searching resumes behind the inserted text, so a replacement that contains the placeholder is
// not expanded again. The placeholder must not be empty, as an empty one would match at each
// position without end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string WithLevel(const char* id, int level) {
    std::string text = GameUtils::GetLocalString(id);
    ReplaceAll(text, "{level}", fmt::format("{}", level));
    return text;
}

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

} // namespace

void PanelUpgrade::Describe(engine::Fields& fields) {
    fields("btnBuy", btnBuy_)("txtTitle", txtTitle_)("txtDescr", txtDescr_)("txtNextLevel", txtNextLevel_);
    fields("imgIconMain", imgIconMain_)("txtReachLevel", txtReachLevel_)("txtSliderLeft", txtSliderLeft_);
    fields("txtSliderRight", txtSliderRight_)("imgSliderRight", imgSliderRight_)("slider", slider_);
    fields("txtBuyCost", txtBuyCost_)("imgBuyCurrency", imgBuyCurrency_)("groupLevelBusiness",
                                                                         groupLevelBusiness_);
    fields("txtLevelBusiness", txtLevelBusiness_)("groupReachLevel", groupReachLevel_)("groupCompleted",
                                                                                       groupCompleted_);
}

void PanelUpgrade::Wake() {
    if (btnBuy_)
        Follow(btnBuy_->OnClick, [this] { OnClickBuy(); });
}

// Rows come from the pool and are set up again for other upgrades, so each part must be written or
// reset here. The level target and the business have to be in place before the two state updates
// at the end, which compare them.
void PanelUpgrade::Setup(WindowUpgrades& main, std::shared_ptr<Upgrade> upgrade, UpgradeProgress progress) {
    // Subscribes once in the life of the row; doing it on each reuse would pile up handlers. The
    // handler reads upgrade_ when the window closes, so it marks the upgrade the row shows then,
    // not the one it was first set up with.
    if (!watching_) {
        watching_ = true;
        Follow(UIManager::OnWindowClosedEvent, [this](const std::string& window) {
            if (window == UIManager::WINDOW_UPGRADES && upgrade_ && id_ != "alignment.trader")
                upgrade_->SetWatched();
        });
    }
    Adventure& game = Host().Playthrough();
    main_ = engine::Ref<WindowUpgrades>(&main);
    upgrade_ = std::move(upgrade);
    // The argument has been moved from, so from here on only the member may be used.
    id_ = upgrade_->GetID();
    GetObject().SetName(GetUpgradePanelID(id_));
    businessLevelTarget_ = upgrade_->GetLevelRequiredForUpgrade();

    std::string title, desc, descShort;
    GameUtils::Loc::GetUpgradeLocal(id_, upgrade_->GetAffects(), PlaythroughFactsOf(game), title, desc,
                                    descShort);
    ReplaceAll(desc, "{color}", "#000000");
    if (txtTitle_)
        txtTitle_->SetText(title);
    if (txtDescr_)
        txtDescr_->SetText(desc);

    // The price is written from the double itself, so prices beyond single precision stay readable.
    const auto& currencies = upgrade_->GetCost().GetCurrencies();
    // Only the first currency of a cost is shown. An upgrade without one leaves the price label
    // and icon as they were.
    if (!currencies.empty()) {
        if (txtBuyCost_)
            txtBuyCost_->SetText(GameUtils::GetFormattedNumber(currencies.front().value));
        if (imgBuyCurrency_)
            imgBuyCurrency_->SetSprite(UIManager::GetIcon(currencies.front().id));
    }

    // Current is an index counted from 0 within the upgrade's group. For the second of three
    // upgrades it is 1, so the slider stands at 1 of 3, with 1 written on the left and 2 on the
    // right.
    const int next = progress.current + 1;
    if (upgrade_->GetBusiness().empty()) {
        SetShown(groupLevelBusiness_, false);
        // A reused row may still hold the business of its previous upgrade, which would wrongly
        // apply that level limit here.
        business_ = nullptr;
    } else {
        SetShown(groupLevelBusiness_, true);
        business_ = game.GetBusinessShared(upgrade_->GetBusiness());
        if (txtLevelBusiness_)
            txtLevelBusiness_->SetText(fmt::format("{}", business_ ? business_->GetLevel() : 0));
    }
    if (txtReachLevel_)
        txtReachLevel_->SetText(WithLevel("reach_level", businessLevelTarget_));
    if (txtNextLevel_)
        txtNextLevel_->SetText(WithLevel("next_level", next));
    SetShown(groupCompleted_, progress.complete);
    if (slider_) {
        slider_->SetRange(0, static_cast<float>(progress.max));
        slider_->SetValueWithoutNotify(static_cast<float>(progress.current));
    }
    if (txtSliderLeft_)
        txtSliderLeft_->SetText(fmt::format("{}", progress.current));
    if (txtSliderRight_)
        txtSliderRight_->SetText(fmt::format("{}", next));
    if (imgSliderRight_)
        imgSliderRight_->GetObject().SetActive(false);
    if (imgIconMain_)
        imgIconMain_->SetSprite(UIManager::GetIcon(upgrade_->GetIcon()));
    // The name carries the upgrade's id because Notify passes it on to identify which button is
    // meant.
    if (btnBuy_)
        btnBuy_->GetObject().SetName("BuyUpgrade." + id_);
    UpdateButtonState(true);
    UpdateReachLevelState();
}

// An upgrade without a business, or whose business was not found, has no level to wait for and
// counts as reached. With a target of 25, level 24 is below and level 25 is not.
bool PanelUpgrade::BelowLevel() const { return business_ && business_->GetLevel() < businessLevelTarget_; }

bool PanelUpgrade::IsLevelReached() const { return !BelowLevel(); }

// The level is tested before the money, so a row under its level stays locked however rich the
// player is. Without force the button is written only when its state changes; Setup forces it,
// since a pooled button may carry any state.
void PanelUpgrade::UpdateButtonState(bool force) {
    if (!btnBuy_ || !upgrade_)
        return;
    if (BelowLevel()) {
        btnBuy_->SetInteractable(false);
        return;
    }
    const bool can = Host().Playthrough().CanRemoveCost(upgrade_->GetCost());
    if (force || btnBuy_->IsInteractable() != can)
        btnBuy_->SetInteractable(can);
}

void PanelUpgrade::UpdateReachLevelState() { SetShown(groupReachLevel_, BelowLevel()); }

void PanelUpgrade::Notify() const {
    if (btnBuy_)
        ButtonClickNotify::Notify(btnBuy_->GetObject().Name());
}

void PanelUpgrade::OnClickBuy() {
    if (main_ && main_->TakesClicks())
        main_->BuyUpgrade(id_);
}

void WindowUpgrades::Describe(engine::Fields& fields) {
    DialogWindow::Describe(fields);
    fields("regularTemplate", regularTemplate_)("advancedTemplate", advancedTemplate_);
    fields("tabFirst", tabFirst_)("tabSecond", tabSecond_)("charNoUpgrades", charNoUpgrades_);
    fields("scrollRectFirst", scrollFirst_)("scrollRectSecond", scrollSecond_);
}

void WindowUpgrades::Wake() {
    tabAnimator_ = engine::Ref<UITabAnimator>(
        GetObject().GetComponentInChildren<UITabAnimator>(engine::Include::Inactive));
    // While a tutorial is active the lists are built again on the opened event, in addition to the
    // build done on enabling.
    Follow(UIManager::OnWindowOpenedEvent, [this](const std::string& id) {
        if (id == UIManager::WINDOW_UPGRADES && TutorialQueries::IsTutorialActive()) {
            UpdateRegulars();
            UpdateAdvanced();
        }
    });
}

engine::ScrollView* WindowUpgrades::ScrollOf(bool first) {
    return first ? TabScroll(scrollFirst_, tabFirst_) : TabScroll(scrollSecond_, tabSecond_);
}

void WindowUpgrades::OnEnable() {
    DialogWindow::OnEnable();
    ScrollOf(true);
    ScrollOf(false);
    // Connected to subscriptions that OnDisable clears, so reopening the window does not make one
    // tab click switch twice. During a tutorial tab clicks are ignored.
    if (tabAnimator_)
        tabAnimator_->OnClickTabsAction.Connect(whileOpen_, [this](bool first) {
            if (TutorialQueries::IsTutorialActive())
                return;
            Host().PlaySound("swap");
            SwitchTab(first);
        });
    if (auto* manager = city::UpgradesManager::Instance()) {
        // The manager can outlive this window, so the callback tests a reference before using it.
        // OnDisable empties the slot again, which keeps a closed window from rebuilding its rows.
        engine::Ref<WindowUpgrades> self(this);
        manager->OnUpdateList = [self](const city::UpgradesManager::List&,
                                       const city::UpgradesManager::List&) {
            if (self) {
                self->UpdateRegulars();
                self->UpdateAdvanced();
            }
        };
    }
    UpdateRegulars();
    UpdateAdvanced();
    OpenTab();
}

void WindowUpgrades::OnDisable() {
    DialogWindow::OnDisable();
    whileOpen_.Clear();
    if (auto* manager = city::UpgradesManager::Instance())
        manager->OnUpdateList = nullptr;
}

void WindowUpgrades::UpdateRegulars() { Rebuild(true); }

void WindowUpgrades::UpdateAdvanced() { Rebuild(false); }

// Returns the old rows to the pool before taking new ones, so the same objects can serve again.
// The list must be cleared right after, because a returned row may already show another upgrade.
void WindowUpgrades::Rebuild(bool first) {
    auto* manager = city::UpgradesManager::Instance();
    if (!manager)
        return;
    auto& rows = first ? regular_ : advanced_;
    for (auto& row : rows)
        if (row)
            GetWorld().Pool().Return(row->GetObject());
    rows.clear();
    engine::ScrollView* scroll = ScrollOf(first);
    engine::Object* content = scroll && scroll->Content() ? &scroll->Content()->GetObject() : nullptr;
    // Held as a local copy, so the loop keeps its footing even if the manager's own list changes
    // while rows are being set up.
    const city::UpgradesManager::List upgrades =
        first ? manager->UpgradeList() : manager->UpgradeAdvancedList();
    for (const auto& upgrade : upgrades) {
        engine::Ref<engine::Object> object =
            GetWorld().Pool().Take(first ? regularTemplate_ : advancedTemplate_, content);
        auto* row = object ? object->GetComponent<PanelUpgrade>() : nullptr;
        if (!row)
            continue;
        row->Setup(*this, upgrade, CalculateUpgradeProgress(*upgrade));
        shownUpgrades_.emplace(upgrade->GetID(), true);
        rows.emplace_back(row);
    }
    // Scale is set to 1 for the finished list, so a scale left on a pooled object or picked up
    // from its parent change does not distort the row.
    for (auto& row : rows) {
        if (content)
            row->GetObject().SetParent(content, false);
        row->GetTransform().SetLocalScale(glm::vec3(1));
    }
    // Only the visible tab decides about the empty figure. Rebuilding an empty hidden tab would
    // otherwise put the figure over a tab that has rows.
    if ((first ? isFirstTab_ : !isFirstTab_))
        ShowEmptyFigure();
}

// Finds the upgrade by thread, then by progress value, then by its place in that group. The third
// of four rows gives a maximum of 4 and a current of 2. If the manager, thread or group is
// missing, the default progress is returned.
UpgradeProgress WindowUpgrades::CalculateUpgradeProgress(const Upgrade& upgrade) {
    UpgradeProgress progress;
    auto* manager = city::UpgradesManager::Instance();
    if (!manager)
        return progress;
    const auto& threads = manager->ThreadDict();
    const auto thread = threads.find(upgrade.GetThread());
    if (thread == threads.end())
        return progress;
    const auto group = thread->second.find(upgrade.GetProgress());
    if (group == thread->second.end())
        return progress;
    const auto& rows = group->second;
    progress.max = static_cast<int>(rows.size());
    // Stays at -1 when the group does not contain the upgrade, which a row would show as next
    // level 0.
    progress.current = -1;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->id == upgrade.GetID()) {
            progress.current = static_cast<int>(i);
            break;
        }
    // The thread's progress values are ordered as texts, so "9" comes after "10".
    const auto& last = thread->second.rbegin()->second;
    // Complete takes two things: the upgrade is the last row of the thread's last group, and the
    // playthrough already has it. Being last alone is not enough.
    progress.complete = !rows.empty() && !last.empty() && last.back()->id == upgrade.GetID() &&
                        Host().Playthrough().IsUpgradeExists(upgrade.GetID());
    return progress;
}

// Restores the tab remembered from the last time the window was open. Unlike SwitchTab it also
// sets the tab animator, since no tab click has moved it, and it leaves the scroll position alone.
void WindowUpgrades::OpenTab() {
    SetShown(tabFirst_, isFirstTab_);
    SetShown(tabSecond_, !isFirstTab_);
    if (tabAnimator_)
        tabAnimator_->SetTab(isFirstTab_);
    ShowEmptyFigure();
}

void WindowUpgrades::ShowEmptyFigure() {
    SetShown(charNoUpgrades_, (isFirstTab_ ? regular_ : advanced_).empty());
}

// Runs in answer to the animator's own tab click, so it does not set the animator back. The
// horizontal scroll position is kept and the vertical one is put to 1.
void WindowUpgrades::SwitchTab(bool firstTab) {
    isFirstTab_ = firstTab;
    SetShown(tabFirst_, firstTab);
    SetShown(tabSecond_, !firstTab);
    if (engine::ScrollView* scroll = ScrollOf(firstTab))
        scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, 1.0f});
    ShowEmptyFigure();
}

void WindowUpgrades::Notify(const std::string& upgradeID) {
    for (const auto* rows : {&regular_, &advanced_})
        for (const auto& row : *rows)
            if (row && row->GetID() == upgradeID) {
                row->Notify();
                break;
            }
}

// Leaves price and level checks to the manager and redraws nothing itself; the rows change when
// the manager calls the update callback set in OnEnable.
void WindowUpgrades::BuyUpgrade(const std::string& upgradeId) {
    if (auto* manager = city::UpgradesManager::Instance())
        manager->BuyUpgrade(upgradeId);
}

// This tutorial step keeps the window open, so the close click is dropped without a sound.
void WindowUpgrades::OnClickClose() {
    if (TutorialQueries::IsActiveTutorialIs("tutor_4.3"))
        return;
    CloseSelf();
    Host().PlaySound("window_action");
}

// Badge and number start hidden and stay so until FixedStep has counted something to buy.
void UIButtonUpgradeWindow::Wake() {
    if (badge_)
        badge_->SetEnabled(false);
    if (count_)
        count_->SetEnabled(false);
    if (btnOpenDialog_)
        Follow(btnOpenDialog_->OnClick, [this] { OnClickOpenDialog(); });
}

void UIButtonUpgradeWindow::OnClickOpenDialog() {
    if (!TutorialQueries::CanUpgrade())
        return;
    if (UIManager* manager = UIManager::Instance())
        manager->ShowWindow(UIManager::WINDOW_UPGRADES);
    Host().PlaySound("click");
}

void UIButtonUpgradeWindow::FixedStep() {
    auto* manager = city::UpgradesManager::Instance();
    auto* main = city::MainController::Instance();
    city::BusinessMono* shop = main ? main->GetCurrentBusines() : nullptr;
    // Without a current business, or with one at level 0, the count is not taken and the badge
    // keeps its last state.
    if (!manager || !shop || !shop->Get() || shop->Get()->GetLevel() == 0)
        return;
    Adventure& game = Host().Playthrough();
    int count = 0;
    for (const auto& upgrade : manager->UpgradeList()) {
        if (!game.CanRemoveCost(upgrade->GetCost()))
            continue;
        Business* business =
            upgrade->GetBusiness().empty() ? nullptr : game.GetBusiness(upgrade->GetBusiness());
        // An upgrade with no business, or with one not found, has no level limit and is counted
        // once it can be paid for.
        if (business && business->GetLevel() < upgrade->GetLevelRequiredForUpgrade())
            continue;
        ++count;
    }
    if (count_) {
        count_->SetText(fmt::format("{}", count));
        count_->SetEnabled(count > 0);
    }
    if (badge_)
        badge_->SetEnabled(count > 0);
    // Plays only when the count rises. Going from 2 to 3 animates, staying at 3 does not, and this
    // keeps the effect from restarting on each fixed step.
    if (count > 0 && count > lastCountBuy_) {
        // A button with an animator plays its own entrance; without one the badge gives a short punch.
        if (auto* animator = GetComponent<engine::Animator>())
            animator->SetTrigger("ShowFirstTime");
        else if (auto* pulse = city::ChargingAnimation::Instance(); pulse && badge_)
            pulse->PlayTweenAnimation(city::ChargingAnimation::DotAnimations::PunchScale,
                                      badge_->GetTransform(), 0.3f);
    }
    // Stored on a fall as well, so after dropping from 3 to 1 a rise to 2 is announced again.
    lastCountBuy_ = count;
}

// Keeps a plain pointer to the business and does not own it, so the business has to outlive the
// panel.
void PanelUpgradeNEW::Setup(const data::upgrade& row, Business* business) {
    business_ = business;
    currentThread_ = row.thread;
}

void WindowUpgradesNEW::Wake() {
    Adventure& game = Host().Playthrough();
    std::string lastThread;
    for (const data::upgrade& row : data::upgrade::items) {
        // Skips further rows of the thread that got the latest panel. This relies on a thread's
        // rows standing together in the table: threads in the order A, A, B give two panels, while
        // A, B, A would give three.
        if (!lastThread.empty() && row.thread == lastThread)
            continue;
        Business* business = game.GetBusiness(row.business);
        // Only businesses of the current location get panels. As this runs in Wake, the choice is
        // made once and is not repeated here when the location changes.
        if (!business || business->GetAlignmentType() != game.GetCurrentLocation())
            continue;
        engine::Ref<engine::Object> object =
            GetWorld().Pool().Take(row.window.empty() ? regularTemplate_ : advancedTemplate_);
        auto* panel = object ? object->GetComponent<PanelUpgradeNEW>() : nullptr;
        if (!panel)
            continue;
        panel->Setup(row, business);
        panels_.emplace_back(panel);
        // Remembered only after a panel was made, so when a row is passed over the next row of the
        // same thread still gets its chance.
        lastThread = row.thread;
    }
}

} // namespace ui
