#pragma once

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

#include <functional>
#include <string>

namespace engine {
class Animator;
class CanvasGroup;
class Object;
} // namespace engine

namespace city {

/// The black fader over the whole screen while one location gives way to another.
class UILocationPreloader final : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.5f;

    void Describe(engine::Fields& fields) override { fields("imgFader", imgFader_); }

    /// Black over half a second, then `callback`.
    void FadeInSmooth(const std::string& scene, std::function<void()> callback);
    /// Black at once; `callback` follows from the fade's completion.
    void FadeIn(const std::string& scene, const std::function<void()>& callback);
    /// Clears over half a second and goes; nothing when the fader is not up.
    void FadeOutSmooth();
    /// Plays the animator state of the scene's location; nothing for an empty name.
    void PlayAnimation(const std::string& scene);

    bool IsShown() const;

protected:
    void Wake() override;

private:
    void FadeTo(float alpha, float seconds, std::function<void()> done);
    engine::CanvasGroup* Group() const;
    void Play(const std::string& state);

    engine::Ref<engine::Object> imgFader_;
    engine::Ref<engine::Animator> anim_;
};

/// The location card on the fader: the one of the scene being loaded.
class ScenePreloaderIconChoose final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override {
        fields("IconLoadMegaMall", iconMegaMall_)("IconLoadFantasy", iconFantasy_)("IconLoadApo", iconApo_);
    }

    void SetSceneName(const std::string& scene) { sceneName_ = scene; }
    void EnableIcon();
    void DisableIcon();

private:
    engine::Ref<engine::Object> iconMegaMall_;
    engine::Ref<engine::Object> iconFantasy_;
    engine::Ref<engine::Object> iconApo_;
    std::string sceneName_;
};

} // namespace city
