/*
 * Keeps the lists of upgrades on offer and carries out purchases. Game events lead to UpdateList,
 * which rebuilds both lists from the tracked upgrades, sorts them and hands them to OnUpdateList.
 * Purchases by id look only in those lists, so an upgrade filtered out there cannot be bought that
 * way. ExPoint, the marker for newly unlocked upgrades, listens to the unlock event on its own and
 * hides once the upgrades window opens.
 */
#include "city/upgrades_manager.h"

#include "city/business_mono.h"
#include "city/city_host.h"
#include "city/main_controller.h"
#include "city/sound_player.h"
#include "core/log.h"
#include "engine/motion/tween.h"
#include "engine/scene/world.h"
#include "engine/widgets/graphic.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/statistics.h"
#include "state/tutorial.h"
#include "state/upgrade.h"
#include "tables/data_tables.h"
#include "ui/windows/window_manager.h"

#include <algorithm>

namespace city {

namespace {
constexpr const char* kRegularWindow = "upgrades";
constexpr const char* kAdvancedWindow = "advanced";
constexpr const char* kUpgradesWindow = "WindowUpgradesPanel";
constexpr const char* kAlignmentUpgrade = "alignment.neutral";
/// The shop that the city shows after the first spells are bought during the tutorial.
constexpr const char* kSpellShop = "stationary";
// Added to the level of upgrades for shops other than the selected one, to sort them behind it.
constexpr int kOtherBusinessWeight = 1000;

void PlaySound(const std::string& id) {
    if (auto* sound = SoundPlayController::Instance())
        sound->Play(id);
}
} // namespace

void UpgradesManager::Wake() {
    Singleton::Wake();
    // Clearing first keeps a repeated Wake from listing rows twice. The map stores pointers into
    // the upgrade table, so that table must not be moved or resized afterwards.
    _threadDict.clear();
    for (const auto& row : data::upgrade::items)
        _threadDict[row.thread][row.progress].push_back(&row);
}

void UpgradesManager::Start() {
    Follow(Upgrade::OnUpgradeUnlockedEvent, [this](Upgrade*) { UpdateList(); });
    Follow(MainController::OnBusinessChangedEvent, [this](Business&) { UpdateList(); });
    Adventure& game = Playthrough();
    Follow(game.OnUpgradedAddedEvent, [this](Upgrade&) { UpdateList(); });
    Follow(game.OnUpgradeDisappearedEvent, [this](Upgrade& upgrade) { OnUpgradeDisappeared(upgrade); });
    // The subscriptions report later changes only, so the first lists are built by hand.
    UpdateList();
}

void UpgradesManager::ClearList() {
    _upgradeList.clear();
    _upgradeAdvancedList.clear();
}

// Starts from empty lists each time. Without a game or a selected shop they stay empty and
// OnUpdateList is not called, so listeners keep what they were last given.
void UpgradesManager::UpdateList() {
    ClearList();
    Adventure* game = CityHost::Current().GetAdventure();
    auto* main = MainController::Instance();
    BusinessMono* selected = main ? main->GetCurrentBusines() : nullptr;
    if (!game || !selected)
        return;
    const std::string& location = game->GetCurrentLocation();
    CityHost& host = CityHost::Current();
    const bool hideAlignment = host.IsTutorialActive() && !game->GetTutorial().IsTaskCompleted("tutor_8.03");
    for (const auto& upgrade : game->GetTrackedUpgrades().Values()) {
        if (!upgrade->isUnlocked())
            continue;
        // An empty location means the upgrade is offered everywhere.
        if (!upgrade->GetLocation().empty() && upgrade->GetLocation() != location)
            continue;
        if (hideAlignment && upgrade->GetID() == kAlignmentUpgrade)
            continue;
        const int level = upgrade->GetLevelRequiredForUpgrade();
        // A level 25 upgrade of the selected shop weighs 25, while a level 10 one of another shop
        // weighs 1010 and comes later. The grouping by shop holds as long as the levels differ by
        // less than 1000. An upgrade with any other window name gets a weight but enters neither
        // list.
        upgrade->SetWeight(upgrade->GetBusiness() == selected->Id() ? level : level + kOtherBusinessWeight);
        if (upgrade->GetWindow() == kRegularWindow)
            _upgradeList.push_back(upgrade);
        else if (upgrade->GetWindow() == kAdvancedWindow)
            _upgradeAdvancedList.push_back(upgrade);
    }
    // Upgrades of equal weight have no guaranteed order, since std::sort is not stable.
    auto byWeight = [](const auto& a, const auto& b) { return a->GetWeight() < b->GetWeight(); };
    std::sort(_upgradeList.begin(), _upgradeList.end(), byWeight);
    std::sort(_upgradeAdvancedList.begin(), _upgradeAdvancedList.end(), byWeight);
    if (host.IsTutorialShowing())
        host.UpdateArrowTarget();
    if (OnUpdateList)
        OnUpdateList(_upgradeList, _upgradeAdvancedList);
}

std::shared_ptr<Upgrade> UpgradesManager::GetUpgradeByID(const std::string& id) const {
    for (const List* list : {&_upgradeList, &_upgradeAdvancedList})
        for (const auto& upgrade : *list)
            if (upgrade->GetID() == id)
                return upgrade;
    return nullptr;
}

void UpgradesManager::BuyUpgrade(const std::string& id) {
    auto upgrade = GetUpgradeByID(id);
    if (!upgrade) {
        core::Log::Error("UPGRADES MANAGER: Can't buy an upgrade {}", id);
        return;
    }
    BuyUpgrade(upgrade);
}

// Does nothing when the cost cannot be paid. The argument may refer to an element of
// `_upgradeList` itself, as it does from BuyUpgradeFromViewer, so once the local copy is made only
// that copy may be used.
void UpgradesManager::BuyUpgrade(const std::shared_ptr<Upgrade>& upgrade) {
    Adventure& game = Playthrough();
    if (!game.CanRemoveCost(upgrade->GetCost()))
        return;
    // The list may be rebuilt during the purchase; the upgrade stays alive through its own handle.
    const std::shared_ptr<Upgrade> bought = upgrade;
    const std::string id = bought->GetID();
    CityHost& host = CityHost::Current();
    host.NotifyUpgradeBought(id);
    PlaySound("buy");
    game.RemoveCost(bought->GetCost());
    game.Collect("upgrade", id, 1);
    game.AddUpgrade(bought);
    // Saving comes after the payment, the count and the upgrade, so the stored game never holds
    // one of them without the others.
    game.Save();
    if (host.IsTutorialActive() && id == kAlignmentUpgrade) {
        host.CloseWindows();
        // A lesson about another shop keeps that shop on screen: the move would hide the lesson, and
        // would count as the swipe that a swipe lesson waits for.
        const std::string lessonShop = host.LessonBusiness();
        // The shop table is asked first because the result of GetBusiness is dereferenced without
        // a check of its own.
        if (auto* main = MainController::Instance(); main && data::business::get(kSpellShop, false) &&
                                                     (lessonShop.empty() || lessonShop == kSpellShop))
            main->ChangeBusiness(*game.GetBusiness(kSpellShop), false);
    }
    Statistics::EVENT_ACC(Statistics::ACC_UPGRADE, 1, true);
}

// Buys the first regular upgrade, the one with the lowest weight, without opening a window;
// advanced upgrades are not considered. During the tutorial, or with nothing on offer, it opens
// the upgrades window instead. If the cost cannot be paid, nothing happens.
void UpgradesManager::BuyUpgradeFromViewer() {
    if (_upgradeList.empty() || CityHost::Current().IsTutorialActive()) {
        CityHost::Current().ShowWindow(kUpgradesWindow);
        PlaySound("click");
        return;
    }
    if (Playthrough().CanRemoveCost(_upgradeList.front()->GetCost()))
        BuyUpgrade(_upgradeList.front());
}

void UpgradesManager::OnUpgradeDisappeared(Upgrade& upgrade) {
    // The panel is found by its object name, so whatever names the panels must keep the "Upgrade."
    // prefix followed by the id.
    if (engine::Object* panel = GetObject().Find("Upgrade." + upgrade.GetID()))
        GetWorld().Pool().Return(*panel);
    UpdateList();
}

void ExPoint::Start() {
    // The children must be gathered before the first SetEnabled, which hides the marker by
    // switching them off one by one. The object holding this component is left as it is.
    for (std::size_t i = 0; i < GetObject().ChildCount(); ++i)
        parts.emplace_back(&GetObject().Child(i));
    SetEnabled(false);
    Follow(Upgrade::OnUpgradeUnlockedEvent, [this](Upgrade*) {
        // With the upgrades window already open the player can see the new entry, and no opening
        // event would come to hide the marker again.
        if (CityHost::Current().GetCurrentWindow() != kUpgradesWindow)
            SetEnabled(true);
    });
    Follow(ui::UIManager::OnWindowOpenedEvent, [this](const std::string& window) {
        if (window == kUpgradesWindow)
            SetEnabled(false);
    });
}

// A second enabling restarts the one bounce rather than starting another beside it.
void ExPoint::SetEnabled(bool enabled) {
    for (auto& part : parts)
        if (auto* object = part.Get())
            object->SetActive(enabled);
    Stop(_bounce);
    shown = enabled;
    if (!enabled)
        return;
    if (auto* sound = SoundPlayController::Instance())
        sound->Play("expoint", true);
    _bounce = Run(Bounce());
}

// Loops until SetEnabled stops it through `_bounce`. The wait counts from the start of a punch,
// which itself lasts 0.6 seconds, so the pause between bounces is the wait time less 0.6.
engine::Routine ExPoint::Bounce() {
    while (true) {
        engine::Tweens::PunchScale(GetTransform(), glm::vec3(0.2f, 0.2f, 0.0f), 0.6f, 6, 0.5f);
        co_await engine::Seconds(_animationWaitTime);
    }
}

} // namespace city
