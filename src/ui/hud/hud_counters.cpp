/*
 * Keeps the HUD's money, mana and diamond counters in step with the playthrough, by reading each
 * balance again on every step instead of waiting for change events. The mana and diamond counters
 * subtract what AnimationStarted has announced and AnimationEnded has not yet settled, so each
 * start needs an end with the same amount. The money bar also carries a mark for the profit skill,
 * driven by skill events for the shop in view and by the camera's moves between shops.
 */
#include "ui/hud/hud_counters.h"

#include "ui/people/energy_info.h"

#include "city/business_mono.h"
#include "city/camera_spots.h"
#include "city/main_controller.h"
#include "city/people/manager_human.h"
#include "core/log.h"
#include "core/numeric.h"
#include "engine/motion/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/mana.h"
#include "tables/data_settings.h"
#include "tables/local_tables.h"
#include "tables/number_text.h"
#include "ui/hud/large_number_label.h"
#include "ui/tutorial/tutorial_queries.h"
#include "ui/ui_host.h"
#include "ui/widgets/progress_bars.h"
#include "ui/windows/window_manager.h"

#include <fmt/format.h>

namespace ui {

void UIMoneyProfit::Describe(engine::Fields& fields) {
    fields("imgIconCurrency", imgIconCurrency_)("imgFiller", imgFiller_)("imgSkillProfitup",
                                                                         imgSkillProfitup_);
}

void UIMoneyProfit::Wake() {
    largeNumberLabel_ = engine::Ref<LargeNumberLabel>(
        GetObject().GetComponentInChildren<LargeNumberLabel>(engine::Include::Inactive));
    HideSkillProfitupIcon();
}

void UIMoneyProfit::Start() {
    Follow(
        city::ManagerHuman::OnSkillActivatedAction,
        [this](const std::string& business, const std::string& skill) { OnSkillActivate(business, skill); });
    Follow(city::ManagerHuman::OnSkillDeactivatedAction,
           [this](const std::string& business, const std::string& skill) {
               OnSkillDeactivate(business, skill);
           });
    Follow(city::CameraController::OnCameraLoadedAction,
           [this](city::CameraBrainEvents* brain) { OnCameraLoaded(brain); });
    // The camera may have loaded before this subscription, and then its event is past, so its
    // current brain is taken up directly.
    if (auto* controller = city::CameraController::Instance())
        OnCameraLoaded(controller->Brain());
}

void UIMoneyProfit::OnSkillActivate(const std::string& business, const std::string& skill) {
    if (skill != "profitup")
        return;
    auto* main = city::MainController::Instance();
    city::BusinessMono* shop = main ? main->GetCurrentBusines() : nullptr;
    if (!shop) {
        core::Log::Info("UI MONEY PROFIT: Current business not found!");
        return;
    }
    // The mark belongs to the shop in view, so an activation in another shop is ignored here;
    // OnCameraReachTarget catches up if the camera goes there later.
    if (shop->Id() == business)
        ShowSkillProfitupIcon();
}

void UIMoneyProfit::OnSkillDeactivate(const std::string& business, const std::string& skill) {
    auto* main = city::MainController::Instance();
    city::BusinessMono* shop = main ? main->GetCurrentBusines() : nullptr;
    if (skill == "profitup" && shop && shop->Id() == business)
        HideSkillProfitupIcon();
}

void UIMoneyProfit::OnCameraLoaded(city::CameraBrainEvents* brain) {
    // The old connections go first, so a second call with the same brain does not run the handlers
    // twice, and a null brain leaves none.
    brain_.Clear();
    if (!brain)
        return;
    // The mark speaks for one shop, so it goes as soon as the camera leaves; on arrival the shop
    // reached decides anew.
    brain->OnCameraStartMoving.Connect(brain_, [this] { HideSkillProfitupIcon(); });
    brain->OnCameraReachTarget.Connect(brain_, [this] { OnCameraReachTarget(); });
}

// Arriving at a shop whose manager already runs the profit skill shows the mark at once.
void UIMoneyProfit::OnCameraReachTarget() {
    auto* main = city::MainController::Instance();
    city::BusinessMono* shop = main ? main->GetCurrentBusines() : nullptr;
    if (!shop || !shop->Get() || !shop->Get()->IsActivated())
        return;
    // The cast passes over crew who are not managers; the first manager whose running skill is
    // profitup settles it.
    for (city::CrewMember* member : shop->GetCrew())
        if (auto* manager = dynamic_cast<city::ManagerHuman*>(member))
            if (manager->SkillCurrent().IsActivated && manager->SkillCurrent().SkillCurrent == "profitup") {
                ShowSkillProfitupIcon();
                return;
            }
}

void UIMoneyProfit::Step() {
    if (!largeNumberLabel_)
        return;
    Adventure& adventure = Host().Playthrough();
    largeNumberLabel_->SetValue(adventure.GetCurrency(adventure.GetCurrentLocationCurrency()), "");
}

void UIMoneyProfit::OnLoadScene(const std::string& scene) {
    // A scene not listed here returns early and leaves the sprites as they are. Level_Fantasy, for
    // example, gives the coin icon and the filler bar_filler_coin.
    std::string currency;
    if (scene == "Level_MegaMall")
        currency = "usd";
    else if (scene == "Level_Fantasy")
        currency = "coin";
    else if (scene == "Level_Apo")
        currency = "cap";
    else
        return;
    if (imgIconCurrency_)
        imgIconCurrency_->SetSprite(UIManager::GetIcon(currency));
    if (imgFiller_)
        imgFiller_->SetSprite(UIManager::GetIcon("bar_filler_" + currency));
}

void UIMoneyProfit::ShowSkillProfitupIcon() {
    if (imgSkillProfitup_)
        imgSkillProfitup_->SetEnabled(true);
}

void UIMoneyProfit::HideSkillProfitupIcon() {
    if (imgSkillProfitup_)
        imgSkillProfitup_->SetEnabled(false);
}

void ManaMono::Describe(engine::Fields& fields) {
    fields("btnOpenShop", btnOpenShop_)("clickPanel", clickPanel_)("manaText", manaText_);
}

void ManaMono::Wake() {
    if (clickPanel_)
        Follow(clickPanel_->OnClick, [this] { OnClickPanel(); });
    if (btnOpenShop_)
        Follow(btnOpenShop_->OnClick, [this] { OnClickOpenShop(); });
    manaBar_ = engine::Ref<UISliderBase>(
        GetObject().GetComponentInChildren<UISliderBase>(engine::Include::Inactive));
    // Remembered once at waking, since IsBorrowed and ReturnToInitialState both compare against
    // it; waking under a borrowed parent would make that one the home.
    initialParent_ = engine::Ref<engine::Object>(GetObject().Parent());
}

void ManaMono::DoPlayAnimation(engine::Object& newParent) {
    GetObject().SetParent(&newParent, true);
    engine::Transform& bar = GetTransform();
    // Ends earlier tweens on the bar before adding the punch, so two nudges in a row do not both
    // drive its scale.
    engine::Tweens::Kill(bar, true);
    engine::Tweens::PunchScale(bar, glm::vec3(0.1f), 1.0f, 10, 1.0f).SetDelay(0.75f);
}

void ManaMono::ReturnToInitialState() {
    // Comes before the parent check, so the bar is switched on again even when it never left home.
    // Its Step drives the mana, which would otherwise stand still.
    SetEnabled(true);
    if (initialParent_ && GetObject().Parent() != initialParent_.Get())
        GetObject().SetParent(initialParent_.Get(), true);
}

bool ManaMono::IsBorrowed() const { return initialParent_ && GetObject().Parent() != initialParent_.Get(); }

void ManaMono::Step() {
    Mana& mana = Host().Playthrough().GetMana();
    // Updated before the value is read, so text and bar show this step's mana.
    mana.Update();
    // With 50 mana of 100 and 8 still flying in, the text reads 42/100 and the bar gets 42.
    const float shown = mana.GetValue() - animatedValue_;
    if (manaText_)
        manaText_->SetText(fmt::format("{}/{}", core::SaturatingCast<int64_t>(shown),
                                       core::SaturatingCast<int64_t>(mana.GetMax())));
    if (manaBar_)
        manaBar_->SetValue(shown, mana.GetMax());
}

void ManaMono::OnClickPanel() {
    if (!UIManager::Instance() || TutorialQueries::IsTutorialActive())
        return;
    // Judged by the real value, not the shown one, so mana still in flight counts as held.
    const float value = Host().Playthrough().GetMana().GetValue();
    if (core::SaturatingCast<int64_t>(value) <= data::general::noenergy::energy_minimum)
        UIManager::Instance()->ShowWindow(UIManager::WINDOW_NOMANA);
    else if (auto* window = UIManager::Instance()->GetWindow<WindowInfoEnergy>()) {
        window->Setup(GameUtils::GetLocalString("info.mana.title"),
                      GameUtils::GetLocalString("info.mana.desc"), UIManager::GetIcon("energy"),
                      &GetTransform());
        UIManager::Instance()->ShowWindow(UIManager::WINDOW_INFO_ENERGY);
    }
}

void ManaMono::OnClickOpenShop() {
    Host().PlaySound("click");
    if (UIManager::Instance())
        UIManager::Instance()->ShowWindow(UIManager::WINDOW_SHOP);
}

void UIDiamondMono::Describe(engine::Fields& fields) { fields("btnOpenShop", btnOpenShop_)("text", text_); }

void UIDiamondMono::Wake() {
    if (btnOpenShop_)
        Follow(btnOpenShop_->OnClick, [this] { OnClickOpenShop(); });
}

// The amount is cast to an int the same way here and in AnimationEnded, so a matched pair brings
// the count back to where it was.
void UIDiamondMono::AnimationStarted(double amount) { animateCount_ += core::SaturatingCast<int>(amount); }

void UIDiamondMono::AnimationEnded(double amount) { animateCount_ -= core::SaturatingCast<int>(amount); }

void UIDiamondMono::Step() {
    if (!text_)
        return;
    const double balance = Host().Playthrough().GetCurrency("diamond");
    // Up to six digits the counter shows every diamond; beyond, the number and its magnitude.
    if (balance < kWholeDiamondsShown) {
        const int64_t whole = core::SaturatingCast<int64_t>(balance);
        text_->SetText(fmt::format("{}", whole - animateCount_));
        return;
    }
    // The full balance picks the format, and the flying diamonds come off afterwards: holding
    // 1,000,000 with 5 in flight formats 999,995 here instead of printing it whole.
    const double shown = balance - animateCount_;
    // One length feeds both calls, so the digits and the magnitude name agree.
    const int length = GameUtils::GetNumberLength(shown);
    text_->SetText(GameUtils::ConvertNumberToFormat(shown, length) + " " +
                   GameUtils::ConvertNumberToName(length, true));
}

void UIDiamondMono::OnClickOpenShop() {
    Host().PlaySound("click");
    if (UIManager::Instance())
        UIManager::Instance()->ShowWindow(UIManager::WINDOW_SHOP);
}

} // namespace ui
