/*
 * Drives three notices of the HUD: a bouncing mark for quest and trophy changes the player has not
 * looked at, a banner for an earned trophy, and a card that sends a cube to a target. Game events
 * start the first two, while the card waits for a call to Show. Each holds the handle of its
 * routine and stops the old run before it starts a new one, so two runs never fight over the same
 * widgets. Banner and card share PopIn for their entrance, and the card reports to
 * DailyQuestController once its cube has landed or could not fly.
 */
#include "ui/hud/quest_views.h"

#include "city/effects/particle_manager.h"
#include "city/sound_player.h"
#include "engine/motion/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/widgets/canvas.h"
#include "state/daily_quest.h"
#include "state/quest.h"
#include "tables/data_tables.h"
#include "tables/local_tables.h"
#include "ui/ui_host.h"
#include "ui/windows/window_daily_quest.h"
#include "ui/windows/window_manager.h"

namespace ui {

namespace {
// The rectangle comes from the canvas above the object, so an object under no canvas has no centre
// and the caller must handle nullopt.
std::optional<glm::vec3> ScreenCentre(const engine::Object& object) {
    const auto* canvas = object.GetComponentInParent<engine::Canvas>();
    if (!canvas)
        return std::nullopt;
    return glm::vec3(canvas->ScreenRect(object).Centre(), 0.0f);
}

// Old tweens are killed first, or a shrink still running on this transform would pull against the
// growth. The scale drops to 0 before the object is switched on, so it is never seen at full size
// ahead of the animation.
void PopIn(engine::Object& object, float seconds) {
    engine::Transform& t = object.GetTransform();
    engine::Tweens::Kill(t);
    t.SetLocalScale(glm::vec3(0.0f));
    object.SetActive(true);
    engine::Tweens::Scale(t, 1.0f, seconds).SetEase(engine::Ease::OutBack);
}
} // namespace

void ExPointQuests::Start() {
    for (engine::Image* image : GetObject().GetComponentsInChildren<engine::Image>())
        images.emplace_back(image);
    text = engine::Ref<engine::Label>(GetObject().GetComponentInChildren<engine::Label>());
    // The mark starts hidden. The graphics must be collected by now, because SetEnabled works
    // through those lists.
    SetEnabled(false);
    Follow(Quest::OnQuestUnlockedEvent, [this](Quest&) { OnChanged(); });
    Follow(Quest::OnQuestCompletedEvent, [this](Quest&) { OnChanged(); });
    Follow(Trophy::OnTrophyCompletedEvent, [this](Trophy&) { OnChanged(); });
    // Opening the quests window counts as having seen the changes.
    Follow(UIManager::OnWindowOpenedEvent, [this](const std::string& id) {
        if (id == kQuestsWindow)
            SetEnabled(false);
    });
}

// What changes while the player looks at the quests needs no mark.
void ExPointQuests::OnChanged() {
    if (UIManager::GetCurrentWindow() != kQuestsWindow)
        SetEnabled(true);
}

// Switches the graphics and not the object, so the component itself stays active while the mark is
// hidden. A call with true plays the sound and restarts the bounce even when the mark is already
// up.
void ExPointQuests::SetEnabled(bool isEnabled) {
    for (auto& image : images)
        if (engine::Graphic* g = image.Get())
            g->SetEnabled(isEnabled);
    if (engine::Label* label = text.Get())
        label->SetEnabled(isEnabled);
    shown_ = isEnabled;
    Stop(_bounce);
    if (!isEnabled)
        return;
    if (auto* sound = city::SoundPlayController::Instance())
        sound->Play("expoint", true);
    _bounce = Run(Bounce());
}

engine::Routine ExPointQuests::Bounce() {
    while (true) {
        // Ends the previous punch before the next, so they cannot stack if the wait is set shorter
        // than the 0.6 s punch. At the default wait of 2 s the mark rests about 1.4 s between
        // punches.
        engine::Tweens::Kill(GetTransform(), true);
        engine::Tweens::PunchScale(GetTransform(), glm::vec3(0.25f, 0.25f, 0.0f), 0.6f, 6, 0.5f);
        co_await engine::Seconds(_animationWaitTime);
    }
}

void TrophyAppearController::Describe(engine::Fields& fields) {
    fields("content", content_)("header", _header)("icon", _icon);
}

void TrophyAppearController::Start() {
    if (engine::Object* content = content_.Get())
        content->SetActive(false);
    Follow(Trophy::OnTrophyCompletedEvent, [this](Trophy& trophy) { OnTrophyCompletedEvent(trophy); });
}

void TrophyAppearController::OnTrophyCompletedEvent(Trophy& trophy) {
    // The queue shares ownership, so the trophy outlives the event. It must already be held by a
    // shared_ptr for shared_from_this to work.
    _queue.push_back(trophy.shared_from_this());
    ShowTrophyPopup();
}

// Presents one trophy per call. It runs on each completion and again when a banner has ended, and
// an empty queue ends that chain.
void TrophyAppearController::ShowTrophyPopup() {
    if (_queue.empty())
        return;
    std::shared_ptr<Trophy> trophy = std::move(_queue.front());
    _queue.pop_front();
    if (trophy)
        ShowAnimationFor(*trophy);
}

void TrophyAppearController::ShowAnimationFor(const Trophy& trophy) {
    const local::trophy* texts = local::trophy::get(trophy.GetID(), true);
    if (engine::Label* header = _header.Get())
        header->SetText(texts ? texts->title : std::string());
    const data::trophy* row = data::trophy::get(trophy.GetID(), true);
    if (engine::Image* icon = _icon.Get())
        icon->SetSprite(UIManager::GetIcon(row ? row->icon : std::string()));
    // The older run has to stop here, or its timer would shrink and hide the content under the new
    // trophy.
    Stop(appears_);
    appears_ = Run(Appears());
    Host().PlaySound("trophy");
}

engine::Routine TrophyAppearController::Appears() {
    engine::Object* content = content_.Get();
    if (!content)
        co_return;
    PopIn(*content, kInSeconds);
    // The wait covers the entrance too: 0.35 + 2.6 = 2.95 s, then 0.3 s of shrinking, so the
    // content goes inactive after 3.25 s.
    co_await engine::Seconds(kInSeconds + kStaySeconds);
    engine::Tweens::Scale(content->GetTransform(), 0.0f, kOutSeconds).SetEase(engine::Ease::InBack);
    co_await engine::Seconds(kOutSeconds);
    content->SetActive(false);
    OnEndAnimation();
}

void TrophyAppearController::OnEndAnimation() { ShowTrophyPopup(); }

void QuestComplMono::Describe(engine::Fields& fields) {
    fields("content", _content)("cube", _cube)("title", _title)("icon", _icon);
}

void QuestComplMono::Wake() {
    instance = this;
    if (engine::Object* content = _content.Get())
        content->SetActive(false);
}

void QuestComplMono::OnDestroy() {
    // Clears the pointer only if it is still this object's, so a later instance that took over
    // stays registered.
    if (instance == this)
        instance = nullptr;
}

void QuestComplMono::Show(engine::Object& target, const DynamicQuest& quest) {
    _dist = engine::Ref<engine::Object>(&target);
    if (engine::Image* icon = _icon.Get())
        if (const data::daily_quest* row = quest.GetQuestData())
            icon->SetSprite(UIManager::GetIcon(row->icon));
    // A card replaced before its cube has left sends no cube of its own.
    Stop(play_);
    play_ = Run(Play());
}

engine::Routine QuestComplMono::Play() {
    if (engine::Object* content = _content.Get())
        PopIn(*content, 0.25f);
    // The card needs 0.25 s to pop in, so it stands at full size for 0.2 s before the cube leaves.
    co_await engine::Seconds(kCubeLeavesAfter);
    OnNeedGenerateCube();
}

void QuestComplMono::OnNeedGenerateCube() {
    // The flight may end after this card is destroyed, so the callback holds a Ref and does
    // nothing once it is empty.
    engine::Ref<QuestComplMono> self(this);
    auto arrived = [self] {
        if (self)
            self->OnAnimationEnded();
    };
    auto* effects = city::ParticleManager::Instance();
    const auto from = _cube ? ScreenCentre(*_cube) : std::nullopt;
    const auto to = _dist ? ScreenCentre(*_dist) : std::nullopt;
    // With no effects manager or no position for either end, the arrival runs at once. The
    // controller is still told and the card still closes.
    if (!effects || !from || !to) {
        arrived();
        return;
    }
    effects->QuestCubeMove(*from, *to, arrived);
}

void QuestComplMono::OnAnimationEnded() {
    if (auto* controller = DailyQuestController::Instance())
        controller->OnAnimationEnded();
    if (engine::Object* content = _content.Get())
        content->SetActive(false);
}

} // namespace ui
