#pragma once

#include <string>

/// What the rules of the playthrough need to know from the running game above them.
/// The app implements it; tests hand in a small fake. Every answer has a safe default,
/// so the rules run without a scene.
class StateHost {
public:
    virtual ~StateHost() = default;

    /// A boss is fighting in the current location.
    virtual bool IsBossActive() const { return false; }
    /// A rewarded video can be shown now.
    virtual bool HasRewardedVideo() const { return false; }
    /// A manager skill's particle effect is running.
    virtual bool IsSomeSkillActivated() const { return false; }
    /// A location scene is loaded and started.
    virtual bool IsLocationLoaded() const { return true; }
    /// The length of the engine's last frame, in seconds.
    virtual float FrameSeconds() const { return 0.0f; }

    /// The one host in use; a default one answers with the defaults above.
    static StateHost& Current();
    static void Install(StateHost* host);
};
