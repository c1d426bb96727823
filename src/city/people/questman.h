#pragma once

#include "city/people/walkable_human.h"
#include "city/scene_load.h"
#include "core/signal.h"
#include "engine/scene/singleton.h"

#include <memory>
#include <string>
#include <vector>

class Quest;

namespace city {

/// A person who stands in front of a quest's shop with a "quest" bubble: a tap shows the quest while it is
/// open and claims its reward once it is done.
class QuestmanHuman final : public WalkableHuman {
public:
    enum class State {
        None = 0,
        GoingToShop = 1,
        InShop = 2,
        QuestActive = 3,
        QuestCompleted = 4,
        QuestClaimed = 5
    };

    static constexpr float kReach = 1.5f;
    /// Raised when a tap asks to see an open quest; the interface shows its bubble by the figure.
    static inline core::Signal<Quest&, QuestmanHuman&> OnShowQuestInfo;

    void Setup(Quest& quest);
    Quest* GetQuest() const { return _quest.get(); }
    State GetState() const { return _state; }
    Waypoint* CurrentWaypoint() const { return _currentWaypoint.Get(); }
    void Kill(bool withAnimation);

protected:
    void Start() override;
    void OnTap() override;
    void OnSpawned() override;
    void DespawnMainObject() override;
    void OnArrived() override;
    void SetAnimationWalk() override { SetAnimation(HumanAnimationState::WalkHappy); }

private:
    void GoQuestshop();
    void UpdateEmo();
    void ReleaseWaypoint();
    void Claim();

    State _state = State::None;
    std::shared_ptr<Quest> _quest;
    engine::Ref<Waypoint> _currentWaypoint;
};

/// The quest givers of the loaded location: places one for every unlocked quest of the location once the
/// tutorial allows it, one more for each quest that unlocks later, and sends them all off before an unload.
class QuestmanController final : public engine::Singleton<QuestmanController>,
                                 public SceneLoadListener,
                                 public PrefabsDespawnable {
public:
    void RegiesterQuestman(QuestmanHuman& human);
    void QuestmanKilled(QuestmanHuman& human);
    std::vector<QuestmanHuman*> GetQuestmansForBusiness(const std::string& id) const;
    const std::vector<engine::Ref<QuestmanHuman>>& Questmans() const { return _questmans; }
    void SetCanInitializeByTutor() { canInitByTutor = true; }
    bool IsInitialized() const { return isInitialized; }

    void OnLoadScene(const std::string&) override { SceneIsLoaded = true; }
    void OnBeforeUnloadScene() override;
    void OnUnloadScene() override {}

private:
    void Wake() override;
    void Step() override;
    void Initialize();

    bool isInitialized = false;
    bool canInitByTutor = false;
    std::vector<engine::Ref<QuestmanHuman>> _questmans;
};

/// The burst of a quest giver who leaves with the reward.
class QuestmanBlowEffectMono final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("s1", s1); }
    void Emit(int count);
    void Stop();

private:
    engine::Ref<engine::Object> s1;
};

} // namespace city
