#pragma once

#include "core/signal.h"

namespace platform {

/// App-wide settings the game changes at run time: the frame-rate limit, multi-touch and the screen's sleep.
class AppSettings {
public:
    /// Frames per second the loop aims at; 0 or less means as fast as it can.
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();
    static void SetMultiTouchEnabled(bool enabled);
    static bool MultiTouchEnabled();
    /// Keep the screen awake (true) or let the system's timeout apply.
    static void SetNeverSleep(bool neverSleep);
    static bool NeverSleep();
    /// Asks the app to end after this frame, as closing the window does.
    static void Quit();
    static bool QuitRequested();
    static void Reset();

    /// Raised with false when the app loses focus (also right before it closes) and true when it gets it
    /// back.
    static core::Signal<bool>& OnFocusChanged();
};

} // namespace platform
