/*
 * Ties the interface's component classes to the text names under which the registry knows them.
 * Everything happens in one function that fills the registry it is given and keeps no state of its
 * own. Each name repeats its class name letter for letter, and no name occurs twice.
 */
#include "ui/register_components.h"

#include "engine/scene/registry.h"
#include "ui/hud/buy_panel.h"
#include "ui/hud/city_tap_area.h"
#include "ui/hud/hud_counters.h"
#include "ui/hud/hud_layout.h"
#include "ui/hud/large_number_label.h"
#include "ui/hud/navigation.h"
#include "ui/hud/quest_views.h"
#include "ui/hud/side_column.h"
#include "ui/hud/spell_buttons.h"
#include "ui/people/booster_row.h"
#include "ui/people/energy_info.h"
#include "ui/people/info_windows.h"
#include "ui/people/people_views.h"
#include "ui/tutorial/tutorial_mono.h"
#include "ui/widgets/back_key.h"
#include "ui/widgets/button_click_notify.h"
#include "ui/widgets/button_feedback.h"
#include "ui/widgets/pressed_look.h"
#include "ui/widgets/progress_bars.h"
#include "ui/widgets/screen_fit.h"
#include "ui/widgets/show_window_button.h"
#include "ui/widgets/simple_local.h"
#include "ui/widgets/tab_animator.h"
#include "ui/windows/abdicate_window.h"
#include "ui/windows/service_windows.h"
#include "ui/windows/window_daily_quest.h"
#include "ui/windows/window_daily_reward.h"
#include "ui/windows/window_manager.h"
#include "ui/windows/window_map_location.h"
#include "ui/windows/window_no_mana.h"
#include "ui/windows/window_offer.h"
#include "ui/windows/window_quests.h"
#include "ui/windows/window_shop.h"
#include "ui/windows/window_upgrades.h"
#include "ui/windows/window_welcome.h"

namespace ui {

// To add a component, include its header above, since the template needs the full type, and add
// one entry here. When a class is renamed, its string is a separate decision: scene and prefab
// files carry the string, so changing it means changing them too.
void RegisterComponents(engine::ComponentRegistry& registry) {
    registry.Add<UIManager>("UIManager");
    // The entry covers only the type's name. The widgets inside are matched by the names in the
    // class's own Describe, such as "btnActivate" or "txtCost", which files depend on just as
    // much.
    registry.Add<WindowInfoSkill>("WindowInfoSkill");
    registry.Add<WindowInfoEnergy>("WindowInfoEnergy");
    // The spelling "Skils" is part of the name. Correcting it here alone would cut off files that
    // use it as it stands.
    registry.Add<UIInfoButtonSkils>("UIInfoButtonSkils");
    registry.Add<SkillInfoMono>("SkillInfoMono");
    registry.Add<SkillInfoPanelAnimation>("SkillInfoPanelAnimation");
    // This class and UIPopupBossDefeated also implement interfaces of the city code,
    // BossHealthView and BossDefeatedView, yet they are registered as the concrete classes, which
    // is what a file has to name.
    registry.Add<UIBossViewer>("UIBossViewer");
    registry.Add<UIPopupBossDefeated>("UIPopupBossDefeated");
    // Each one that wakes puts itself into the static instance pointer, so with two in a scene the
    // later one is the one reached through it.
    registry.Add<QuestInfoController>("QuestInfoController");
    registry.Add<WindowInfoSimple>("WindowInfoSimple");
    registry.Add<WindowInfoBusinessLocked>("WindowInfoBusinessLocked");
    registry.Add<WindowInfoBusiness>("WindowInfoBusiness");
    registry.Add<InfoButtonManager>("InfoButtonManager");
    registry.Add<UIBoosterMono>("UIBoosterMono");
    registry.Add<BoosterMono>("BoosterMono");
    registry.Add<WindowAnimationSettings>("WindowAnimationSettings");
    // TutorialMono listens for the button names reported through this class and compares them with
    // the goal of its current step, so renaming a button object can stop a lesson from advancing.
    registry.Add<ButtonClickNotify>("ButtonClickNotify");
    registry.Add<TutorialMono>("TutorialMono");
    // TutorialMono looks for this component on its arrow object. An arrow object without it is
    // still switched on, but does not fly to its target or follow it.
    registry.Add<ArrowMono>("ArrowMono");
    registry.Add<LargeNumberLabel>("LargeNumberLabel");
    registry.Add<CurrencyViewer>("CurrencyViewer");
    registry.Add<UIMoneyProfit>("UIMoneyProfit");
    registry.Add<ManaMono>("ManaMono");
    registry.Add<HudFrame>("HudFrame");
    registry.Add<ExPointQuests>("ExPointQuests");
    registry.Add<TrophyAppearController>("TrophyAppearController");
    registry.Add<QuestComplMono>("QuestComplMono");
    registry.Add<WidePlacement>("WidePlacement");
    registry.Add<UIDiamondMono>("UIDiamondMono");
    // UIBossViewer searches for its bar as UISliderBase, which has no entry here; a bar in a file
    // is named by its concrete type.
    registry.Add<UISliderImage>("UISliderImage");
    registry.Add<UISliderImageSliced>("UISliderImageSliced");
    registry.Add<UISliderMasked>("UISliderMasked");
    registry.Add<UICanvasSafeArea>("UICanvasSafeArea");
    registry.Add<UINotchPanel>("UINotchPanel");
    registry.Add<UIHideOverlappedSprite>("UIHideOverlappedSprite");
    registry.Add<UIButtonStateHandler>("UIButtonStateHandler");
    registry.Add<UIButtonContentMover>("UIButtonContentMover");
    registry.Add<ButtonClickAnimation>("ButtonClickAnimation");
    registry.Add<ButtonContentShift>("ButtonContentShift");
    registry.Add<SpriteSwapImage>("SpriteSwapImage");
    registry.Add<ColorSwapImage>("ColorSwapImage");
    registry.Add<KeyButtonActivation>("KeyButtonActivation");
    registry.Add<ExitGameController>("ExitGameController");
    registry.Add<WindowWelcome>("WindowWelcome");
    // Here "Window" stands last, while WindowWelcome has it first. The strings follow the classes,
    // not one pattern, so copy a name rather than deriving it.
    registry.Add<AbdicateWindow>("AbdicateWindow");
    registry.Add<AbdicateControllerMono>("AbdicateControllerMono");
    // WindowSettings and GameSettingsWindow are two different classes with similar names; swapping
    // the strings would still compile and give each file the other window.
    registry.Add<WindowSettings>("WindowSettings");
    registry.Add<GameSettingsWindow>("GameSettingsWindow");
    registry.Add<WindowExit>("WindowExit");
    registry.Add<UIButtonSettings>("UIButtonSettings");
    registry.Add<UIBuyBusinessPanel>("UIBuyBusinessPanel");
    registry.Add<MultiplierMono>("MultiplierMono");
    registry.Add<LockMessageMono>("LockMessageMono");
    registry.Add<PressedLook>("PressedLook");
    registry.Add<SimpleLocal>("SimpleLocal");
    registry.Add<ClickMono>("ClickMono");
    registry.Add<ShowWindowButton>("ShowWindowButton");
    registry.Add<UITabAnimator>("UITabAnimator");
    registry.Add<WindowUpgrades>("WindowUpgrades");
    registry.Add<PanelUpgrade>("PanelUpgrade");
    registry.Add<UIButtonUpgradeWindow>("UIButtonUpgradeWindow");
    // The NEW names belong to classes of their own and are not aliases: a file that says
    // "WindowUpgrades" keeps getting WindowUpgrades, and its panels need the matching choice
    // between PanelUpgrade and PanelUpgradeNEW.
    registry.Add<WindowUpgradesNEW>("WindowUpgradesNEW");
    registry.Add<PanelUpgradeNEW>("PanelUpgradeNEW");
    registry.Add<WindowQuestTrophy>("WindowQuestTrophy");
    registry.Add<QuestMono>("QuestMono");
    registry.Add<TrophyMono>("TrophyMono");
    registry.Add<QuestTrophyController>("QuestTrophyController");
    registry.Add<UIButtonQuestTrophy>("UIButtonQuestTrophy");
    registry.Add<ShopWindow>("ShopWindow");
    registry.Add<ShopItemMono>("ShopItemMono");
    registry.Add<UIPopupShopReward>("UIPopupShopReward");
    registry.Add<UIPopupNoMoney>("UIPopupNoMoney");
    registry.Add<WindowNoMana>("WindowNoMana");
    registry.Add<GroupWeightController>("GroupWeightController");
    registry.Add<GroupWeightElement>("GroupWeightElement");
    registry.Add<UIButtonDiamondBonus>("UIButtonDiamondBonus");
    registry.Add<DailyQuestController>("DailyQuestController");
    registry.Add<UIDailyQuestButton>("UIDailyQuestButton");
    registry.Add<UIDailyQuestToggle>("UIDailyQuestToggle");
    registry.Add<WindowDailyQuest>("WindowDailyQuest");
    registry.Add<DailyQuestMono>("DailyQuestMono");
    registry.Add<WindowDailyReward>("WindowDailyReward");
    // The three element classes are entered one by one, because an entry names exactly one type,
    // however closely the types are related.
    registry.Add<UIDailyRewardBaseElement>("UIDailyRewardBaseElement");
    registry.Add<UIDailyRewardActiveElement>("UIDailyRewardActiveElement");
    registry.Add<UIDailyRewardBigElement>("UIDailyRewardBigElement");
    registry.Add<UIDailyRewardButton>("UIDailyRewardButton");
    registry.Add<DailyRewardController>("DailyRewardController");
    registry.Add<DailyRewardMono>("DailyRewardMono");
    registry.Add<WindowOffer>("WindowOffer");
    registry.Add<OfferMono>("OfferMono");
    registry.Add<UIOfferWindowButton>("UIOfferWindowButton");
    registry.Add<InstantOfferController>("InstantOfferController");
    registry.Add<WindowStarterPack>("WindowStarterPack");
    registry.Add<UIStarterPackElement>("UIStarterPackElement");
    registry.Add<WindowRateUs>("WindowRateUs");
    registry.Add<SpellMono>("SpellMono");
    registry.Add<UIScrollViewNavigator>("UIScrollViewNavigator");
    registry.Add<UIButtonNavigatorBusiness>("UIButtonNavigatorBusiness");
    registry.Add<BusinessNavigationAnimation>("BusinessNavigationAnimation");
    registry.Add<UISwipeButtonsPanel>("UISwipeButtonsPanel");
    registry.Add<OpenBusinessView>("OpenBusinessView");
    registry.Add<UIBusinessOpenAnimation>("UIBusinessOpenAnimation");
    registry.Add<SpellEffects>("SpellEffects");
    registry.Add<WindowMapLocation>("WindowMapLocation");
    registry.Add<UICarouselLocation>("UICarouselLocation");
    registry.Add<UIButtonLocation>("UIButtonLocation");
    // The compiler does not compare string and type: "UIButtonOpenMap" would build just as well,
    // and leave the proper name without an entry here.
    registry.Add<UIButtonOpenMaps>("UIButtonOpenMaps");
}

} // namespace ui
