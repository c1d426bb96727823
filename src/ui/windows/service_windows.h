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

/// An older settings panel of the same kind, set up once when it starts, that tints its mute buttons instead
/// of swapping their icons and plays no sound. No button of the game opens it.
class GameSettingsWindow final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void SetMusicVolume(float value);
    void SetSoundVolume(float value);
    void TurnMusic();
    void TurnSound();

protected:
    void Start() override;

private:
    engine::Ref<engine::Label> versionLabel_;
    engine::Ref<engine::Image> musicButton_;
    engine::Ref<engine::Image> soundButton_;
    engine::Ref<engine::Slider> sliderMusic_;
    engine::Ref<engine::Slider> sliderSound_;
    engine::Colour activeColor_{1, 1, 1, 1};
    engine::Colour disabledColor_{0.55f, 0.55f, 0.55f, 1};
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
