#pragma once

#include "city/scene_load.h"
#include "core/signal.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Business;
namespace city {
class CameraBrainEvents;
class SwipeController;
} // namespace city
namespace engine {
class Animator;
}

namespace ui {

/// The bubbles over a navigation button: a business to open, a quest done, a new quest, money left.
class BusinessNavigationAnimation final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void ShowBusinessAvailable() { Show(exclameBusAvalible_); }
    void ShowQuestCompleted() { Show(questionBus_); }
    void ShowNewQuest() { Show(shotExclameBus_); }
    void ShowLeft() { Show(moneyleftBus_); }
    void Hide();
    bool IsShowing() const;

protected:
    void Start() override { Reset(); }

private:
    void Reset();
    void Show(engine::Ref<engine::Object>& bubble);

    engine::Ref<engine::Object> exclameBusAvalible_;
    engine::Ref<engine::Object> questionBus_;
    engine::Ref<engine::Object> shotExclameBus_;
    engine::Ref<engine::Object> moneyleftBus_;
    float duration_ = 0.4f;
    engine::Ref<engine::Object> current_;
};

/// One button of the navigation bar: a business's icon and level, larger while it is the selected one.
class UIButtonNavigatorBusiness final : public engine::Component {
public:
    static constexpr float kMaxNormalSize = 144;
    static constexpr float kSelectedScale = 1.5f;

    core::Signal<UIButtonNavigatorBusiness&, bool> OnToggleActivate;

    void Describe(engine::Fields& fields) override;

    void Setup(const std::string& busId);
    void Lock();
    void Unlock();
    void OnClickButton();
    void EnableButton();
    void DisableButton();
    void OnBusinessOpened(Business& business);
    void SetNormalPrefferedSize(float size);
    void ToggleScale(bool active);
    void ShowBusinessAvailableNotification();

    const std::string& BusinessId() const { return businessId_; }
    bool IsUnlocked() const { return isUnlocked_; }
    bool IsSelected() const { return active_; }
    float NormalSize() const { return sizeElementNormal_; }
    float SelectedSize() const { return sizeElementSelected_; }
    BusinessNavigationAnimation* Bubbles() const { return navAnimation_.Get(); }

protected:
    void Wake() override;
    void Step() override;

private:
    void Select(bool selected);
    void OpenLockedInfo();

    engine::Ref<engine::Object> groupUnlock_;
    engine::Ref<engine::Object> groupLock_;
    engine::Ref<engine::Image> imgBusiness_;
    engine::Ref<engine::Label> txtPercent_;
    engine::Ref<engine::Label> txtPercentSelected_;
    engine::Ref<engine::Object> imgBGTextSelected_;
    engine::Ref<BusinessNavigationAnimation> navAnimation_;
    engine::Ref<engine::Button> btnBusiness_;
    std::string businessId_;
    bool isUnlocked_ = false;
    bool active_ = false;
    std::shared_ptr<Business> business_;
    float sizeElementNormal_ = kMaxNormalSize;
    float sizeElementSelected_ = kMaxNormalSize * kSelectedScale;
    core::Subscriptions opened_;
};

/// The navigation bar: a button per business of the location, the selected one larger, and a bubble on
/// the next business the player can afford.
class UIScrollViewNavigator final : public engine::Component, public city::SceneLoadListener {
public:
    static constexpr int64_t notificationDelay = 3000;
    static constexpr int64_t notificationDelayAfterShow = 120000;
    static constexpr const char* kShowStep = "tutor_8.03";

    void Describe(engine::Fields& fields) override;

    void OnLoadScene(const std::string& scene) override;
    void OnBeforeUnloadScene() override;
    void OnUnloadScene() override;
    void OnBusinessOpened(Business& business);
    void OnButtonToggle(UIButtonNavigatorBusiness& button, bool active);
    void OnCameraReachTarget();
    UIButtonNavigatorBusiness* GetNavigationButtonFor(const Business& business) const;
    const std::vector<engine::Ref<UIButtonNavigatorBusiness>>& Buttons() const { return navigationButtons_; }

protected:
    void Start() override;
    void Step() override;

private:
    engine::Routine BuildWhenReady();
    void Build();
    void CheckNotification();
    void OnCameraLoaded(city::CameraBrainEvents* brain);

    engine::Prefab buttonTemplate_;
    engine::Ref<engine::Object> navContent_;
    std::vector<engine::Ref<UIButtonNavigatorBusiness>> navigationButtons_;
    engine::Ref<engine::Object> firstChild_;
    int64_t notificationDelayLeft_ = 0;
    engine::RoutineHandle build_;
    core::Subscriptions brain_;
    core::Subscriptions toggles_;
};

/// The two arrows that step to the next or previous business, a tap's way of swiping.
class UISwipeButtonsPanel final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("btnLeft", btnLeft_)("btnRight", btnRight_); }

protected:
    void Wake() override;
    void Start() override { ShowArrows(false); }
    /// The arrows also stay away while a lesson holds the player where they are, so that a lesson asking
    /// for one thing never shows two ways to go; the one that steps back also while a swipe lesson leads
    /// on, since it would do nothing then.
    void Step() override;

private:
    void ShowArrows(bool shown);
    void OnCameraLoaded(city::CameraBrainEvents* brain);

    engine::Ref<engine::Button> btnLeft_;
    engine::Ref<engine::Button> btnRight_;
    core::Subscriptions brain_;
    bool shown_ = false;
};

/// The banner that celebrates a business opened outside the tutorial.
class OpenBusinessView final : public engine::Component {
public:
    static constexpr float _openTime = 0.7f;
    static constexpr float _changeSizeTime = 1.0f;
    static constexpr float _showTime = 1.0f;
    static constexpr float _trumpetTime = 0.5f;

    void Describe(engine::Fields& fields) override;
    void Play();

protected:
    void Start() override;

private:
    engine::Ref<engine::Object> view_;
    engine::Ref<engine::Object> trumpet_;
    engine::Ref<engine::Label> label_;
    glm::vec2 startViewSize_{200, 100};
    glm::vec2 finalViewSize_{0, 0};
    std::vector<engine::Ref<engine::Image>> images_;
};

/// The pop-up with a newly opened business's big icon and name; the tutorial's message waits while it
/// plays.
class UIBusinessOpenAnimation final : public engine::Component {
public:
    static constexpr float kShowTime = 2.2f;

    void Describe(engine::Fields& fields) override;

    void OnEndAnimationClose();
    bool IsPlaying() const { return isPlaying_; }

protected:
    void Wake() override;
    void OnEnable() override { isPlaying_ = false; }
    void OnDisable() override { isPlaying_ = false; }
    void Step() override;

private:
    void Show(Business& business);

    engine::Ref<engine::Image> iconBusiness_;
    engine::Ref<engine::Label> txtBusiness_;
    engine::Ref<engine::Object> content_;
    bool isPlaying_ = false;
};

} // namespace ui
