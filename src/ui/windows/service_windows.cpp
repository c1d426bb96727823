/*
 * Runs the settings, exit and rating windows and the button that opens the settings. Both settings
 * windows follow one path: stored volumes are put on the sliders silently, then applied, and from
 * then on a slider change goes through SetMusicVolume or SetSoundVolume, which update the icon or
 * colour, the host and the preferences. The toggle buttons move the slider and leave the rest to
 * that path. The exit window passes its answer to a callback, and the rating window sets a timer
 * for the next request.
 */
#include "ui/windows/service_windows.h"

#include "engine/scene/object.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "platform/preferences.h"
#include "state/adventure.h"
#include "tables/data_settings.h"
#include "tables/local_tables.h"
#include "ui/ui_host.h"
#include "ui/widgets/view_parts.h"
#include "ui/windows/window_manager.h"

namespace ui {
namespace {

void SetCaption(engine::Button* button, const std::string& text) {
    if (!button)
        return;
    // Inactive labels are searched too, so a caption can be set while its label is hidden.
    if (auto* label = button->GetObject().GetComponentInChildren<engine::Label>(engine::Include::Inactive))
        label->SetText(text);
}

engine::Ref<engine::Image> ImageOf(engine::Button* button) {
    return engine::Ref<engine::Image>(button ? button->GetComponent<engine::Image>() : nullptr);
}

} // namespace

void WindowSettings::Describe(engine::Fields& fields) {
    DialogWindow::Describe(fields);
    fields("btnCloseBack", btnCloseBack_)("txtVersion", txtVersion_)("btnMusic", btnMusic_)("btnSound",
                                                                                            btnSound_);
    fields("sliderMusic", sliderMusic_)("sliderSound", sliderSound_)("imgMusic", imgMusic_)("imgSound",
                                                                                            imgSound_);
    fields("btnRateUs", btnRateUs_);
}

void WindowSettings::Start() {
    if (txtVersion_)
        txtVersion_->SetText(Host().VersionBuild());
}

void WindowSettings::OnEnable() {
    DialogWindow::OnEnable();
    // An image set in the scene is kept; otherwise the one on the button itself serves as the
    // icon.
    if (!imgMusic_)
        imgMusic_ = ImageOf(btnMusic_.Get());
    if (!imgSound_)
        imgSound_ = ImageOf(btnSound_.Get());
    auto& prefs = platform::Preferences::Current();
    // Without a stored key the slider keeps the value it already has. The silent setter is used
    // because the volume is applied explicitly further down.
    if (sliderMusic_ && prefs.HasKey(kMusicKey))
        sliderMusic_->SetValueWithoutNotify(prefs.GetFloat(kMusicKey));
    if (sliderSound_ && prefs.HasKey(kSoundKey))
        sliderSound_->SetValueWithoutNotify(prefs.GetFloat(kSoundKey));
    // Applied even when nothing was stored, so the icon, the host's volume and the preferences all
    // agree with the slider from the moment the window shows.
    if (sliderMusic_)
        SetMusicVolume(sliderMusic_->Value());
    if (sliderSound_)
        SetSoundVolume(sliderSound_->Value());
    Bind(btnCloseBack_.Get(), [this] { OnClickClose(); });
    Bind(btnMusic_.Get(), [this] { ToggleMusic(); });
    Bind(btnSound_.Get(), [this] { ToggleSound(); });
    // A build without a store page has nothing to rate.
    SetShown(btnRateUs_, !Host().StoreAddress().empty());
    Bind(btnRateUs_.Get(), [this] {
        Host().PlaySound("click");
        if (UIManager* manager = UIManager::Instance()) {
            // The settings are closed by name before the rating window is asked for; without a
            // manager the click gives just its sound.
            manager->CloseWindow(UIManager::WINDOW_SETTINGS);
            manager->ShowWindow(UIManager::WINDOW_RATE_US);
        }
    });
    // Connected after the sliders have their starting values. These connections go straight into
    // bound_ instead of through Bind, so they end when the window is disabled but are not held
    // back by TakesClicks.
    if (sliderMusic_)
        sliderMusic_->OnValueChanged.Connect(bound_, [this](float value) { SetMusicVolume(value); });
    if (sliderSound_)
        sliderSound_->OnValueChanged.Connect(bound_, [this](float value) { SetSoundVolume(value); });
}

void WindowSettings::SetMusicVolume(float value) {
    // The host's volume has to be read before it is overwritten below. Muting at 0.7 keeps 0.7
    // here, and the next ToggleMusic puts the slider back to 0.7.
    if (value <= 0)
        disabledMusicVolume_ = Host().MusicVolume();
    if (imgMusic_)
        imgMusic_->SetSprite(UIManager::GetIcon(value <= 0 ? "settings_music_off" : "settings_music_on"));
    Host().SetMusicVolume(value);
    auto& prefs = platform::Preferences::Current();
    // What the slider holds is stored in preference to the argument, since that is what gets put
    // back on the slider at the next opening. The flush writes each change out at once.
    prefs.SetFloat(kMusicKey, sliderMusic_ ? sliderMusic_->Value() : value);
    prefs.Flush();
}

void WindowSettings::SetSoundVolume(float value) {
    // Remembers the sound volume for ToggleSound in the same way, and so must also run before the
    // host gets the new value.
    if (value <= 0)
        disabledSoundVolume_ = Host().SoundVolume();
    if (imgSound_)
        imgSound_->SetSprite(UIManager::GetIcon(value <= 0 ? "settings_sound_off" : "settings_sound_on"));
    Host().SetSoundVolume(value);
    auto& prefs = platform::Preferences::Current();
    prefs.SetFloat(kSoundKey, sliderSound_ ? sliderSound_->Value() : value);
    prefs.Flush();
}

void WindowSettings::ToggleMusic() {
    Host().PlaySound("click");
    // This setter notifies, unlike the one used on opening, and so leads to SetMusicVolume. The
    // host's volume decides the direction: at 0 the remembered volume returns, above 0 the slider
    // goes to 0.
    if (sliderMusic_)
        sliderMusic_->SetValue(Host().MusicVolume() <= 0 ? disabledMusicVolume_ : 0);
}

void WindowSettings::ToggleSound() {
    // The click is requested before the volume changes, so it is not started under the new
    // setting.
    Host().PlaySound("click");
    if (sliderSound_)
        sliderSound_->SetValue(Host().SoundVolume() <= 0 ? disabledSoundVolume_ : 0);
}

void GameSettingsWindow::Describe(engine::Fields& fields) {
    fields("versionLabel", versionLabel_)("musicButton", musicButton_)("soundButton", soundButton_);
    fields("sliderMusic", sliderMusic_)("sliderSound", sliderSound_);
    fields("activeColor", activeColor_)("disabledColor", disabledColor_);
}

void GameSettingsWindow::Start() {
    if (versionLabel_)
        versionLabel_->SetText(Host().VersionBuild());
    // The keys are those of WindowSettings, so both windows share one stored music volume and one
    // stored sound volume.
    auto& prefs = platform::Preferences::Current();
    if (sliderMusic_ && prefs.HasKey(WindowSettings::kMusicKey))
        sliderMusic_->SetValueWithoutNotify(prefs.GetFloat(WindowSettings::kMusicKey));
    if (sliderSound_ && prefs.HasKey(WindowSettings::kSoundKey))
        sliderSound_->SetValueWithoutNotify(prefs.GetFloat(WindowSettings::kSoundKey));
    // The handlers are not connected yet, so the starting values are applied by hand; this also
    // sets the button colours.
    if (sliderMusic_)
        SetMusicVolume(sliderMusic_->Value());
    if (sliderSound_)
        SetSoundVolume(sliderSound_->Value());
    // The scene has no way to name a handler, so the controls are tied to it here, once.
    if (sliderMusic_)
        Follow(sliderMusic_->OnValueChanged, [this](float value) { SetMusicVolume(value); });
    if (sliderSound_)
        Follow(sliderSound_->OnValueChanged, [this](float value) { SetSoundVolume(value); });
    // The field holds the graphic to be tinted, and the clicks come from a button on the same
    // object; a graphic without one is tinted but cannot be pressed.
    if (auto* button = musicButton_ ? musicButton_->GetComponent<engine::Button>() : nullptr)
        Follow(button->OnClick, [this] { TurnMusic(); });
    if (auto* button = soundButton_ ? soundButton_->GetComponent<engine::Button>() : nullptr)
        Follow(button->OnClick, [this] { TurnSound(); });
}

void GameSettingsWindow::SetMusicVolume(float value) {
    // Keeps the last volume for TurnMusic, and must run before SetMusicVolume on the host replaces
    // it.
    if (value <= 0)
        disabledMusicVolume_ = Host().MusicVolume();
    if (musicButton_)
        musicButton_->SetColour(value <= 0 ? disabledColor_ : activeColor_);
    Host().SetMusicVolume(value);
    auto& prefs = platform::Preferences::Current();
    prefs.SetFloat(WindowSettings::kMusicKey, sliderMusic_ ? sliderMusic_->Value() : value);
    prefs.Flush();
}

void GameSettingsWindow::SetSoundVolume(float value) {
    // The same rule holds for the sound: the old volume is kept for TurnSound before the host
    // takes the new one.
    if (value <= 0)
        disabledSoundVolume_ = Host().SoundVolume();
    if (soundButton_)
        soundButton_->SetColour(value <= 0 ? disabledColor_ : activeColor_);
    Host().SetSoundVolume(value);
    auto& prefs = platform::Preferences::Current();
    prefs.SetFloat(WindowSettings::kSoundKey, sliderSound_ ? sliderSound_->Value() : value);
    prefs.Flush();
}

void GameSettingsWindow::TurnMusic() {
    // Moving the slider is enough, as its change signal applies, tints and stores. Without a
    // slider the button does nothing.
    if (sliderMusic_)
        sliderMusic_->SetValue(Host().MusicVolume() <= 0 ? disabledMusicVolume_ : 0);
}

void GameSettingsWindow::TurnSound() {
    if (sliderSound_)
        sliderSound_->SetValue(Host().SoundVolume() <= 0 ? disabledSoundVolume_ : 0);
}

void WindowExit::Describe(engine::Fields& fields) {
    DialogWindow::Describe(fields);
    fields("btnYes", btnYes_)("btnNo", btnNo_)("txtTitle", txtTitle_)("txtMessage", txtMessage_);
}

void WindowExit::Start() {
    if (txtTitle_)
        txtTitle_->SetText(GameUtils::GetLocalString("exit"));
    if (txtMessage_)
        txtMessage_->SetText(GameUtils::GetLocalString("exit_confirm"));
    SetCaption(btnYes_.Get(), GameUtils::GetLocalString("yes"));
    SetCaption(btnNo_.Get(), GameUtils::GetLocalString("no"));
}

// Replaces the earlier callback. The buttons look it up when clicked, so it may be set before or
// after the window is enabled.
void WindowExit::Setup(std::function<void(bool)> answer) { answer_ = std::move(answer); }

void WindowExit::OnEnable() {
    DialogWindow::OnEnable();
    // The window does not close itself here; what follows either answer is up to the callback, and
    // without one the click has no effect.
    Bind(btnYes_.Get(), [this] {
        if (answer_)
            answer_(true);
    });
    Bind(btnNo_.Get(), [this] {
        if (answer_)
            answer_(false);
    });
}

void WindowRateUs::Describe(engine::Fields& fields) {
    DialogWindow::Describe(fields);
    fields("rateButton", rateButton_)("lateButton", lateButton_);
}

void WindowRateUs::OnEnable() {
    DialogWindow::OnEnable();
    Bind(rateButton_.Get(), [this] { OnRateClick(); });
    Bind(lateButton_.Get(), [this] { OnLateRateClick(); });
}

void WindowRateUs::OnRateClick() {
    // Both answers restart the timer and differ in the delay they take from the data table; this
    // one also opens the store page before closing.
    Host().Playthrough().SetRateUsTimer(data::general::rateus::rate_delay);
    Host().OpenAddress(Host().StoreAddress());
    CloseSelf();
}

void WindowRateUs::OnLateRateClick() {
    Host().Playthrough().SetRateUsTimer(data::general::rateus::late_delay);
    CloseSelf();
}

void UIButtonSettings::Wake() {
    // The handler is connected once and finds the manager at each click, so the manager need not
    // exist yet when this object wakes.
    if (auto* button = GetComponent<engine::Button>())
        Follow(button->OnClick, [] {
            Host().PlaySound("click");
            if (UIManager* manager = UIManager::Instance())
                manager->ShowWindow(UIManager::WINDOW_SETTINGS);
        });
}

} // namespace ui
