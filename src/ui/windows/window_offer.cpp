/*
 * Sells the instant deals for diamonds and drives the button that leads to them. On opening,
 * WindowOffer takes the current offers from DailyOffer and hands them to its OfferMono panels with
 * a callback; a buy click returns through that callback, where the price is taken, the reward
 * granted and the next delay started. InstantOfferController follows the DailyOffer state to show
 * or hide the HUD button, and starts the standard delay once an offer is ready for it and the
 * window is not active. The starter-pack window shares only the dialog base and the window manager
 * with them.
 */
#include "ui/windows/window_offer.h"

#include "core/log.h"
#include "core/number_format.h"
#include "engine/scene/object.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "state/adventure.h"
#include "state/daily_offer.h"
#include "state/statistics.h"
#include "state/stats.h"
#include "tables/data_tables.h"
#include "tables/local_tables.h"
#include "tables/number_text.h"
#include "ui/tutorial/tutorial_queries.h"
#include "ui/ui_host.h"
#include "ui/widgets/pressed_look.h"
#include "ui/widgets/view_parts.h"
#include "ui/windows/window_manager.h"

#include <fmt/format.h>

namespace ui {
namespace {

constexpr const char* kAffordableColour = "#000000";
constexpr const char* kUnaffordableColour = "#E0BEFF";

} // namespace

void OfferMono::Describe(engine::Fields& fields) {
    fields("priceLabel", priceLabel_)("icon", icon_)("txtDescription", txtDescription_)("btnBuy", btnBuy_);
}

void OfferMono::OnEnable() {
    // Connections left from an earlier enable are dropped first, so one click cannot run the
    // handler twice.
    bound_.Clear();
    if (btnBuy_)
        btnBuy_->OnClick.Connect(bound_, [this] { OnButtonClick(); });
}

void OfferMono::Setup(const data::offer& offer, OnOfferMonoBuyClicked clickCallback) {
    // Only the address is kept, so the deal must stay alive until Clear or the next Setup.
    offer_ = &offer;
    callback_ = std::move(clickCallback);
    SetShown(&GetObject(), true);
    SetText(priceLabel_, fmt::format("{}", offer.cost));
    const local::offer* text = local::offer::get(offer.id, true);
    descrInit_ = text ? text->title : "";
    Adventure& adventure = Host().Playthrough();
    if (offer.script == "booster") {
        ReplaceAll(descrInit_, "{x}", core::FormatGeneral(offer.amount));
        // {sec} receives the duration divided by 60 and {seconds} the duration itself: 120 gives 2
        // and 120.
        ReplaceAll(descrInit_, "{sec}", fmt::format("{}", offer.duration / 60));
        ReplaceAll(descrInit_, "{seconds}", fmt::format("{}", offer.duration));
        const data::booster* booster = data::booster::get(offer.script_value, true);
        SetSprite(icon_, UIManager::GetIcon(booster ? booster->icon : ""));
    } else if (offer.script == "cash") {
        SetSprite(icon_, UIManager::GetIconCurrencyByAlign(adventure.GetCurrentLocation()));
        // The text quotes the income of the whole duration at the present rate: 50 per second over
        // 3600 seconds gives 180000.
        const double value = adventure.GetStats().Get("ProfitPerSec") * offer.duration;
        const int length = GameUtils::GetNumberLength(value);
        std::string amount = fmt::format("{} {}", GameUtils::ConvertNumberToFormat(value, length),
                                         GameUtils::ConvertNumberToName(length, true));
        // Below a million there is no magnitude name, and no blank is left for it.
        while (!amount.empty() && amount.back() == ' ')
            amount.pop_back();
        ReplaceAll(descrInit_, "{value}", amount);
    } else {
        SetShown(&GetObject(), false);
        core::Log::Error("Not implemented reward type for offer: {}", offer.script);
    }
    // A description without {color} stays as set here, because SetTextColor returns early for it.
    SetText(txtDescription_, descrInit_);
    SetTextColor(CanBuy());
}

void OfferMono::Clear() {
    // With no deal CanBuy answers false and OnButtonClick does nothing, so a late click cannot
    // reach the old callback.
    offer_ = nullptr;
    callback_ = nullptr;
    SetShown(&GetObject(), false);
}

bool OfferMono::CanBuy() const {
    return offer_ && Host().Playthrough().CanRemoveCurrency(offer_->cost, "diamond");
}

void OfferMono::SetTextColor(bool canbuy) {
    if (descrInit_.find("{color}") == std::string::npos || !txtDescription_)
        return;
    // The colour goes into a copy; descrInit_ keeps its {color} mark, so the text can be
    // recoloured whenever affordability changes.
    std::string text = descrInit_;
    ReplaceAll(text, "{color}", canbuy ? kAffordableColour : kUnaffordableColour);
    txtDescription_->SetText(text);
}

engine::Object* OfferMono::GetIconTransform() const { return icon_ ? &icon_->GetObject() : nullptr; }

void OfferMono::Step() {
    const bool canbuy = CanBuy();
    // The button's interactable flag doubles as the last known answer, so the label is rewritten
    // only when affordability flips. Setup colours the text itself because no flip may follow it.
    if (btnBuy_ && btnBuy_->IsInteractable() != canbuy) {
        btnBuy_->SetInteractable(canbuy);
        SetTextColor(canbuy);
    }
}

void OfferMono::OnButtonClick() {
    if (offer_ && callback_)
        callback_(*this);
}

void WindowOffer::Describe(engine::Fields& fields) {
    DialogWindow::Describe(fields);
    fields("offerPanels", offerPanels_)("btnRenewOffers", btnRenewOffers_);
}

void WindowOffer::OnEnable() {
    DialogWindow::OnEnable();
    offerUsed_ = false;
    UpdateOffers();
    if (btnRenewOffers_) {
        // The first opening removes this object for good; the reset reference makes later openings
        // skip the block.
        btnRenewOffers_->Destroy();
        btnRenewOffers_.Reset();
    }
}

void WindowOffer::UpdateOffers() {
    const auto& offers = Host().Playthrough().GetOffer().GetCurrentOffers();
    // Counted afresh on each update; OnClickClose chooses the next delay by it.
    canBuySomething_ = false;
    // Exactly the current deals show: a panel without one is hidden, so nothing stale can be bought.
    for (std::size_t i = 0; i < offerPanels_.size(); ++i) {
        if (!offerPanels_[i])
            continue;
        if (i >= offers.size() || !offers[i]) {
            offerPanels_[i]->Clear();
            continue;
        }
        offerPanels_[i]->Setup(*offers[i], [this](OfferMono& panel) { OnOfferMonoBuyClicked(panel); });
        if (offerPanels_[i]->CanBuy())
            canBuySomething_ = true;
    }
    // Surplus deals are only logged: with three deals and two panels, the first two have been set
    // up by now.
    if (offers.size() > offerPanels_.size()) {
        core::Log::Error("Not enought panels for offers!");
        return;
    }
    if (offers.size() != 2)
        core::Log::Error("Wrong offers count: {}", offers.size());
}

void WindowOffer::OnOfferMonoBuyClicked(OfferMono& panel) {
    if (offerUsed_ || !TakesClicks())
        return;
    // Set before any payment, so a second click on either panel returns above until OnEnable
    // resets it.
    offerUsed_ = true;
    const data::offer* offer = panel.GetOffer();
    Adventure& adventure = Host().Playthrough();
    // Affordability is checked again at the click, since the button shows only what the last Step
    // found.
    if (!offer || !adventure.CanRemoveCurrency(offer->cost, "diamond")) {
        core::Log::Error("Trying to buy offer with no enouhgt currency: {}", offer ? offer->id : "");
        return;
    }
    Host().PlaySound("click");
    adventure.RemoveCurrency(offer->cost, "diamond");
    // A cash deal pays into the location being played, so its own script_value is not used here.
    const std::string value = offer->script == "cash" ? adventure.GetCurrentLocation() : offer->script_value;
    const auto reward =
        adventure.ProcessReward(offer->id, offer->script, value, offer->amount, offer->duration);
    if (engine::Object* icon = panel.GetIconTransform())
        Host().FlyReward(*icon, reward, 4);
    // A purchase has its own delay. CloseSelf is called below instead of OnClickClose, which would
    // add the delay meant for leaving without buying.
    adventure.GetOffer().BuyDelay();
    adventure.Save();
    // The event is sent after closing, so the id is copied beforehand.
    const std::string id = offer->id;
    CloseSelf();
    Statistics::EVENT("instant_offer_buy_", id, false);
    Statistics::EVENT_ACC(Statistics::ACC_INSTANT_OFFER_BUY, 1, true);
}

void WindowOffer::OnClickClose() {
    Host().PlaySound("window_action");
    CloseSelf();
    DailyOffer& offer = Host().Playthrough().GetOffer();
    // This is the answer of the last UpdateOffers; diamonds gained while the window was open do
    // not change it.
    if (canBuySomething_)
        offer.StandardDelay();
    else
        offer.AddExtra();
    Statistics::EVENT("adsplace_inter_io_close", false);
}

void UIOfferWindowButton::Describe(engine::Fields& fields) {
    fields("locations", locations_)("icons", icons_)("iconsPressed", iconsPressed_);
}

void UIOfferWindowButton::Wake() {
    image_ = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    if (auto* button = GetComponent<engine::Button>())
        Follow(button->OnClick, [this] { OnClickButton(); });
}

void UIOfferWindowButton::OnEnable() {
    const std::string location = HasHost() ? Host().Playthrough().GetCurrentLocation() : "neutral";
    // The shorter of the two lists sets the limit, and the loop runs on after a match, so the last
    // entry for a location wins.
    for (std::size_t i = 0; i < locations_.size() && i < icons_.size(); ++i) {
        if (locations_[i] != location)
            continue;
        auto* look = GetComponent<PressedLook>();
        if (look && i < iconsPressed_.size())
            look->SetSprites(icons_[i], iconsPressed_[i]);
        else
            SetSprite(image_, icons_[i]);
    }
}

void UIOfferWindowButton::OnClickButton() {
    Host().PlaySound("click");
    if (UIManager* manager = UIManager::Instance())
        manager->ShowWindow(UIManager::WINDOW_OFFER);
}

void InstantOfferController::Wake() {
    Follow(DailyOffer::OnInstantOfferUpdatedEvent,
           [this](DailyOffer::State state) { OnInstantOfferStateChanged(static_cast<int>(state)); });
    // The event reports changes only, so the state already reached before this object woke is
    // applied by hand.
    OnInstantOfferStateChanged(static_cast<int>(Host().Playthrough().GetOffer().GetState()));
}

bool InstantOfferController::IsWindowOpen() const {
    UIManager* manager = UIManager::Instance();
    engine::Object* window = manager ? manager->GetWindow(UIManager::WINDOW_OFFER) : nullptr;
    return window && window->IsActive();
}

void InstantOfferController::OnInstantOfferStateChanged(int state) {
    using State = DailyOffer::State;
    switch (static_cast<State>(state)) {
    case State::OnDelay:
        SetShown(offerButton_, false);
        break;
    case State::Available:
        // During a tutorial the button is not shown; the offer falls through and goes to its
        // standard delay unless the window is open.
        if (!TutorialQueries::IsTutorialActive()) {
            SetShown(offerButton_, true);
            Host().PlaySound("expoint");
            break;
        }
        [[fallthrough]];
    case State::ReadyForDelay:
        // An open window keeps its deals; Step starts the delay after it closes.
        if (!IsWindowOpen())
            Host().Playthrough().GetOffer().StandardDelay();
        break;
    case State::WaitingInitialization:
        break;
    }
}

void InstantOfferController::Step() {
    DailyOffer& offer = Host().Playthrough().GetOffer();
    // Polled because the state event may have come while the window was open, when the handler
    // above leaves the offer alone.
    if (offer.GetState() == DailyOffer::State::ReadyForDelay && !IsWindowOpen())
        offer.StandardDelay();
}

void WindowStarterPack::Describe(engine::Fields& fields) {
    DialogWindow::Describe(fields);
    fields("btnClaim", btnClaim_);
}

void WindowStarterPack::Wake() {
    // Emptied first, so a repeated Wake would not list an element twice.
    elements_.clear();
    for (auto* element : GetObject().GetComponentsInChildren<UIStarterPackElement>())
        elements_.emplace_back(element);
}

void WindowStarterPack::OnEnable() {
    DialogWindow::OnEnable();
    Bind(btnClaim_.Get(), [this] { OnClickClaim(); });
    UpdateElements();
}

void WindowStarterPack::UpdateElements() {
    for (auto& element : elements_)
        if (element)
            element->Setup();
}

void WindowStarterPack::OnClickClaim() {
    Host().PlaySound("window_action");
    // The claim grants nothing here: it only asks the manager to close the window, and without a
    // manager the window stays open.
    if (UIManager* manager = UIManager::Instance())
        manager->CloseWindow(UIManager::WINDOW_STARTER_PACK);
}

} // namespace ui
