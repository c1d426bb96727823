#pragma once

#include <string>

class Business;

namespace city {

/// The interface's buy panel as the main controller fills it: the selected business's icon, progress,
/// buy button and multiplier.
class BuyPanelView {
public:
    virtual ~BuyPanelView() = default;
    virtual void SetBuyButton(bool interactable) = 0;
    virtual void SetMultiplier(int multiplier, double price, int count) = 0;
    /// Shows or hides the buy and multiplier buttons.
    virtual void SetButtonHolder(bool shown) = 0;
    /// Names the buy button's object, so that tutorial steps recognise it.
    virtual void SetNameButton(const std::string& name) = 0;
    virtual void AnimateBusinessIcon() = 0;
    virtual void UpdateButtons(Business& business) = 0;
    virtual void SetBusinessIcon(const std::string& businessId) = 0;
    virtual void SetCurrencyIcon(const std::string& currency) = 0;
    virtual void SetProgress(int level, int reached, int needed, float fraction) = 0;
};

/// The panel over a business that has no level yet: what opening it costs.
class LockPanelView {
public:
    virtual ~LockPanelView() = default;
    virtual void SetActivateCost(double price) = 0;
};

} // namespace city
