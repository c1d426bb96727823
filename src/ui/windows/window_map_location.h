#pragma once

#include "core/signal.h"
#include "engine/widgets/pointer_events.h"
#include "tables/data_tables.h"
#include "ui/windows/dialog_window.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Graphic;
class ScrollView;
} // namespace engine

namespace ui {

class UISliderBase;

/// One card of the location map: the location's picture, its name and, while it is locked, its price.
class UIButtonLocation final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Setup(const data::location& row);
    /// Every drawn part of the card takes the alpha, over the alpha it was drawn with.
    void SetTransparency(float alpha);
    const data::location* Data() const { return data_; }

private:
    void CollectRenderers();

    engine::Ref<engine::Object> imgIcon_;
    engine::Ref<engine::Object> darkIcon_;
    engine::Ref<engine::Object> unlockLabel_;
    engine::Ref<engine::Label> locationTitle_;
    engine::Ref<engine::Object> pricePanel_;
    engine::Ref<engine::Label> txtPrice_;
    engine::Ref<engine::Image> imgPriceCurrency_;
    engine::Ref<engine::Object> hereBadge_;
    const data::location* data_ = nullptr;

    struct Drawn {
        engine::Ref<engine::Graphic> graphic;
        float alpha = 1;
    };
    std::vector<Drawn> rndrs_;
    bool collected_ = false;
};

/// The vertical carousel of location cards: the card nearest the middle is the selected one; when the
/// finger lets go the content glides to it, and cards shrink and fade with their distance from the middle.
class UICarouselLocation final : public engine::Component, public engine::DragHandler {
public:
    void Describe(engine::Fields& fields) override;

    core::Signal<UIButtonLocation&> OnChangeLocationMapAction;

    UIButtonLocation* LocationMap();
    int SelectedIndex() const { return selectedPanID_; }
    const std::vector<glm::vec2>& SnapPositions() const { return pansPos_; }
    const std::vector<engine::Ref<UIButtonLocation>>& Cards() const { return instPans_; }

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent&) override {}
    void OnEndDrag(const engine::PointerEvent& event) override;

protected:
    void Wake() override { CollectCards(); }
    void Start() override;
    void Step() override;

private:
    void CollectCards();
    void PlaceCard(std::size_t index);
    void SetInertia(bool on);

    int panOffset_ = 900;
    engine::Ref<engine::RectTransform> contentRect_;
    std::vector<engine::Ref<UIButtonLocation>> instPans_;
    engine::Ref<engine::ScrollView> scrollRect_;
    std::vector<glm::vec2> pansPos_;
    std::vector<glm::vec2> pansScale_;
    int panCount_ = 0;
    float snapSpeed_ = 20;
    float scaleSpeed_ = 20;
    glm::vec2 contentVector_{0};
    int selectedPanID_ = 0;
    bool isScrolling_ = false;
    bool collected_ = false;
};

/// The location map: the balances of every currency, the cards of the three locations, and the button
/// that buys the middle card's location or travels there, fetching the further locations' bundle first.
class WindowMapLocation final : public DialogWindow {
public:
    void Describe(engine::Fields& fields) override;

    void OnClickStart();
    void OnClickClose() override;
    void OnChangeLocationMap(UIButtonLocation& card);

    /// The location a travel is under way to, while its bundle is being fetched.
    const std::optional<std::string>& PendingTravel() const { return pendingTravel_; }

protected:
    void Wake() override;
    void OnEnable() override;

private:
    void UpdateCurrency();
    void UpdateLocations();
    void OnAllAssetsFetched();
    void OnAssetsFetchFailed(const std::string& message);
    void SetTravelButtonsInteractable(bool on);
    UIButtonLocation* CardOf(const std::string& location) const;

    engine::Ref<engine::Button> btnPlay_;
    engine::Ref<engine::Button> btnUnlock_;
    engine::Ref<UIButtonLocation> mapLoadMegaMall_;
    engine::Ref<UIButtonLocation> mapLoadFantasy_;
    engine::Ref<UIButtonLocation> mapLoadApocalypse_;
    engine::Ref<engine::Object> coinsPanelHolder_;
    engine::Ref<engine::Object> capsPanelHolder_;
    engine::Ref<UISliderBase> energySlider_;
    engine::Ref<engine::Label> txtCurrencyMoney_;
    engine::Ref<engine::Label> txtCurrencyCoin_;
    engine::Ref<engine::Label> txtCurrencyCap_;
    engine::Ref<engine::Label> txtCurrencyDiamonds_;
    engine::Ref<engine::Label> txtEnergy_;
    engine::Ref<engine::Object> txtError_;
    engine::Ref<UICarouselLocation> carousel_;
    core::Subscriptions carouselFollow_;
    core::Subscriptions loaderEvents_;
    std::optional<std::string> pendingTravel_;
};

/// The HUD's map button: opens the location map.
class UIButtonOpenMaps final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("_btn", btn_); }
    void OnClickButton();

protected:
    void Wake() override;

private:
    engine::Ref<engine::Button> btn_;
};

} // namespace ui
