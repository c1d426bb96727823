#pragma once

#include "ui/windows/dialog_window.h"

#include <functional>

namespace ui {

/// The settings window: music and sound volumes with their mute buttons, kept in the stored preferences.
class WindowSettings final : public DialogWindow {
public:
    static inline const std::string kMusicKey = "marrowby_music";
    static inline const std::string kSoundKey = "marrowby_sound";

    void Describe(engine::Fields& fields) override;

    void SetMusicVolume(float value);
    void SetSoundVolume(float value);
    void ToggleMusic();
    void ToggleSound();

protected:
    void Start() override;
    void OnEnable() override;

private:
    engine::Ref<engine::Button> btnCloseBack_;
    engine::Ref<engine::Label> txtVersion_;
    engine::Ref<engine::Button> btnMusic_;
    engine::Ref<engine::Button> btnSound_;
    engine::Ref<engine::Slider> sliderMusic_;
    engine::Ref<engine::Slider> sliderSound_;
    engine::Ref<engine::Image> imgMusic_;
    engine::Ref<engine::Image> imgSound_;
    engine::Ref<engine::Button> btnRateUs_;
    float disabledMusicVolume_ = 0;
    float disabledSoundVolume_ = 0;
};

/// The yes-or-no question before the game ends.
class WindowExit final : public DialogWindow {
public:
    void Describe(engine::Fields& fields) override;

    /// The handler of the two answers, bound when the window opens.
    void Setup(std::function<void(bool)> answer);

protected:
    void Start() override;
    void OnEnable() override;

private:
    engine::Ref<engine::Button> btnYes_;
    engine::Ref<engine::Button> btnNo_;
    engine::Ref<engine::Label> txtTitle_;
    engine::Ref<engine::Label> txtMessage_;
    std::function<void(bool)> answer_;
};

/// Asks for a rating in the store, or for a later time; opened from the settings when the build names a
/// store page.
class WindowRateUs final : public DialogWindow {
public:
    void Describe(engine::Fields& fields) override;

    void OnRateClick();
    void OnLateRateClick();

protected:
    void OnEnable() override;

private:
    engine::Ref<engine::Button> rateButton_;
    engine::Ref<engine::Button> lateButton_;
};

/// The HUD button that opens the settings window.
class UIButtonSettings final : public engine::Component {
protected:
    void Wake() override;
};

} // namespace ui
