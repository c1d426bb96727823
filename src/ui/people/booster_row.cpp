/*
 * Keeps the HUD row of booster icons in step with the playthrough's boosters. UIBoosterMono
 * listens for activation and deactivation, takes an icon from the pool for each activation, and
 * picks up boosters that were already active in Start. From then on the icon runs itself:
 * BoosterMono works out the time left on every step, grows in, counts down, shrinks and hands its
 * object back to the pool. The row's own map serves only to count icons, which sets the gap
 * between them.
 */
#include "ui/people/booster_row.h"

#include "engine/motion/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/pool.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/groups.h"
#include "engine/widgets/rect_transform.h"
#include "state/adventure.h"
#include "state/booster.h"
#include "state/delta_time.h"
#include "tables/time_text.h"
#include "ui/ui_host.h"
#include "ui/windows/window_manager.h"

namespace ui {

void BoosterMono::Start() { Show(false); }

void BoosterMono::Setup(std::shared_ptr<Booster> booster) {
    _booster = std::move(booster);
    id = _booster ? _booster->GetID() : std::string();
    // Starting from false makes the next Step with time left see a change and play the grow-in; a
    // leftover true would leave the icon at the zero scale the row gives it.
    _isActive = false;
    if (engine::Image* icon = _icon.Get(); icon && _booster)
        icon->SetSprite(UIManager::GetIcon(_booster->GetIcon()));
}

void BoosterMono::Show(bool running) {
    if (engine::Image* icon = _icon.Get())
        icon->SetEnabled(running);
    if (engine::Label* time = _time.Get())
        time->SetEnabled(running);
}

void BoosterMono::Step() {
    if (!_booster)
        return;
    // Milliseconds left: started at 10000 with a duration of 30000, at 15000 there are 25000 left.
    // Exactly 0 already counts as run out.
    const int64_t left = _booster->GetStartedAtTime() + _booster->GetDurationMS() - DeltaTime::TimeStampMS();
    const bool running = left > 0;
    // Tweens start only when the state flips. Starting them on every step would kill and restart
    // the animation before it got anywhere.
    if (running != _isActive) {
        engine::Transform& t = GetTransform();
        engine::Tweens::Kill(t);
        // The callbacks hold a Ref instead of this, because the component may be gone by the time
        // a tween completes.
        engine::Ref<BoosterMono> self(this);
        if (running) {
            engine::Tweens::Scale(t, 1.0f, animationTimeShow)
                .SetDelay(animationDelay)
                .SetEase(engine::Ease::InOutBounce)
                .OnComplete([self] {
                    if (BoosterMono* icon = self.Get())
                        icon->Show(true);
                });
        } else {
            Show(false);
            engine::Tweens::Scale(t, 0.0f, animationTimeHide * 0.5f)
                .SetEase(engine::Ease::OutExpo)
                .OnComplete([self] {
                    // The object goes back to the pool only after the shrink has ended, so the
                    // icon is not taken away in mid-animation.
                    if (BoosterMono* icon = self.Get())
                        icon->GetWorld().Pool().Return(icon->GetObject());
                });
        }
        _isActive = running;
    }
    // The text is kept current even while the label is still disabled during the grow-in, so it is
    // right the moment Show(true) reveals it.
    if (running)
        if (engine::Label* time = _time.Get())
            time->SetText(GameUtils::MilisecondsToTimerFormat(left, 2));
}

glm::vec3 BoosterMono::GetIconPosition() const {
    const engine::Image* icon = _icon.Get();
    const auto* canvas = icon ? icon->GetObject().GetComponentInParent<engine::Canvas>() : nullptr;
    if (!canvas)
        return glm::vec3(0.0f);
    return glm::vec3(canvas->ScreenRect(icon->GetObject()).Centre(), 0.0f);
}

void UIBoosterMono::Wake() {
    _layoutGroup = engine::Ref<engine::HorizontalLayoutGroup>(GetComponent<engine::HorizontalLayoutGroup>());
}

void UIBoosterMono::OnEnable() {
    Adventure& game = Host().Playthrough();
    // Clearing first keeps a repeated enable from connecting the handlers twice, which would spawn
    // two icons for one activation.
    events.Clear();
    game.OnBoosterActivatedEvent.Connect(events, [this](Booster& b) { BoosterActivated(b); });
    game.OnBoosterDeactivatedEvent.Connect(events, [this](Booster& b) { BoosterDeactivated(b); });
}

void UIBoosterMono::OnDisable() { events.Clear(); }

void UIBoosterMono::Start() {
    for (const auto& [id, booster] : Host().Playthrough().GetBoosters())
        if (booster && booster->IsActive())
            BoosterActivated(*booster);
}

void UIBoosterMono::BoosterActivated(Booster& booster) {
    if (iconTemplate.Empty())
        return;
    engine::Ref<engine::Object> object = GetWorld().Pool().Take(iconTemplate);
    BoosterMono* icon = object ? object->GetComponent<BoosterMono>() : nullptr;
    if (!icon)
        return;
    // The event passes a plain reference, but the icon needs shared ownership, so the owning
    // pointer is found by comparing addresses.
    std::shared_ptr<Booster> shared;
    for (const auto& [id, b] : Host().Playthrough().GetBoosters())
        if (b.get() == &booster)
            shared = b;
    icon->Setup(shared);
    if (auto* rect = object->GetComponent<engine::RectTransform>())
        _widthChild = static_cast<int>(rect->Size().x);
    _spawnedBoosters[booster.GetID()] = engine::Ref<BoosterMono>(icon);
    object->SetParent(&GetObject(), true);
    // Zero scale is the starting point of the grow-in that the icon's Step begins.
    object->GetTransform().SetLocalScale(glm::vec3(0.0f));
    if (engine::Object* marker = targetPositionOfNewBooster.Get())
        marker->SetSiblingIndex(999);
    UpdateSpacing();
}

// Only the count and the gap change here; the icon notices by itself that its time is up and
// returns to the pool.
void UIBoosterMono::BoosterDeactivated(Booster& booster) {
    _spawnedBoosters.erase(booster.GetID());
    UpdateSpacing();
}

float UIBoosterMono::SpacingFor(int count, float rowWidth, float iconWidth) {
    if (count == 0)
        return 0.0f;
    const float needed = static_cast<float>(count) * iconWidth;
    if (needed <= rowWidth)
        return 5.0f;
    // A negative gap makes the icons overlap just enough to fill the row. With a row of 200 and
    // icons of 45, four need 180 and get a gap of 5; five need 225 and get (200 - 225) / 4 =
    // -6.25.
    return (rowWidth - needed) / static_cast<float>(count - 1);
}

void UIBoosterMono::UpdateSpacing() {
    auto* group = _layoutGroup.Get();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!group || !rect)
        return;
    group->Settings().spacing = SpacingFor(static_cast<int>(_spawnedBoosters.size()), rect->Size().x,
                                           static_cast<float>(_widthChild));
}

glm::vec3 UIBoosterMono::GetTargetPosition() const {
    engine::Object* marker = targetPositionOfNewBooster.Get();
    auto* canvas = marker ? marker->GetComponentInParent<engine::Canvas>() : nullptr;
    if (!canvas)
        return glm::vec3(0.0f);
    return glm::vec3(canvas->ScreenRect(*marker).Centre(), 0.0f);
}

} // namespace ui
