#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/widgets/graphic.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class DynamicQuest;
class Trophy;

namespace ui {

/// The mark on the quests button that bounces while quests or trophies changed unseen.
class ExPointQuests final : public engine::Component {
public:
    static constexpr const char* kQuestsWindow = "WindowQuestsTrophy";

    void Describe(engine::Fields& fields) override { fields("animationWaitTime", _animationWaitTime); }
    void SetEnabled(bool isEnabled);
    bool IsShown() const { return shown_; }

private:
    void Start() override;
    void OnChanged();
    engine::Routine Bounce();

    std::vector<engine::Ref<engine::Graphic>> images;
    engine::Ref<engine::Label> text;
    engine::RoutineHandle _bounce;
    float _animationWaitTime = 2.0f;
    bool shown_ = false;
};

/// The banner that presents a newly earned trophy: it drops in with the trophy's name and icon, stays a
/// moment and goes; a trophy earned meanwhile replaces it at once.
class TrophyAppearController final : public engine::Component {
public:
    static constexpr float kInSeconds = 0.35f;
    static constexpr float kStaySeconds = 2.6f;
    static constexpr float kOutSeconds = 0.3f;

    void Describe(engine::Fields& fields) override;
    void OnTrophyCompletedEvent(Trophy& trophy);
    void ShowTrophyPopup();
    void ShowAnimationFor(const Trophy& trophy);
    void OnEndAnimation();

private:
    void Start() override;
    engine::Routine Appears();

    engine::Ref<engine::Object> content_;
    engine::Ref<engine::Label> _header;
    engine::Ref<engine::Image> _icon;
    std::deque<std::shared_ptr<Trophy>> _queue;
    engine::RoutineHandle appears_;
};

/// The cube that leaves a completed daily quest for the daily quests button: a card with the quest's icon
/// pops up, the cube flies from it, and the card goes when the cube has arrived.
class QuestComplMono final : public engine::Component {
public:
    static constexpr float kCubeLeavesAfter = 0.45f;
    static inline QuestComplMono* instance = nullptr;

    void Describe(engine::Fields& fields) override;
    void Show(engine::Object& target, const DynamicQuest& quest);
    void OnNeedGenerateCube();
    void OnAnimationEnded();

private:
    void Wake() override;
    void OnDestroy() override;
    engine::Routine Play();

    engine::Ref<engine::Object> _content, _cube, _dist;
    engine::Ref<engine::Label> _title;
    engine::Ref<engine::Image> _icon;
    engine::RoutineHandle play_;
};

} // namespace ui
