/*
 * Lays out a column of optional buttons and runs the diamond button, which sets the weight of one
 * such element. A changed weight or a finished tutorial step asks the controller for a relayout;
 * requests within a frame merge into one pass, which sorts the elements and animates only if the
 * order or someone's visibility has to change. Hidden means a scale of 0 and not an inactive
 * object. The show-all button reveals the taught elements of weight 0 for a while, until its timer
 * or a relayout takes them away again.
 */
#include "ui/hud/side_column.h"

#include "engine/motion/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/widgets/groups.h"
#include "engine/widgets/rect_transform.h"
#include "state/adventure.h"
#include "state/bonus.h"
#include "state/statistics.h"
#include "state/tutorial.h"
#include "tables/constants.h"
#include "tables/data_settings.h"
#include "tables/local_tables.h"
#include "ui/people/info_windows.h"
#include "ui/tutorial/tutorial_queries.h"
#include "ui/ui_host.h"
#include "ui/widgets/view_parts.h"
#include "ui/windows/window_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace ui {
namespace {

constexpr float kPulseScale = 1.5f;
constexpr float kPulseTime = 0.5f;
// How far down an element must have to travel, in units of its anchored position, before the move
// gets a pulse as well.
constexpr float kMoveDownPulse = 50.0f;

void ScaleTo(engine::Transform& t, float scale) { t.SetLocalScale(glm::vec3(scale)); }

} // namespace

void GroupWeightElement::Describe(engine::Fields& fields) {
    fields("weight", weight_)("content", content_)("canvasGroup", canvasGroup_)("taughtBy", taughtBy_);
}

void GroupWeightElement::Start() {
    if (taughtBy_.empty() || !HasHost())
        return;
    // Finishing the step changes what GetWeight returns while weight_ stays the same, so SetWeight
    // would not notice and the relayout has to be requested here.
    Follow(Host().Playthrough().OnTutorialTaskCompletedEvent, [this](const std::string& id) {
        if (id == taughtBy_ && controller_)
            controller_->TryUpdateGroundView();
    });
}

int GroupWeightElement::GetWeight() const { return IsTaught() ? weight_ : 0; }

// The hiding tween shrinks the element's own transform. SetActive first puts the content at 0, and
// only then can the element's own scale return to 1 without anything showing.
void GroupWeightElement::EndHiding() {
    hiding_ = false;
    SetActive(false);
    // Hiding shrinks the content; when the content is the element itself, its scale must stay at 0.
    if (content_ && content_.Get() != &GetObject())
        ScaleTo(GetTransform(), 1.0f);
}

bool GroupWeightElement::IsTaught() const {
    return taughtBy_.empty() || !HasHost() || Host().Playthrough().GetTutorial().IsTaskCompleted(taughtBy_);
}

// Compares the stored weight and not GetWeight. An untaught element set from 0 to 300 keeps the
// 300 and still reports 0, then takes its place once the step is done. Before the controller has
// adopted the element, the value is only stored.
void GroupWeightElement::SetWeight(int value) {
    if (value == weight_)
        return;
    weight_ = value;
    if (controller_)
        controller_->TryUpdateGroundView();
}

void GroupWeightElement::SetActive(bool value) {
    engine::Transform& content = content_ ? content_->GetTransform() : GetTransform();
    ScaleTo(content, value ? 1.0f : 0.0f);
    // Must be set before the controller is called, since its check for hidden elements reads it.
    active_ = value;
    if (controller_)
        controller_->UpdateShowAllButton();
}

engine::CanvasGroup* GroupWeightElement::GetCanvasGroup() const {
    return canvasGroup_ ? canvasGroup_.Get() : GetComponent<engine::CanvasGroup>();
}

engine::RectTransform* GroupWeightElement::GetRectTransform() const {
    return GetComponent<engine::RectTransform>();
}

void GroupWeightElement::SetController(GroupWeightController* controller) {
    controller_ = engine::Ref<GroupWeightController>(controller);
}

float GroupWeightElement::Height() const {
    const engine::RectTransform* rect = GetRectTransform();
    return rect ? rect->Size().y : 0.0f;
}

void GroupWeightController::Describe(engine::Fields& fields) {
    fields("paddingTop", paddingTop_)("space", space_)("content", content_)("showAllButton", showAllButton_);
}

// Adopts only the children that are active at this moment; one switched on later has to come in
// through AddElement.
void GroupWeightController::Start() {
    engine::Object& content = content_ ? *content_ : GetObject();
    for (std::size_t i = 0; i < content.ChildCount(); ++i)
        if (content.Child(i).IsActive())
            if (auto* element = content.Child(i).GetComponent<GroupWeightElement>())
                AddElement(*element);
    cloneElements_.resize(elements_.size());
    started_ = true;
    // Requests made before started_ was set were dropped, and this direct pass makes up for them.
    // Elements begin with active_ true, so those of weight 0 shrink out now.
    UpdateGroupView();
}

void GroupWeightController::OnEnable() {
    // Dropping the old connection first keeps a repeated enable from handling one click twice.
    showAll_.Clear();
    if (showAllButton_)
        showAllButton_->OnClick.Connect(showAll_, [this] { OnShowAllClick(); });
}

void GroupWeightController::AddElement(GroupWeightElement& element) {
    elements_.emplace_back(&element);
    element.SetController(this);
}

// Restarting the wait merges requests: five weights changed in one frame lead to one
// UpdateGroupView at its end.
void GroupWeightController::TryUpdateGroundView() {
    if (!started_ || !IsActiveAndEnabled())
        return;
    Stop(waitBeforeUpdate_);
    waitBeforeUpdate_ = Run(WaitBeforeUpdate());
}

engine::Routine GroupWeightController::WaitBeforeUpdate() {
    co_await engine::EndOfFrame();
    UpdateGroupView();
}

// The button is offered only if a taught element is hidden and the hidden ones are not already on
// show. Untaught elements do not count, because a click would not reveal them.
void GroupWeightController::UpdateShowAllButton() {
    const bool anyHidden = std::any_of(elements_.begin(), elements_.end(),
                                       [](const auto& e) { return e && !e->GetActive() && e->IsTaught(); });
    SetShown(showAllButton_, anyHidden && !isActiveShowAllButton_);
}

// Weights 300, 0, 100 become 0, 100, 300, so hidden elements gather at the front, along with empty
// references. The sort is stable: equal weights keep their order, and ties cause no needless
// rebuild.
void GroupWeightController::SortElements() {
    std::stable_sort(elements_.begin(), elements_.end(), [](const auto& a, const auto& b) {
        return (a ? a->GetWeight() : 0) < (b ? b->GetWeight() : 0);
    });
}

// Not a pure query: it leaves elements_ sorted, and UpdateGroupView and GetPositionElement rely on
// that order. The copy holds the order from before the sort for comparison.
bool GroupWeightController::DontNeedRebuild() {
    cloneElements_ = elements_;
    SortElements();
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        if (elements_[i].Get() != cloneElements_[i].Get())
            return false;
        const GroupWeightElement* e = cloneElements_[i].Get();
        if (!e)
            continue;
        // True when visibility and weight disagree. Weight 300 while inactive gives false == false
        // and needs showing; weight 0 while active gives true == true and needs hiding.
        if ((e->GetWeight() == 0) == e->GetActive())
            return false;
        // An element on its way out that is wanted again must come back.
        if (e->GetWeight() != 0 && e->IsHiding())
            return false;
    }
    return true;
}

void GroupWeightController::UpdateGroupView() {
    UpdateShowAllButton();
    if (DontNeedRebuild())
        return;
    // Has to come before the loop. It turns half-hidden elements into hidden ones, so GetActive
    // below is settled and an element wanted again gets its full entrance.
    DoKillAnimations();
    int slot = 0;
    for (auto& ref : elements_) {
        if (!ref)
            continue;
        GroupWeightElement& e = *ref;
        // An element of weight 0 takes no slot, so the next visible one moves up into its place.
        if (e.GetWeight() == 0) {
            if (e.GetActive())
                DoHideAnimate(e);
            continue;
        }
        // The distance from the top down to the element's centre; anchored positions run negative
        // downwards, hence -y as the target below. An element at -30 bound for y = 120 gives 120 -
        // 30 = 90, above 50, so it pulses. Moving to y = 75 gives 45 and it only glides, as does
        // every move upwards.
        const float y = GetPositionElement(slot, e.Height());
        engine::RectTransform* rect = e.GetRectTransform();
        if (!e.GetActive())
            DoShowAnimate(e);
        else if (rect && y + rect->AnchoredPosition().y > kMoveDownPulse)
            DoMoveDownAnimate(e);
        if (rect) {
            const glm::vec2 end(rect->AnchoredPosition().x, -y);
            engine::Tweens::To(
                *rect, [rect] { return rect->AnchoredPosition(); },
                [rect](glm::vec2 p) { rect->SetAnchoredPosition(p); }, end, kMoveTime)
                .SetEase(engine::Ease::OutCubic);
        }
        ++slot;
    }
    UpdateShowAllButton();
}

void GroupWeightController::DoKillAnimations() {
    for (auto& e : elements_) {
        if (!e)
            continue;
        engine::Tweens::Kill(e->GetTransform());
        // A shrink that is cut short still ends hidden; a pulse or fade cut short ends at full size and
        // full sight, so no button stays swollen or faint.
        if (e->IsHiding())
            e->EndHiding();
        else if (e->GetActive())
            ScaleTo(e->GetTransform(), 1.0f);
        if (auto* group = e->GetCanvasGroup()) {
            engine::Tweens::Kill(*group);
            if (e->GetActive())
                group->SetAlpha(1.0f);
        }
        if (auto* rect = e->GetRectTransform())
            engine::Tweens::Kill(*rect);
    }
    // A relayout ends the show-all display early. The timer must stop with it, or it would later
    // hide elements in a layout it does not belong to.
    if (isActiveShowAllButton_) {
        Stop(showAllTimer_);
        isActiveShowAllButton_ = false;
    }
}

// Adds up the visible elements ahead of the slot. With padding 10, space 5 and heights of 40, slot
// 0 is centred at 10 + 20 = 30 and slot 1 at 10 + 45 + 20 = 75.
float GroupWeightController::GetPositionElement(int indexInGroup, float sizeElement) const {
    float y = paddingTop_;
    int counted = 0;
    for (const auto& e : elements_) {
        if (counted >= indexInGroup)
            break;
        if (e && e->GetWeight() != 0) {
            y += e->Height() + space_;
            ++counted;
        }
    }
    return y + sizeElement / 2;
}

// Unlike GetPositionElement, this counts elements of weight 0 too. With padding 10, space 5 and
// all heights 40, index 3 gives 10 + 135 + 20 = 165.
float GroupWeightController::GetPositionElementForShow(int indexInGroup, float sizeElement) const {
    float y = paddingTop_;
    for (int i = 0; i < indexInGroup && i < static_cast<int>(elements_.size()); ++i)
        if (elements_[i])
            y += elements_[i]->Height() + space_;
    return y + sizeElement / 2;
}

// Swells to 1.5 and settles back in two steps of 0.5 s, while the fade takes 1 s, so both finish
// together. The second step goes through a Ref because the element may be gone by then.
void GroupWeightController::DoShowAnimate(GroupWeightElement& e) {
    e.SetActive(true);
    engine::Transform& t = e.GetTransform();
    engine::Ref<GroupWeightElement> ref(&e);
    engine::Tweens::Scale(t, kPulseScale, kPulseTime).SetEase(engine::Ease::OutCubic).OnComplete([ref] {
        if (ref)
            engine::Tweens::Scale(ref->GetTransform(), 1.0f, kPulseTime).SetEase(engine::Ease::OutCubic);
    });
    if (auto* group = e.GetCanvasGroup()) {
        group->SetAlpha(0);
        engine::Tweens::To(
            *group, [group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f, 1.0f)
            .SetEase(engine::Ease::OutCubic);
    }
}

// The same pulse without the fade, since the element is already in view.
void GroupWeightController::DoMoveDownAnimate(GroupWeightElement& e) {
    engine::Ref<GroupWeightElement> ref(&e);
    engine::Tweens::Scale(e.GetTransform(), kPulseScale, kPulseTime)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([ref] {
            if (ref)
                engine::Tweens::Scale(ref->GetTransform(), 1.0f, kPulseTime);
        });
}

void GroupWeightController::DoHideAnimate(GroupWeightElement& e) {
    ScaleTo(e.GetTransform(), 1.0f);
    // The element counts as active until the shrink ends. This flag lets DoKillAnimations finish
    // the hiding if the tween is cut short.
    e.SetHiding(true);
    engine::Ref<GroupWeightElement> ref(&e);
    engine::Tweens::Scale(e.GetTransform(), 0.0f, 1.0f).SetEase(engine::Ease::OutCubic).OnComplete([ref] {
        if (ref)
            ref->EndHiding();
    });
}

void GroupWeightController::OnShowAllClick() {
    if (isActiveShowAllButton_)
        return;
    SortElements();
    const int count = static_cast<int>(elements_.size());
    // Walks from the back so that hidden elements land below the visible ones. With five elements,
    // two of them hidden at 0 and 1, element 1 gets index 3 and element 0 gets index 4.
    for (int i = count - 1; i >= 0; --i)
        if (elements_[i] && elements_[i]->GetWeight() == 0 && elements_[i]->IsTaught())
            DoShowAllAnimation(*elements_[i], count - 1 - i);
    // Set before the button is updated, which hides it for as long as the display lasts.
    isActiveShowAllButton_ = true;
    UpdateShowAllButton();
    showAllTimer_ = Run(ShowAllTimer());
}

// The element goes straight to its place and grows there. Its scale is zeroed after SetActive,
// which may have just set the same transform to 1. Its weight stays 0, so the next relayout sees a
// mismatch and hides it.
void GroupWeightController::DoShowAllAnimation(GroupWeightElement& e, int index) {
    e.SetActive(true);
    if (auto* rect = e.GetRectTransform())
        rect->SetAnchoredPosition(
            {rect->AnchoredPosition().x, -GetPositionElementForShow(index, e.Height())});
    ScaleTo(e.GetTransform(), 0.0f);
    engine::Tweens::Scale(e.GetTransform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBounce);
}

engine::Routine GroupWeightController::ShowAllTimer() {
    co_await engine::RealSeconds(DURATION_SHOW_ALL);
    HideElements();
    isActiveShowAllButton_ = false;
    // The elements remain active during their 0.5 s shrink, so the button returns only when
    // EndHiding calls this check again through SetActive.
    UpdateShowAllButton();
}

void GroupWeightController::HideElements() {
    for (auto& ref : elements_) {
        // Elements given a weight in the meantime are left standing.
        if (!ref || ref->GetWeight() != 0 || !ref->IsTaught())
            continue;
        engine::Ref<GroupWeightElement> e = ref;
        engine::Tweens::Scale(e->GetTransform(), 0.0f, 0.5f).SetEase(engine::Ease::OutBounce).OnComplete([e] {
            if (e)
                e->EndHiding();
        });
    }
}

void UIButtonDiamondBonus::Describe(engine::Fields& fields) {
    fields("groupOnline", groupOnline_)("groupOffline", groupOffline_)("targetDiamond", targetDiamond_);
    fields("txtReward", txtReward_)("gw", gw_);
}

void UIButtonDiamondBonus::Start() {
    // Kept in a field so the label and the payout use the same amount.
    diamondReward_ = data::general::ad::bonus;
    SetText(txtReward_, fmt::format("GET +{}", diamondReward_));
    // The search includes inactive objects, as the button may sit in a group that is switched off.
    adsButton_ = engine::Ref<engine::Button>(
        GetObject().GetComponentInChildren<engine::Button>(engine::Include::Inactive));
    if (adsButton_)
        Follow(adsButton_->OnClick, [this] { OnADSButtonClick(); });
    Host().Playthrough().GetBonus().Init();
    EnableButton(false);
}

void UIButtonDiamondBonus::Step() {
    const bool ready = Host().HasRewarded();
    EnableButton(ready);
    // Runs every step, which is cheap because SetWeight returns at once on an equal value. During
    // a tutorial the weight stays as it was, while the two groups still follow the video.
    if (!TutorialQueries::IsTutorialActive() && gw_)
        gw_->SetWeight(ready ? kWeight : 0);
}

void UIButtonDiamondBonus::EnableButton(bool enable) {
    // Counts only the change from offline to online. The check must precede SetShown, which would
    // make the online group active and hide the change.
    if (enable && groupOnline_ && !groupOnline_->IsActive())
        Statistics::EVENT(Statistics::ADS_BUTTON_ACTIVATED, false);
    SetShown(groupOnline_, enable);
    SetShown(groupOffline_, !enable);
}

void UIButtonDiamondBonus::OnADSButtonClick() {
    if (Host().HasRewarded()) {
        // The video may end after this button is destroyed, so the callback checks a Ref before it
        // pays out.
        engine::Ref<UIButtonDiamondBonus> self(this);
        Host().ShowRewarded([self] {
            if (self)
                self->GetAdReward();
        });
        Statistics::EVENT(Statistics::ADS_DIAMOND_WATCHED, false);
        return;
    }
    // With no video ready, a click opens an explanation instead. If the manager, the window or its
    // component is absent, nothing is shown or counted.
    UIManager* manager = UIManager::Instance();
    engine::Object* object = manager ? manager->GetWindow(UIManager::WINDOW_INFO_SIMPLE) : nullptr;
    auto* window = object ? object->GetComponent<WindowInfoSimple>() : nullptr;
    if (!window)
        return;
    window->Setup(GameUtils::GetLocalString("no_ads_title"), GameUtils::GetLocalString("no_ads_desc"),
                  UIManager::GetIcon(Constants::SPRITE_NO_ADS), &GetTransform());
    manager->ShowWindow(UIManager::WINDOW_INFO_SIMPLE);
    Statistics::EVENT(Statistics::ADS_ADNEEDED, false);
}

void UIButtonDiamondBonus::GetAdReward() {
    Adventure& adventure = Host().Playthrough();
    adventure.Collect("ad", "", 1);
    adventure.AddCurrency(diamondReward_, "diamond");
    // Without a target of its own, the flight uses this button's object.
    Host().FlyDiamonds(targetDiamond_ ? *targetDiamond_ : GetObject(), diamondReward_, 2);
    // Shows the offline group until the next Step finds another video ready.
    EnableButton(false);
}

} // namespace ui
