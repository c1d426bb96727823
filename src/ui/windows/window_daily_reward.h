#pragma once

#include "engine/scene/singleton.h"
#include "ui/windows/dialog_window.h"

#include <functional>
#include <string>
#include <vector>

class DailyBonus;

namespace ui {

class GroupWeightElement;

/// A day of the daily-reward strip: the day's number, amount and icon.
class UIDailyRewardBaseElement : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    virtual void SetInfo(int day);
    virtual void SetupIcon(const std::string& sprite);
    int Day() const { return day_; }

protected:
    engine::Ref<engine::Image> imgIcon_;
    engine::Ref<engine::Label> txtAmount_;
    engine::Ref<engine::Label> txtDay_;
    int day_ = 0;
};

/// Today's day of the strip, with the claim.
class UIDailyRewardActiveElement final : public UIDailyRewardBaseElement {
public:
    std::function<void()> OnClickClaim;

    void Describe(engine::Fields& fields) override;

    void SetInfo(int day) override;
    void SetCollected();
    void SetCanCollect();
    void SetActiveColor();
    void SetInactiveColor();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Button> btnClaim_;
    engine::Ref<engine::Image> imgCheck_;
    engine::Ref<engine::Image> imgDarkPanel_;
    engine::Ref<engine::Object> sunShine_;
    engine::Ref<engine::Image> imgBorder_;
    engine::Ref<engine::Image> imgBG_;
    engine::Ref<engine::Image> imgTextBG_;
    engine::Ref<engine::Image> imgRays_;
    /// Says that a tap takes the gift; shown only while it can.
    engine::Ref<engine::Object> claimCaption_;
    core::Subscriptions claim_;
};

/// The big day of the strip: the extra reward and the time to the next one.
class UIDailyRewardBigElement final : public UIDailyRewardBaseElement {
public:
    void Describe(engine::Fields& fields) override;

    void SetInfo(int day) override;
    void SetupIcon(const std::string& sprite) override;
    void SetTimer(const std::string& timer);
    void EnableTimer();
    void DisableTimer();

private:
    engine::Ref<engine::Object> groupTimer_;
    engine::Ref<engine::Label> txtTimer_;
    engine::Ref<engine::Label> txtDescription_;
    std::vector<engine::Ref<engine::Image>> imgIcons_;
};

/// The daily-reward window: a strip of days from today's, its claim, and the time to the next reward.
class WindowDailyReward final : public DialogWindow {
public:
    void Describe(engine::Fields& fields) override;

    void UpdateList();
    /// Grants today's reward; nothing unless one is waiting, so a second click cannot take a second day.
    void GetReward(bool skipAnim);
    void OnClickClaim() { GetReward(false); }
    void OnBonusReady() { UpdateList(); }
    void OnClickClose() override { CloseWindow(); }
    void CloseWindow();

protected:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Step() override;

private:
    engine::Ref<UIDailyRewardActiveElement> firstElement_;
    engine::Ref<UIDailyRewardBigElement> bigElement_;
    std::vector<engine::Ref<UIDailyRewardBaseElement>> rewards_;
    core::Subscriptions events_;
};

/// The HUD's daily-reward button: glows and wobbles while a reward waits, and then takes its place in the
/// side column.
class UIDailyRewardButton final : public engine::Component {
public:
    static constexpr int kWeight = 800;

    void Describe(engine::Fields& fields) override;

    void ActivateButton();
    void DeactivateButton();
    void OnClickOpenDialog();

protected:
    void Wake() override;
    void Step() override;

private:
    engine::Ref<engine::Image> imgActiveHover_;
    engine::Ref<engine::Image> imgInactive_;
    /// The calendar on the button: the number of the day whose gift comes next.
    engine::Ref<engine::Label> txtDay_;
    int shownDay_ = 0;
    engine::Ref<GroupWeightElement> gw_;
    engine::Ref<engine::Button> btnOpenDialog_;
    engine::Ref<engine::Object> rootRotate_;
};

/// Lights the daily-reward button while a reward waits and opens the window once per run, after the
/// tutorial has shown skills.
class DailyRewardController final : public engine::Singleton<DailyRewardController> {
public:
    static constexpr float kOpenDelay = 0.25f;

    void Describe(engine::Fields& fields) override { fields("btnOpenDialog", btnOpenDialog_); }

    void OnBonusReady();
    void OnGetReward();
    void TryOpenDialogOnStart();

protected:
    void Start() override;
    void Step() override { TryOpenDialogOnStart(); }

private:
    engine::Ref<UIDailyRewardButton> btnOpenDialog_;
    bool isOpenedOnStart_ = false;
    float timeFromStart_ = 0;
};

/// A day tile with its collected, claimable and plain looks and a collect flourish.
class DailyRewardMono final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void SetInfo(int dayNumber);
    void SetCollected();
    void SetCanCollect();
    void SetNotCollectable();
    void Collect(float time);

private:
    void Look(bool collected, bool hovered);

    engine::Ref<engine::Object> collected_;
    engine::Ref<engine::Image> hoverMain_;
    engine::Ref<engine::Image> hoverInfo_;
    engine::Ref<engine::Image> backInfo_;
    engine::Ref<engine::Image> backIcon_;
    engine::Ref<engine::Image> backReward_;
    engine::Colour backInfoHovered_;
    engine::Colour backInfoNormal_;
    engine::Colour backIconCollected_;
    engine::Colour backIconNormal_;
    engine::Colour backRewardHovered_;
    engine::Colour backRewardNormal_;
    engine::Ref<engine::Label> header_;
    engine::Ref<engine::Image> icon_;
    engine::Ref<engine::Label> reward_;
};

} // namespace ui
