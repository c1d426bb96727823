#pragma once

#include "ui/windows/dialog_window.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {
class Transform;
} // namespace engine

namespace city {
class BusinessMono;
} // namespace city

namespace ui {

/// A small pop-up that explains what was pressed and sits next to it.
class WindowInfo : public DialogWindow {
public:
    void Describe(engine::Fields& fields) override;
    /// Puts the window's pivot on the pressed element, or back on the default without one.
    void SetPivot(const engine::Transform* pivot);
    glm::vec2 DefaultPivot() const { return _pivot; }
    /// The least room kept between a pop-up and the screen's edges.
    static constexpr float kScreenMargin = 20.0f;

protected:
    void Wake() override;
    void Start() override;
    void OnEnable() override;
    glm::vec2 KeptOnScreen(glm::vec2 pivot, const engine::RectTransform& panel) const;

    engine::Ref<engine::Button> btnOk_;
    glm::vec2 _pivot{0.0f};
    bool pivotFromPlace_ = false;
};

/// Title, text and icon: the rating, a business not yet open, the boss.
class WindowInfoSimple : public WindowInfo {
public:
    void Describe(engine::Fields& fields) override;
    void Setup(const std::string& title, const std::string& description, const std::string& sprite,
               const engine::Transform* pivot);

protected:
    engine::Ref<engine::Label> txtTitle_, txtDescription_;
    engine::Ref<engine::Image> imgIcon_;
};

/// The same for a business whose managers are still being found.
class WindowInfoBusinessLocked final : public WindowInfoSimple {
protected:
    void Wake() override;
};

/// The selected business: its name, profit a second, share of the location's profit, level and the
/// location's income.
class WindowInfoBusiness final : public WindowInfo {
public:
    void Describe(engine::Fields& fields) override;
    void Setup(city::BusinessMono& shop, const engine::Transform* pivot);

protected:
    void Wake() override;

private:
    engine::Ref<engine::Label> txtTitle_, txtProfit_, txtProfitPercent_, txtLevel_, txtIncomeDescr_,
        txtIncomeAmount_;
    engine::Ref<engine::Image> imgIconBusiness_, imgIconCurrency_;
};

/// Opens the information pop-ups for the HUD's information buttons as the click bus reports them.
class InfoButtonManager final : public engine::Component {
public:
    void OnButtonClicked(engine::Transform* pivot, const std::string& name);

private:
    void Wake() override;
    void ShowSimple(const std::string& title, const std::string& text, const std::string& icon,
                    engine::Transform* pivot);
};

} // namespace ui
