#pragma once

#include "city/scene_load.h"
#include "core/signal.h"
#include "engine/motion/tween.h"
#include "engine/scene/fields.h"
#include "engine/scene/singleton.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace data {
struct tutorial;
}
namespace local {
struct tutorial;
}
namespace engine {
class Image;
class Label;
class Transform;
class VirtualCamera;
class World;
} // namespace engine

namespace ui {

/// The pointing arrow of the tutorial: flies in from a point of the screen onto its target.
class ArrowMono final : public engine::Component {
public:
    /// `fromX` and `fromY` are fractions of the screen width and height.
    void SetTarget(engine::Object& target, float fromX, float fromY);
    engine::Object* Target() const { return target.Get(); }

private:
    /// Once it has flown in, the arrow keeps to its target when that moves: a button that slides into
    /// a column or a panel that lays itself out after the step began.
    void Step() override;
    /// The point the tip goes to: the edge of the target that faces the start point, so that the arrow
    /// never covers what it points at.
    glm::vec2 TipPoint() const;
    void Turn(glm::vec2 tip);

    engine::Ref<engine::Object> target;
    float flyLeft = 0.0f;
    glm::vec2 _center{0.0f};
    glm::vec2 _targetScreenPosition{0.0f};
};

/// Leads the player through the first run: plays the tutorial table step after step, shows each step's
/// message, arrow and pulses, waits for the action that completes it, and answers what the running step
/// forbids to the rest of the game.
class TutorialMono final : public engine::Singleton<TutorialMono>, public city::SceneLoadListener {
public:
    void Describe(engine::Fields& fields) override;

    /// Asked of the city's crowd and quest givers, which follow these when they are in the scene.
    static inline core::Signal<> OnSpawnForTutor9;
    static inline core::Signal<> OnSpawnForTutor11;
    static inline core::Signal<> OnQuestGiversAllowed;

    static bool IsTutorialActive();
    static bool IsActiveTutorialIs(const std::string& id);
    static const data::tutorial* GetCurrent();
    static bool IsTutorialShowing();
    static bool CanLevelUp();
    static bool CanUpgrade();
    static bool CanNavigate();
    static bool CanSwap();

    void SetCharacterVisibility(bool visible);
    void UpdateArrowTarget();
    void OnTutorialStarted(int thread);
    void OnTutorialCompleted(int thread);
    void OnBlockerClicked();
    void DisableTutorial() { Reset(); }
    /// A boss enters the street. The first one is introduced by its lesson, also when the player opened its
    /// shop without the lessons that lead there.
    void OnBossComing(const std::string& bossId);
    /// A manager's skill has ended; completes a step that waits for that skill.
    void OnSkillEnded(const std::string& businessId, const std::string& skillId);

    void OnLoadScene(const std::string& scene) override;
    void OnBeforeUnloadScene() override { SceneIsLoaded = false; }
    void OnUnloadScene() override {}

    bool IsWaiting() const { return _waiting; }
    bool IsVisible() const { return _isTutorialVisible; }

private:
    void Start() override;
    void Step() override;

    void RetryMissingButton();
    void StartNextThreadTask(int thread, bool canSkip, const std::string& from);
    void StartDelay();
    engine::Routine WaitDelay();
    void UpdateTutorVisibility();
    void SetupByTask(const data::tutorial* step);
    bool CompletesEarly(const data::tutorial& step);
    void SetupByAction(const data::tutorial& step, const std::string& desc);
    void PlaceMessage(const data::tutorial& step);
    void CompleteIt();
    void CompleteThread(int thread);
    /// Stores every step of the chain, as its last step's completion does.
    void StoreChain(int chain);
    void CompleteChain(int chain);
    void ResumeLaterThread();
    void TakeUpBossLesson();
    void GoToLessonShop(const data::tutorial& step);
    void UpdateObjectsVisibility();
    void TintVignette(float alpha);
    void FillCurrencyMessage();
    void FillCollectMessage();
    void ShowMessage(const std::string& text);
    void AnimateGO(engine::Object& object);
    void StopAnimations();
    void Hide();
    void Reset();
    void ShowParts(bool arrowShown, bool messageShown, bool blockerShown, bool swipeShown);

    void OnButtonClicked(const std::string& name);
    void OnStatsValueUpdated(const std::string& id, double value);
    void OnBusinessChanged();
    void OnWindowChanged();
    void BackToChainStart();

    // Scene parts.
    engine::Ref<engine::Object> message;
    engine::Ref<engine::Object> blocker;
    engine::Ref<engine::Object> arrow;
    engine::Ref<engine::Object> swipe;
    engine::Ref<engine::Image> _vignette;
    engine::Ref<engine::Object> normalMessageHolder, leftMessageHolder, topMessageHolder;
    engine::Ref<engine::Label> normalText, leftText, topText;
    engine::Ref<engine::Image> leftIcon, topIcon;
    std::vector<std::string> tutorSprites;
    std::vector<std::string> enableByTutorIds;
    std::vector<engine::Ref<engine::Object>> enableByTutorObjects;

    int current_thread = 0;
    const data::tutorial* _currentTut = nullptr;
    const local::tutorial* _localTutor = nullptr;
    engine::Ref<engine::Label> _currentTextObject;
    bool _isTutorialVisible = true;
    bool _waiting = false;
    engine::RoutineHandle delayRoutine;
    std::string _currentWindow;
    std::string _currentBusiness;
    std::string _clickObjectId;
    std::string _currentCollectId;
    double _currentCollectNeed = 0;
    double _currentAmount = 0;
    std::string waitForSkillEnd;
    int64_t _timestamp = 0;
    engine::Ref<engine::VirtualCamera> _currentCameraSpot;
    std::vector<engine::Tween> pulses;
    std::vector<engine::Ref<engine::Object>> pulsedObjects;
    /// Set while a completion runs, so that a setup that completed its own step does no more of it.
    int completions = 0;
    /// Counts the delay waits begun, so that a wait can tell whether a newer one has taken its place.
    int delayStarts = 0;
    float retryLeft = 0.0f;
    /// Set while the driver itself selects a lesson's shop.
    bool movingToLesson = false;
    bool loading = false;
    std::string lastClickName;
    int64_t lastClickFrame = -1;
};

} // namespace ui

namespace GameUtils {
/// The object at a "/"-separated path: the first part found among all active objects, each further part a
/// direct child of the one before; parts not found while nothing is found yet are searched anew.
engine::Object* FindTarget(engine::World& world, const std::string& path);
} // namespace GameUtils
