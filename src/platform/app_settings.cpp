/*
 * Keeps the app-wide settings in one function-local static, created on first use and shared by all
 * callers. Most setters just store a value for other code to read; the sleep setting is also
 * passed on to the device. There is no locking around the state.
 */
#include "platform/app_settings.h"

#include "platform/device.h"

namespace platform {
namespace {

struct State {
    int fps = 60;
    bool multiTouch = true;
    bool neverSleep = false;
    bool quit = false;
};

State& Get() {
    static State state;
    return state;
}

} // namespace

void AppSettings::SetTargetFrameRate(int fps) { Get().fps = fps; }
int AppSettings::TargetFrameRate() { return Get().fps; }
void AppSettings::SetMultiTouchEnabled(bool enabled) { Get().multiTouch = enabled; }
bool AppSettings::MultiTouchEnabled() { return Get().multiTouch; }

void AppSettings::SetNeverSleep(bool neverSleep) {
    Get().neverSleep = neverSleep;
    Device::KeepScreenAwake(neverSleep);
}

bool AppSettings::NeverSleep() { return Get().neverSleep; }
void AppSettings::Quit() { Get().quit = true; }
bool AppSettings::QuitRequested() { return Get().quit; }
// Brings back the defaults above, which also withdraws a quit request; listeners of OnFocusChanged
// stay connected.
void AppSettings::Reset() { Get() = State{}; }

core::Signal<bool>& AppSettings::OnFocusChanged() {
    static core::Signal<bool> signal;
    return signal;
}

} // namespace platform
