/*
 * Fades a full-screen image around scene changes, and flies a camera around until a tap leads into
 * the next scene. In IntroAnimation, Wake starts the tour, whose legs chain through NextLeg, and
 * Start begins loading the scene in the background. A tap runs Entry beside the waiting Preload;
 * the two meet at canEnter, which Entry sets and Preload polls before it lets the scene activate.
 */
#include "ui/extra/intro.h"

#include "engine/motion/tween.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"

namespace ui {

void ScreenFader::Describe(engine::Fields& fields) {
    fields("fadeOnStart", _fadeOnStart)("fadeOnLoad", _fadeOnLoad)("startFadeIn", startFadeIn);
    fields("startFadeOut", startFadeOut);
}

void ScreenFader::Wake() {
    if (auto* image = GetComponent<engine::Image>())
        _image = engine::Ref<engine::Image>(image);
}

void ScreenFader::Start() {
    if (_fadeOnStart)
        Fade(true, "");
}

void ScreenFader::LoadScene(const std::string& sceneName) { Fade(false, sceneName); }

void ScreenFader::Fade(bool sceneFadeIn, const std::string& sceneName) {
    engine::Image* image = _image.Get();
    if (!image)
        return;
    image->SetEnabled(true);
    // A fade still running would go on changing the colour set below, and its completion could
    // switch the image off in the middle of the new fade.
    engine::Tweens::Kill(*image);
    if (sceneFadeIn) {
        image->SetColour(startFadeIn);
        // The callback runs a second later, when the image may be gone, so it holds a Ref and asks
        // again.
        engine::Ref<engine::Image> faded(image);
        engine::Tweens::Fade(*image, 0, _fadeTime).OnComplete([faded] {
            if (engine::Image* done = faded.Get())
                done->SetEnabled(false);
        });
        return;
    }
    if (_fadeOnLoad) {
        image->SetColour(startFadeOut);
        engine::Tweens::Fade(*image, 1, kFadeOutTime);
    }
    // The load starts at once; the fade only covers its first moments.
    if (!sceneName.empty())
        GetWorld().LoadScene(sceneName, engine::LoadMode::Single);
}

void IntroAnimation::Describe(engine::Fields& fields) {
    fields("tapArea", _tapArea)("pressToContinue", _pressToContinue)("girl", _girl)("header", _header);
    fields("messageBG", _messageBG)("message", _message)("mallScene", mallScene);
}

void IntroAnimation::Wake() {
    if (engine::Camera* camera = engine::Camera::Main(GetWorld()))
        _camera = engine::Ref<engine::Camera>(camera);
    NextLeg();
}

void IntroAnimation::Start() {
    if (auto* tap = _tapArea.Get())
        Follow(tap->OnClick, [this] { StartAnimation(); });
    Run(Preload());
}

void IntroAnimation::NextLeg() {
    engine::Camera* camera = _camera.Get();
    // Once Entry has begun, a leg that completes late must not start another over the entry
    // flight.
    if (!camera || entering_)
        return;
    // The index moves on before it is used: from 0 the first leg heads for viewpoint 1, then 2, 3
    // and back to 0.
    currentPositionTo = (currentPositionTo + 1) % static_cast<int>(cameraPositions.size());
    engine::Transform& t = camera->GetTransform();
    engine::Tweens::LocalRotate(t, cameraRotations[currentPositionTo], kLegSeconds);
    engine::Ref<IntroAnimation> self(this);
    engine::Tweens::LocalMove(t, cameraPositions[currentPositionTo], kLegSeconds).OnComplete([self] {
        if (IntroAnimation* intro = self.Get())
            intro->NextLeg();
    });
}

engine::Routine IntroAnimation::Preload() {
    load_ = GetWorld().LoadScene(mallScene, engine::LoadMode::Single);
    load_.SetAllowActivation(false);
    // Activation is held back, so the tour stays on screen until Entry sets canEnter, unless the
    // load reports done earlier.
    while (!load_.IsDone() && !canEnter)
        co_await engine::EndOfFrame();
    load_.SetAllowActivation(true);
    isMallLoaded = true;
}

void IntroAnimation::StartAnimation() {
    if (entering_)
        return;
    if (auto* tap = _tapArea.Get())
        tap->SetInteractable(false);
    if (auto* hint = _pressToContinue.Get())
        hint->SetText("");
    Run(Entry());
}

engine::Routine IntroAnimation::Entry() {
    entering_ = true;
    engine::Camera* camera = _camera.Get();
    if (!camera) {
        // With no camera there is nothing to fly, but Preload still waits for this flag.
        canEnter = true;
        co_return;
    }
    engine::Transform& t = camera->GetTransform();
    // Ends the current tour leg, which would otherwise pull the same transform towards its
    // viewpoint.
    engine::Tweens::Kill(t);
    engine::Tweens::LocalMove(t, cameraMegaMallPosition, kEntrySeconds);
    engine::Tweens::LocalRotate(t, cameraMegaMallRotation, kEntrySeconds);
    co_await engine::Seconds(kBeforeZoomSeconds);
    // The camera is fetched again, as it may have gone during the wait; the flight of 2 seconds is
    // over by 2.3.
    if (engine::Camera* zoomed = _camera.Get()) {
        engine::Ref<engine::Camera> ref(zoomed);
        engine::Tweens::To(
            *zoomed, [ref] { return ref ? ref->OrthographicSize() : 0.0f; },
            [ref](float size) {
                if (engine::Camera* c = ref.Get())
                    c->SetOrthographicSize(size);
            },
            kZoomSize, kZoomSeconds);
    }
    // The 7-second zoom is still running when canEnter is set, 3.3 seconds after the entry began.
    co_await engine::Seconds(kAfterZoomSeconds);
    canEnter = true;
}

} // namespace ui
