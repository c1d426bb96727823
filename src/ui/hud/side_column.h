#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"

#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace ui {

class GroupWeightController;

/// An optional button of the HUD's side column; its weight orders it from the top, and 0 hides it.
class GroupWeightElement final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// The one call the owners make, also every frame: an unchanged weight costs nothing. A weight set
    /// before the column starts is kept and shown when it does.
    void SetWeight(int value);
    void SetActive(bool value);

    /// 0 until the tutorial has taught the button (`taughtBy`, a step id; empty for a button that needs
    /// no lesson).
    int GetWeight() const;
    bool GetActive() const { return active_; }
    engine::CanvasGroup* GetCanvasGroup() const;
    engine::RectTransform* GetRectTransform() const;
    void SetController(GroupWeightController* controller);
    float Height() const;
    /// Shrinking out of the column.
    bool IsHiding() const { return hiding_; }
    void SetHiding(bool hiding) { hiding_ = hiding; }

    /// Whether the tutorial has taught the button; one it has not stays out of the column, also when
    /// the hidden ones are shown.
    bool IsTaught() const;
    /// Ends a shrink out of the column: the element stays hidden at its own scale.
    void EndHiding();

protected:
    void Start() override;

private:
    int weight_ = 0;
    std::string taughtBy_;
    engine::Ref<engine::Object> content_;
    engine::Ref<engine::CanvasGroup> canvasGroup_;
    engine::Ref<GroupWeightController> controller_;
    bool active_ = true;
    bool hiding_ = false;
};

/// The HUD's side column: stacks the buttons of non-zero weight from the top in ascending weight, hides
/// the rest, animates every change, and can show the hidden ones for a while.
class GroupWeightController final : public engine::Component {
public:
    static constexpr float DURATION_SHOW_ALL = 10.0f;
    static constexpr float kMoveTime = 1.0f;

    void Describe(engine::Fields& fields) override;

    void AddElement(GroupWeightElement& element);
    /// Asks for one relayout at the end of this frame.
    void TryUpdateGroundView();
    void UpdateGroupView();
    void UpdateShowAllButton();
    bool DontNeedRebuild();
    void OnShowAllClick();
    float GetPositionElement(int indexInGroup, float sizeElement) const;
    float GetPositionElementForShow(int indexInGroup, float sizeElement) const;
    bool IsShowingAll() const { return isActiveShowAllButton_; }
    const std::vector<engine::Ref<GroupWeightElement>>& Elements() const { return elements_; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { showAll_.Clear(); }

private:
    void DoKillAnimations();
    void DoShowAnimate(GroupWeightElement& element);
    void DoMoveDownAnimate(GroupWeightElement& element);
    void DoHideAnimate(GroupWeightElement& element);
    void DoShowAllAnimation(GroupWeightElement& element, int index);
    void HideElements();
    void SortElements();
    engine::Routine WaitBeforeUpdate();
    engine::Routine ShowAllTimer();

    float paddingTop_ = 0;
    float space_ = 0;
    engine::Ref<engine::Object> content_;
    engine::Ref<engine::Button> showAllButton_;
    std::vector<engine::Ref<GroupWeightElement>> elements_;
    std::vector<engine::Ref<GroupWeightElement>> cloneElements_;
    bool isActiveShowAllButton_ = false;
    bool started_ = false;
    engine::RoutineHandle showAllTimer_;
    engine::RoutineHandle waitBeforeUpdate_;
    core::Subscriptions showAll_;
};

/// The side column's diamond button: a few diamonds for watching a video, while one is ready.
class UIButtonDiamondBonus final : public engine::Component {
public:
    static constexpr int kWeight = 300;

    void Describe(engine::Fields& fields) override;

    void EnableButton(bool enable);
    void OnADSButtonClick();
    /// The video earned its reward.
    void GetAdReward();
    void OnBonusReady() { EnableButton(true); }
    void CloseADSButton() { EnableButton(false); }

protected:
    void Start() override;
    void Step() override;

private:
    engine::Ref<engine::Object> groupOnline_;
    engine::Ref<engine::Object> groupOffline_;
    engine::Ref<engine::Object> targetDiamond_;
    engine::Ref<engine::Label> txtReward_;
    engine::Ref<GroupWeightElement> gw_;
    engine::Ref<engine::Button> adsButton_;
    int diamondReward_ = 0;
};

} // namespace ui
