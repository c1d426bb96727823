/*
 * Runs the location map: a vertical carousel of cards, and a window whose buttons buy the selected
 * card's location or travel there. On every step the carousel looks for the card whose snap
 * position is closest to the scrolled content, and raises a signal that makes the window choose
 * its button. A press pays for a locked location, saves, then asks the assets loader for content;
 * the scene is loaded only once the loader reports success. From the press to that report
 * pendingTravel_ holds the destination and blocks further presses. Cards must go through Setup
 * before the window can act on them, since a card without a row is ignored.
 */
#include "ui/windows/window_map_location.h"

#include "city/city_host.h"
#include "core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "services/bundles/assets_loader.h"
#include "state/adventure.h"
#include "state/mana.h"
#include "state/statistics.h"
#include "tables/local_tables.h"
#include "tables/number_text.h"
#include "tables/scene_names.h"
#include "ui/ui_host.h"
#include "ui/widgets/progress_bars.h"
#include "ui/windows/window_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {
namespace {

/// Below this speed a released carousel stops coasting and glides to the selected card.
constexpr float kSnapVelocity = 400;
// Setup gives this to a card that is locked but payable; an unlocked one gets full alpha.
constexpr float kLockedAffordableAlpha = 0.25f;
// Floor of the distance factor. Step uses that factor for scale and alpha alike, so the farthest
// cards stay at half size and half opacity.
constexpr float kSmallestCardScale = 0.5f;

// Cubic ease curve: 0 gives 0, 0.25 gives about 0.16, 0.5 gives 0.5 and 1 gives 1. The clamp keeps
// a long frame from overshooting the target.
float Smooth(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return 3 * u * u - 2 * u * u * u;
}

// Covers part of the remaining gap per call, so repeated calls slow down near the target. At a
// speed of 20 and a frame of 0.02 s, u is 0.4 and about 35% of the gap is closed; from 0.05 s
// upwards the value lands on the target at once.
float Ease(float value, float target, float u) {
    const float s = Smooth(u);
    return target * s + value * (1 - s);
}

// Only asks whether the balance covers the row's cost; the payment itself is made in OnClickStart.
bool CanPay(const data::location& row) {
    const CostCurrency price = GameUtils::GetCost(row.cost);
    return Host().Playthrough().CanRemoveCurrency(price.value, price.id);
}

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (button)
        button->GetObject().SetActive(shown);
}

void ShowNumber(const engine::Ref<engine::Label>& label, double value) {
    if (label)
        label->SetText(GameUtils::GetFormattedNumber(value));
}

} // namespace

void UIButtonLocation::Describe(engine::Fields& fields) {
    fields("imgIcon", imgIcon_)("darkIcon", darkIcon_)("unlockLabel", unlockLabel_)("locationTitle",
                                                                                    locationTitle_);
    fields("pricePanel", pricePanel_)("txtPrice", txtPrice_)("imgPriceCurrency", imgPriceCurrency_);
    fields("hereBadge", hereBadge_);
}

// Keeps a pointer to the row, not a copy, so the row must outlive the card; UpdateLocations passes
// entries of the location table itself. It can run again at any time to refresh the card, as it
// does after a purchase.
void UIButtonLocation::Setup(const data::location& row) {
    data_ = &row;
    Adventure& adventure = Host().Playthrough();
    if (locationTitle_)
        if (const auto* text = local::location::get(row.id))
            locationTitle_->SetText(text->title);
    const bool unlocked = adventure.IsLocationUnlocked(row.id);
    // True only for a locked location, so this and unlocked are never both set. The card is dark
    // when neither holds.
    const bool affordable = !unlocked && CanPay(row);
    SetShown(darkIcon_, !unlocked && !affordable);
    SetShown(unlockLabel_, !unlocked && !affordable);
    SetShown(imgIcon_, unlocked || affordable);
    if (unlocked || affordable)
        SetTransparency(unlocked ? 1.0f : kLockedAffordableAlpha);

    // The price shows on every locked card, payable or not. Its text and icon are filled in even
    // while the panel is hidden.
    SetShown(pricePanel_, !unlocked);
    const CostCurrency price = GameUtils::GetCost(row.cost);
    if (txtPrice_)
        txtPrice_->SetText(GameUtils::GetFormattedNumber(price.value));
    if (imgPriceCurrency_)
        imgPriceCurrency_->SetSprite(UIManager::GetIconCurrency(price.id));
    SetShown(hereBadge_, adventure.GetCurrentLocation() == row.id);
}

// Must run once per card, before the first fade: a second pass would list each part twice and take
// faded alphas for the drawn ones. Inactive parts are included because Setup may show them later.
void UIButtonLocation::CollectRenderers() {
    collected_ = true;
    for (engine::Graphic* graphic :
         GetObject().GetComponentsInChildren<engine::Graphic>(engine::Include::Inactive))
        rndrs_.push_back({engine::Ref<engine::Graphic>(graphic), graphic->GetColour().a});
}

void UIButtonLocation::SetTransparency(float alpha) {
    if (!collected_)
        CollectRenderers();
    for (const Drawn& drawn : rndrs_)
        if (engine::Graphic* graphic = drawn.graphic.Get()) {
            engine::Colour colour = graphic->GetColour();
            // Scales the recorded alpha rather than the current one, so calls on every frame don't
            // compound. A part drawn at 0.8 and given 0.5 ends at 0.4 however often this runs.
            colour.a = drawn.alpha * alpha;
            graphic->SetColour(colour);
        }
}

void UICarouselLocation::Describe(engine::Fields& fields) {
    fields("panOffset", panOffset_)("contentRect", contentRect_)("_snapSpeed", snapSpeed_)("_scaleSpeed",
                                                                                           scaleSpeed_);
}

// The order in which the children are found becomes the card index that selection, positions and
// scales share. Clearing first keeps a second run from listing cards twice.
void UICarouselLocation::CollectCards() {
    collected_ = true;
    instPans_.clear();
    for (UIButtonLocation* card :
         GetObject().GetComponentsInChildren<UIButtonLocation>(engine::Include::Inactive))
        instPans_.emplace_back(card);
}

// Collects the cards on demand, so the window can ask before the carousel's own Wake has run.
// Returns null when there are no cards or the selected one is gone.
UIButtonLocation* UICarouselLocation::LocationMap() {
    if (!collected_)
        CollectCards();
    if (selectedPanID_ < 0 || static_cast<std::size_t>(selectedPanID_) >= instPans_.size())
        return nullptr;
    return instPans_[static_cast<std::size_t>(selectedPanID_)].Get();
}

void UICarouselLocation::Start() {
    panCount_ = static_cast<int>(instPans_.size());
    scrollRect_ = engine::Ref<engine::ScrollView>(GetComponent<engine::ScrollView>());
    // Both lists must match the cards in length, or Step does nothing. The first card's snap
    // position stays at zero.
    pansPos_.assign(instPans_.size(), glm::vec2(0));
    pansScale_.assign(instPans_.size(), glm::vec2(1));
    // Starts at 1 because PlaceCard measures from the card before.
    for (std::size_t i = 1; i < instPans_.size(); ++i)
        PlaceCard(i);
}

// Needs an index of at least 1, and calls in rising order, since each card hangs panOffset_ below
// the one before and keeps its own x. If either card is missing, the stored snap position is left
// as it was.
void UICarouselLocation::PlaceCard(std::size_t index) {
    auto* card = instPans_[index] ? instPans_[index]->GetComponent<engine::RectTransform>() : nullptr;
    auto* previous =
        instPans_[index - 1] ? instPans_[index - 1]->GetComponent<engine::RectTransform>() : nullptr;
    if (!card || !previous)
        return;
    const glm::vec2 at{card->AnchoredPosition().x,
                       previous->AnchoredPosition().y - static_cast<float>(panOffset_)};
    card->SetAnchoredPosition(at);
    // The content has to move up by as much as the card lies below, hence the minus sign. With an
    // offset of 900 and the first card at y 0, the next two sit at -900 and -1800 and snap at 900
    // and 1800.
    pansPos_[index] = -at;
}

void UICarouselLocation::SetInertia(bool on) {
    if (auto* scroll = scrollRect_.Get())
        scroll->SetInertia(on);
}

// While the flag is set, Step leaves the content's position to the finger and doesn't glide.
void UICarouselLocation::OnBeginDrag(const engine::PointerEvent&) {
    isScrolling_ = true;
    SetInertia(false);
}

void UICarouselLocation::OnEndDrag(const engine::PointerEvent&) {
    isScrolling_ = false;
    SetInertia(true);
}

// Places the cards, picks the selected one, scales and fades each by distance, and last glides the
// content. The selection has to be settled before the glide, which aims at it.
void UICarouselLocation::Step() {
    engine::RectTransform* content = contentRect_.Get();
    // Until Start has sized the positions there is nothing to measure against, and indexing them
    // would run out of bounds.
    if (!content || pansPos_.empty() || pansPos_.size() != instPans_.size())
        return;
    const float y = content->AnchoredPosition().y;
    if (!isScrolling_ && (y >= pansPos_.front().y || y <= pansPos_.back().y))
        SetInertia(false);

    // Unscaled time keeps the carousel moving even when game time is slowed or paused.
    const float dt = static_cast<float>(Time().unscaledDelta);
    float best = std::numeric_limits<float>::max();
    for (std::size_t idx = 0; idx < instPans_.size(); ++idx) {
        if (idx >= 1)
            PlaceCard(idx);
        UIButtonLocation* card = instPans_[idx].Get();
        if (!card)
            continue;
        const float d = std::abs(y - pansPos_[idx].y);
        // The comparison is strict, so of two cards equally far away the one with the lower index
        // wins.
        if (d < best) {
            if (static_cast<int>(idx) != selectedPanID_) {
                selectedPanID_ = static_cast<int>(idx);
                OnChangeLocationMapAction.Raise(*card);
            }
            best = d;
        }
        // With an offset of 900, a card at distance 0 gets 1, at 225 it gets 0.75, and from 450 on
        // it stays at 0.5.
        const float target = std::clamp(1 - d / static_cast<float>(panOffset_), kSmallestCardScale, 1.0f);
        pansScale_[idx] = {Ease(pansScale_[idx].x, target, scaleSpeed_ * dt),
                           Ease(pansScale_[idx].y, target, scaleSpeed_ * dt)};
        card->GetObject().GetTransform().SetLocalScale({pansScale_[idx].x, pansScale_[idx].y, 1});
        // The alpha follows the distance directly, whereas the scale above is eased towards it.
        card->SetTransparency(target);
    }

    // Without a scroll view the speed counts as zero, so the glide still works.
    const float speed = scrollRect_ ? std::abs(scrollRect_->Velocity().y) : 0.0f;
    if (speed < kSnapVelocity && !isScrolling_)
        SetInertia(false);
    // A held or fast-moving content is left to the scroll view; setting its position here as well
    // would pull against it.
    if (speed > kSnapVelocity || isScrolling_)
        return;
    // The index is in range: it starts at 0, takes only indices from the loop above, and an empty
    // list has already returned.
    const float snapTo = pansPos_[static_cast<std::size_t>(selectedPanID_)].y;
    // Moves from y 700 towards a card at 900 reach about 770 in one frame when 35% of the gap is
    // closed. The x is reset to 0 each time.
    contentVector_ = {0, Ease(content->AnchoredPosition().y, snapTo, snapSpeed_ * dt)};
    content->SetAnchoredPosition(contentVector_);
}

void WindowMapLocation::Describe(engine::Fields& fields) {
    DialogWindow::Describe(fields);
    fields("btnPlay", btnPlay_)("btnUnlock", btnUnlock_);
    fields("mapLoadMegaMall", mapLoadMegaMall_)("mapLoadFantasy", mapLoadFantasy_)("mapLoadApocalypse",
                                                                                   mapLoadApocalypse_);
    fields("_coinsPanelHolder", coinsPanelHolder_)("_capsPanelHolder", capsPanelHolder_)("energySlider",
                                                                                         energySlider_);
    fields("txtCurrencyMoney", txtCurrencyMoney_)("txtCurrencyCoin", txtCurrencyCoin_)("txtCurrencyCap",
                                                                                       txtCurrencyCap_);
    fields("txtCurrencyDiamonds", txtCurrencyDiamonds_)("txtEnergy", txtEnergy_)("txtError", txtError_);
}

void WindowMapLocation::Wake() {
    carousel_ = engine::Ref<UICarouselLocation>(
        GetObject().GetComponentInChildren<UICarouselLocation>(engine::Include::Inactive));
}

void WindowMapLocation::OnEnable() {
    DialogWindow::OnEnable();
    Bind(btnPlay_.Get(), [this] { OnClickStart(); });
    Bind(btnUnlock_.Get(), [this] { OnClickStart(); });
    SetShown(txtError_, false);
    // Dropped before connecting again, because this runs on each opening and handlers would
    // otherwise pile up.
    carouselFollow_.Clear();
    if (UICarouselLocation* carousel = carousel_.Get())
        carousel->OnChangeLocationMapAction.Connect(
            carouselFollow_, [this](UIButtonLocation& card) { OnChangeLocationMap(card); });
    // UpdateLocations must come before the card is looked at below: until Setup has run a card has
    // no row, and both buttons would stay hidden.
    UpdateCurrency();
    UpdateLocations();
    // The carousel signals only when its index changes, so the card already selected has to be
    // handled here.
    if (UICarouselLocation* carousel = carousel_.Get())
        if (UIButtonLocation* card = carousel->LocationMap())
            OnChangeLocationMap(*card);
    const bool traderOpen = Host().Playthrough().IsLocationUnlocked("trader");
    SetShown(coinsPanelHolder_, traderOpen);
    SetShown(capsPanelHolder_, traderOpen);
    // If the map is reopened during a fetch, the buttons stay disabled until that fetch ends.
    if (!pendingTravel_)
        SetTravelButtonsInteractable(true);
}

void WindowMapLocation::UpdateCurrency() {
    Adventure& adventure = Host().Playthrough();
    // Balances are formatted from the double itself: a narrower type turns the largest ones into infinity.
    ShowNumber(txtCurrencyMoney_, adventure.GetCurrency("usd"));
    ShowNumber(txtCurrencyCoin_, adventure.GetCurrency("coin"));
    ShowNumber(txtCurrencyCap_, adventure.GetCurrency("cap"));
    ShowNumber(txtCurrencyDiamonds_, adventure.GetCurrency("diamond"));
    const Mana& mana = adventure.GetMana();
    if (energySlider_)
        energySlider_->SetValue(mana.GetValue(), mana.GetMax());
    // Fractions are cut off, not rounded, so 9.9 of 50 reads 9/50 and the text never promises a
    // point the player lacks.
    if (txtEnergy_)
        txtEnergy_->SetText(fmt::format("{}/{}", static_cast<int64_t>(std::trunc(mana.GetValue())),
                                        static_cast<int64_t>(std::trunc(mana.GetMax()))));
}

// The fixed link between location ids and cards. An id without a branch here gives null, and
// UpdateLocations skips its row.
UIButtonLocation* WindowMapLocation::CardOf(const std::string& location) const {
    if (location == "neutral")
        return mapLoadMegaMall_.Get();
    if (location == "trader")
        return mapLoadFantasy_.Get();
    if (location == "apocalypse")
        return mapLoadApocalypse_.Get();
    return nullptr;
}

void WindowMapLocation::UpdateLocations() {
    for (const data::location& row : data::location::items)
        if (UIButtonLocation* card = CardOf(row.id))
            card->Setup(row);
}

// Hides both buttons first, then shows at most one. Neither appears for a card without a row, the
// current location, or a locked one the player can't pay for.
void WindowMapLocation::OnChangeLocationMap(UIButtonLocation& card) {
    ShowButton(btnPlay_, false);
    ShowButton(btnUnlock_, false);
    const data::location* row = card.Data();
    if (!row)
        return;
    Adventure& adventure = Host().Playthrough();
    if (row->id == adventure.GetCurrentLocation())
        return;
    if (adventure.IsLocationUnlocked(row->id))
        ShowButton(btnPlay_, true);
    else if (CanPay(*row))
        ShowButton(btnUnlock_, true);
}

void WindowMapLocation::SetTravelButtonsInteractable(bool on) {
    if (btnPlay_)
        btnPlay_->SetInteractable(on);
    if (btnUnlock_)
        btnUnlock_->SetInteractable(on);
}

// Both buttons lead here; whether the location is locked decides if the press also buys it.
void WindowMapLocation::OnClickStart() {
    // One travel at a time: a second press while the bundle comes would buy and travel twice.
    if (pendingTravel_)
        return;
    UICarouselLocation* carousel = carousel_.Get();
    UIButtonLocation* card = carousel ? carousel->LocationMap() : nullptr;
    const data::location* row = card ? card->Data() : nullptr;
    if (!row)
        return;
    Adventure& adventure = Host().Playthrough();
    if (row->id == adventure.GetCurrentLocation()) {
        OnClickClose();
        return;
    }
    if (!adventure.IsLocationUnlocked(row->id)) {
        const CostCurrency price = GameUtils::GetCost(row->cost);
        // Checked again at the press, since the button only reflects the balance at the time it
        // was shown.
        if (!adventure.CanRemoveCurrency(price.value, price.id)) {
            core::Log::Error("Can't remove currency: value {}, id {}", price.value, price.id);
            return;
        }
        Statistics::EVENT("location_unlock_", row->id, true);
        adventure.RemoveCurrency(price.value, price.id);
        adventure.UnlockLocation(row->id);
        // Payment and unlock are saved before the fetch starts, so the purchase doesn't hang on
        // the download.
        adventure.Save();
    }
    UpdateLocations();
    UpdateCurrency();
    // The travel goes where the player chose, whichever card the carousel holds when the bundle is in.
    pendingTravel_ = row->id;
    SetTravelButtonsInteractable(false);
    services::AssetsLoader* loader = services::AssetsLoader::Current();
    if (!loader) {
        // Takes the ordinary failure path, which clears the pending travel and enables the buttons
        // again.
        OnAssetsFetchFailed("no content loader");
        return;
    }
    // Subscriptions left from an earlier try are dropped, and the new ones are made before the
    // load starts so that an immediate result is not missed.
    loaderEvents_.Clear();
    loader->OnAllAssetsLoadedEvent().Connect(loaderEvents_, [this] { OnAllAssetsFetched(); });
    loader->OnAssetLoadFailedEvent().Connect(
        loaderEvents_, [this](const std::string& message) { OnAssetsFetchFailed(message); });
    loader->LoadAndDownload(true);
}

void WindowMapLocation::OnAllAssetsFetched() {
    loaderEvents_.Clear();
    // Copied out before the reset, which destroys the stored string.
    const std::string location = pendingTravel_.value_or(std::string());
    pendingTravel_.reset();
    core::Log::Info("LOCATION LOADER: LoadSceneByAlign");
    city::CityHost& city = city::CityHost::Current();
    const std::string scene = GameUtils::LocationToScene(location);
    // Nothing is reloaded when the city already shows the destination's scene.
    if (!location.empty() && city.CurrentLocationScene() != scene)
        city.LoadLocationScene(scene);
    SetTravelButtonsInteractable(true);
    Statistics::EVENT("adsplace_inter_locationchange", false);
    // The player may have closed the map while the bundle came, and opened another window since.
    if (TakesClicks())
        OnClickClose();
}

void WindowMapLocation::OnAssetsFetchFailed(const std::string& message) {
    core::Log::Warning("AssetLoader can't download asets: {}", message);
    loaderEvents_.Clear();
    pendingTravel_.reset();
    // The loader can be null here, as OnClickStart also calls this when there is none.
    if (services::AssetsLoader* loader = services::AssetsLoader::Current())
        loader->HidePreloader();
    SetTravelButtonsInteractable(true);
    // The location just bought stays bought; its card now offers the play button for another try.
    UpdateLocations();
    if (UICarouselLocation* carousel = carousel_.Get())
        if (UIButtonLocation* card = carousel->LocationMap())
            OnChangeLocationMap(*card);
}

void WindowMapLocation::OnClickClose() {
    Host().PlaySound("window_action");
    CloseSelf();
}

void UIButtonOpenMaps::Wake() {
    // A button assigned in the layout takes precedence; otherwise the one on the same object is
    // used.
    if (!btn_)
        btn_ = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    if (btn_)
        Follow(btn_->OnClick, [this] { OnClickButton(); });
}

void UIButtonOpenMaps::OnClickButton() {
    Host().PlaySound("click");
    if (UIManager* manager = UIManager::Instance())
        manager->ShowWindow(UIManager::WINDOW_MAP_LOCATION);
}

} // namespace ui
