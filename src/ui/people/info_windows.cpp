/*
 * Opens the small information pop-ups and places them beside the button that was pressed.
 * InfoButtonManager hears button clicks, picks a window by the button's name, fills it through
 * Setup and only then has UIManager show it. Setup ends in SetPivot, which turns the pressed
 * element's place on the screen into the panel's pivot and holds that back so the panel stays
 * inside the canvas. Subclasses that want the panel's laid-out place as their default pivot set
 * pivotFromPlace_ before the base Wake runs.
 */
#include "ui/people/info_windows.h"

#include <algorithm>

#include "city/boss/boss_controller.h"
#include "city/boss/boss_human.h"
#include "city/business_mono.h"
#include "city/main_controller.h"
#include "core/log.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/widgets/canvas.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/location.h"
#include "state/tutorial.h"
#include "tables/data_tables.h"
#include "tables/local_tables.h"
#include "tables/number_text.h"
#include "ui/ui_host.h"
#include "ui/widgets/button_click_notify.h"
#include "ui/windows/window_manager.h"

namespace ui {

namespace {
constexpr const char* kInfoTask = "tutor_8.03";

void SetLabel(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get())
        l->SetText(text);
}

// Only the first occurrence is replaced; a text without the key is left unchanged.
void Replace(std::string& text, const std::string& key, const std::string& value) {
    if (auto at = text.find(key); at != std::string::npos)
        text.replace(at, key.size(), value);
}

/// Where an element stands on screen, as fractions of the screen.
std::optional<glm::vec2> ScreenFraction(const engine::Object& element) {
    const auto* canvas = element.GetComponentInParent<engine::Canvas>();
    const glm::vec2 screen = canvas ? glm::vec2(canvas->ScreenSize()) : glm::vec2(0.0f);
    // The size check also guards the division below. An element centred at (960, 270) on a 1920 by
    // 1080 screen gives (0.5, 0.25).
    if (!canvas || screen.x <= 0 || screen.y <= 0)
        return std::nullopt;
    return canvas->ScreenRect(element).Centre() / screen;
}
} // namespace

void WindowInfo::Describe(engine::Fields& fields) {
    DialogWindow::Describe(fields);
    fields("btnOk", btnOk_);
}

void WindowInfo::Wake() {
    // Read once here, before any SetPivot call moves the pivot. Without the flag, a panel or a
    // canvas, _pivot keeps its initial zero.
    if (pivotFromPlace_)
        if (engine::Object* panel = GetObject().Find("Panel"))
            if (auto at = ScreenFraction(*panel))
                _pivot = *at;
}

void WindowInfo::Start() {
    if (engine::Button* ok = btnOk_.Get())
        if (auto* label = ok->GetObject().GetComponentInChildren<engine::Label>(engine::Include::Inactive))
            label->SetText(GameUtils::GetLocalString("ok"));
}

void WindowInfo::OnEnable() {
    DialogWindow::OnEnable();
    Bind(btnOk_.Get(), [this] { OnClickClose(); });
}

// Using the element's screen fraction as pivot makes the panel open towards the middle: for an
// element at 0.1 across, a tenth of the panel lies left of the pivot point and the rest to its
// right. An element without a usable canvas is treated like no element and gets the default.
void WindowInfo::SetPivot(const engine::Transform* pivot) {
    engine::Object* panel = GetObject().Find("Panel");
    auto* rect = panel ? panel->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect)
        return;
    std::optional<glm::vec2> at = pivot ? ScreenFraction(pivot->GetObject()) : std::nullopt;
    rect->SetPivot(KeptOnScreen(at.value_or(_pivot), *rect));
}

// A pop-up hung from an element near an edge would reach past the screen; the pivot is held back so that
// the whole panel stays in sight.
glm::vec2 WindowInfo::KeptOnScreen(glm::vec2 pivot, const engine::RectTransform& panel) const {
    const auto* canvas = GetObject().GetComponentInParent<engine::Canvas>();
    if (!canvas)
        return pivot;
    // Room is measured from the middle of the canvas to an edge, less the margin, so the
    // calculation relies on the panel's pivot point sitting at the canvas centre.
    const glm::vec2 room = canvas->CanvasRect().Size() * 0.5f - kScreenMargin;
    const glm::vec2 size = panel.Size();
    for (int axis = 0; axis < 2; ++axis) {
        // An axis without a size keeps its pivot; dividing by it below would be meaningless.
        if (size[axis] <= 0.0f)
            continue;
        // The largest share of the panel that fits on one side of the pivot. On a canvas 1000
        // wide, room is 480; a panel of 600 gives 0.8, so the pivot is held between 0.2 and 0.8
        // and a wish for 0.05 becomes 0.2.
        const float most = room[axis] / size[axis];
        // Below 0.5 the panel is wider than the room on both sides together, and std::clamp would
        // get a lower bound above its upper one, which is undefined. Centring spreads the excess
        // evenly.
        pivot[axis] = most < 0.5f ? 0.5f : std::clamp(pivot[axis], 1.0f - most, most);
    }
    return pivot;
}

void WindowInfoSimple::Describe(engine::Fields& fields) {
    WindowInfo::Describe(fields);
    fields("txtTitle", txtTitle_)("txtDescription", txtDescription_)("imgIcon", imgIcon_);
}

void WindowInfoSimple::Setup(const std::string& title, const std::string& description,
                             const std::string& sprite, const engine::Transform* pivot) {
    SetLabel(txtTitle_, title);
    SetLabel(txtDescription_, description);
    if (engine::Image* icon = imgIcon_.Get())
        icon->SetSprite(sprite);
    SetPivot(pivot);
}

void WindowInfoBusinessLocked::Wake() {
    // Has to come before the base Wake, which reads the flag.
    pivotFromPlace_ = true;
    WindowInfoSimple::Wake();
}

void WindowInfoBusiness::Describe(engine::Fields& fields) {
    WindowInfo::Describe(fields);
    fields("txtTitle", txtTitle_)("txtProfit", txtProfit_)("txtProfitPercent", txtProfitPercent_)("txtLevel",
                                                                                                  txtLevel_);
    fields("txtIncomeDescr", txtIncomeDescr_)("txtIncomeAmount", txtIncomeAmount_)("imgIconBusiness",
                                                                                   imgIconBusiness_);
    fields("imgIconCurrency", imgIconCurrency_);
}

void WindowInfoBusiness::Wake() {
    pivotFromPlace_ = true;
    WindowInfo::Wake();
}

// The window opens even with gaps in the data: a missing text row is logged and the id serves as
// title, and a shop without a business shows profit and level 0.
void WindowInfoBusiness::Setup(city::BusinessMono& shop, const engine::Transform* pivot) {
    Adventure& game = Host().Playthrough();
    Business* business = shop.Get();
    const std::string& id = shop.Id();
    const local::business* row = local::business::get(id, false);
    if (!row)
        core::Log::Error("INFO BUSINESS DIALOG: Business not found! {}", id);
    SetLabel(txtTitle_, row ? row->title : id);
    std::string profit = GameUtils::GetLocalString("info.business.profit");
    Replace(profit, "{value}", GameUtils::GetFormattedNumber(business ? business->Calculate(1000) : 0.0));
    SetLabel(txtProfit_, profit);
    // The share is 0 while the location earns nothing, never a division by zero.
    std::string share = GameUtils::GetLocalString("info.business.percentprofit");
    Replace(share, "{value}", std::to_string(game.GetBusinessProfitInPecent(id)));
    SetLabel(txtProfitPercent_, share);
    SetLabel(txtLevel_, std::to_string(business ? business->GetLevel() : 0));
    SetLabel(txtIncomeDescr_, "Income:");
    // This is the income of the whole playthrough, not of the selected business.
    SetLabel(txtIncomeAmount_, GameUtils::GetFormattedNumber(game.GetProfitPerSecond()));
    if (engine::Image* icon = imgIconCurrency_.Get())
        icon->SetSprite(UIManager::GetIconCurrency());
    if (engine::Image* icon = imgIconBusiness_.Get())
        icon->SetSprite(UIManager::GetIconBusiness(id));
    // Placed last, once texts and icons are in, and before the caller shows the window.
    SetPivot(pivot);
}

void InfoButtonManager::Wake() {
    Follow(ButtonClickNotify::OnButtonClickedEvent,
           [this](engine::Transform* pivot, const std::string& name) { OnButtonClicked(pivot, name); });
}

// Takes an icon name and resolves it to a sprite, whereas Setup expects the sprite itself. Without
// a manager or the window nothing happens.
void InfoButtonManager::ShowSimple(const std::string& title, const std::string& text, const std::string& icon,
                                   engine::Transform* pivot) {
    UIManager* manager = UIManager::Instance();
    // Found by name: the locked-business window is of the same kind.
    engine::Object* object = manager ? manager->GetWindow("WindowInfoSimple") : nullptr;
    auto* window = object ? object->GetComponent<WindowInfoSimple>() : nullptr;
    if (!window)
        return;
    window->Setup(title, text, UIManager::GetIcon(icon), pivot);
    manager->ShowWindow("WindowInfoSimple");
}

// Every reported click arrives here, so names that match no branch are simply ignored. Until the
// tutorial task in kInfoTask is completed, the information buttons do nothing either.
void InfoButtonManager::OnButtonClicked(engine::Transform* pivot, const std::string& name) {
    core::Log::Info("Click Button: {}", name);
    if (name.empty() || !Host().Playthrough().GetTutorial().IsTaskCompleted(kInfoTask))
        return;
    if (name == "info_trophy") {
        ShowSimple(GameUtils::GetLocalString("info.rating.title"),
                   GameUtils::GetLocalString("info.rating.desc"), "Rating", pivot);
    } else if (name == "info_total_income") {
        city::MainController* main = city::MainController::Instance();
        // The pop-up describes whichever business is currently selected, so without a selection
        // there is nothing to show.
        city::BusinessMono* shop = main ? main->GetCurrentBusines() : nullptr;
        if (!shop || !shop->Get())
            return;
        if (shop->Get()->IsActivated()) {
            UIManager* manager = UIManager::Instance();
            if (auto* window = manager ? manager->GetWindow<WindowInfoBusiness>() : nullptr) {
                window->Setup(*shop, pivot);
                manager->ShowWindow("WindowInfoBusiness");
            }
            // Returns even if the window was not found, so an activated business never falls
            // through to the locked message.
            return;
        }
        const local::business* row = local::business::get(shop->Id(), false);
        ShowSimple(row ? row->title : shop->Id(), GameUtils::GetLocalString("info.business.locked"), "lock1",
                   pivot);
    } else if (name == "info_boss_viewer") {
        city::BossController* controller = city::BossController::Instance();
        city::BossHuman* boss = controller ? controller->BossCurrent() : nullptr;
        if (!boss || !boss->BossData())
            return;
        const local::gameevent* row = local::gameevent::get(boss->BossData()->GetId(), false);
        // Title and text both come from this row, so without it no pop-up opens. A missing design
        // row below only costs the icon name.
        if (!row)
            return;
        const data::boss* design = data::boss::get(boss->BossData()->GetId(), false);
        ShowSimple(row->title, row->desc, design ? design->icon : std::string(), pivot);
    }
}

} // namespace ui
