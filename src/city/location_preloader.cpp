#include "city/location_preloader.h"

#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/scene/object.h"
#include "engine/widgets/groups.h"
#include "tables/constants.h"
#include "tables/scene_names.h"

namespace city {
namespace {

constexpr const char* kBlackState = "black";

} // namespace

void UILocationPreloader::Wake() { anim_ = engine::Ref<engine::Animator>(GetComponent<engine::Animator>()); }

engine::CanvasGroup* UILocationPreloader::Group() const {
    engine::Object* fader = imgFader_.Get();
    return fader ? fader->GetComponent<engine::CanvasGroup>() : nullptr;
}

bool UILocationPreloader::IsShown() const {
    engine::Object* fader = imgFader_.Get();
    return fader && fader->ActiveInHierarchy();
}

void UILocationPreloader::Play(const std::string& state) {
    if (!anim_)
        anim_ = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    if (engine::Animator* animator = anim_.Get(); animator && animator->HasState(state))
        animator->Play(state);
}

void UILocationPreloader::FadeTo(float alpha, float seconds, std::function<void()> done) {
    engine::CanvasGroup* group = Group();
    if (!group) {
        if (done)
            done();
        return;
    }
    engine::Tweens::Kill(*group);
    engine::Tweens::To(
        *group, [group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha, seconds)
        .OnComplete([done = std::move(done)] {
            if (done)
                done();
        });
}

void UILocationPreloader::FadeInSmooth(const std::string&, std::function<void()> callback) {
    if (engine::Object* fader = imgFader_.Get())
        fader->SetActive(true);
    Play(kBlackState);
    FadeTo(1.0f, kFadeSeconds, std::move(callback));
}

void UILocationPreloader::FadeIn(const std::string&, const std::function<void()>& callback) {
    if (engine::Object* fader = imgFader_.Get())
        fader->SetActive(true);
    Play(kBlackState);
    // Black at once: the load behind it starts in this same frame.
    if (engine::CanvasGroup* group = Group()) {
        engine::Tweens::Kill(*group);
        group->SetAlpha(1.0f);
    }
    if (callback)
        callback();
}

void UILocationPreloader::FadeOutSmooth() {
    if (!IsShown())
        return;
    engine::Ref<UILocationPreloader> self(this);
    FadeTo(0.0f, kFadeSeconds, [self] {
        if (!self)
            return;
        self->Play(kBlackState);
        if (engine::Object* fader = self->imgFader_.Get())
            fader->SetActive(false);
    });
}

void UILocationPreloader::PlayAnimation(const std::string& scene) {
    if (scene.empty())
        return;
    Play(GameUtils::SceneToLocation(scene));
}

void ScenePreloaderIconChoose::EnableIcon() {
    engine::Object* icon = nullptr;
    if (sceneName_ == Constants::SCENE_LEVEL_MEGA_MALL)
        icon = iconMegaMall_.Get();
    else if (sceneName_ == Constants::SCENE_LEVEL_FANTASY)
        icon = iconFantasy_.Get();
    else if (sceneName_ == Constants::SCENE_LEVEL_APOCALYPSE)
        icon = iconApo_.Get();
    if (icon)
        icon->SetActive(true);
}

void ScenePreloaderIconChoose::DisableIcon() {
    for (engine::Object* icon : {iconMegaMall_.Get(), iconFantasy_.Get(), iconApo_.Get()})
        if (icon)
            icon->SetActive(false);
}

} // namespace city
