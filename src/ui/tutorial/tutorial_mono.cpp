#include "ui/tutorial/tutorial_mono.h"

#include "city/business_mono.h"
#include "city/main_controller.h"
#include "city/people/humanoid_spawner.h"
#include "city/people/manager_human.h"
#include "city/people/questman.h"
#include "city/swipe_controller.h"
#include "core/log.h"
#include "core/number_format.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/sprite_atlas.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/delta_time.h"
#include "state/extensions.h"
#include "state/game_data.h"
#include "state/location.h"
#include "state/manager.h"
#include "state/statistics.h"
#include "state/stats.h"
#include "state/tutorial.h"
#include "tables/data_tables.h"
#include "tables/local_tables.h"
#include "tables/number_text.h"
#include "ui/ui_host.h"
#include "ui/widgets/button_click_notify.h"
#include "ui/windows/window_manager.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace GameUtils {

engine::Object* FindTarget(engine::World& world, const std::string& path) {
    engine::Object* found = nullptr;
    std::size_t begin = 0;
    while (begin <= path.size()) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        const std::string part = path.substr(begin, end - begin);
        if (!found) {
            found = world.FindObject(part);
        } else {
            engine::Object* child = nullptr;
            for (std::size_t i = 0; i < found->ChildCount() && !child; ++i)
                if (found->Child(i).Name() == part)
                    child = &found->Child(i);
            if (!child) {
                core::Log::Error("SetupByTask:: part not found: {}, path: {}", part, path);
                return nullptr;
            }
            found = child;
        }
        begin = end + 1;
    }
    return found;
}

} // namespace GameUtils

namespace ui {

namespace {

constexpr const char* kCameraSpotBoss = "CameraSpotStationaryTutorial1";
/// The thread that the fall of the first boss starts.
constexpr int kBossThread = 2;
constexpr const char* kFirstBoss = "boss_first";
/// The goal of the tap step that shows the first boss.
constexpr const char* kBossGoal = "first_boss";
constexpr const char* kSwipeStep = "tutor_5.1";
constexpr float kFlyTime = 1.0f;
constexpr float kRetrySeconds = 0.5f;
/// Canvas units between the arrow's tip and the edge of what it points at.
constexpr float kEdgeGap = 8.0f;

Adventure& Game() { return Host().Playthrough(); }

int LevelOf(const std::string& businessId) {
    Business* business = Game().GetBusiness(businessId);
    return business ? business->GetLevel() : 0;
}

bool IsOpening(const std::string& businessId) {
    Business* business = Game().GetBusiness(businessId);
    return business && (business->IsActivated() || business->IsActivating());
}

std::string SelectedBusinessId() {
    auto* main = city::MainController::Instance();
    city::BusinessMono* shop = main ? main->GetCurrentBusines() : nullptr;
    return shop ? shop->Id() : std::string();
}

void Report(const std::string& prefix, const std::string& id) { Statistics::EVENT(prefix, id, true); }

/// Whether the boss has been defeated in its location: each location meets its bosses in table order.
bool BossHasFallen(const std::string& id) {
    const data::boss* row = data::boss::get(id, false);
    const Location* location = row ? Game().GetGameData().GetLocation(row->location) : nullptr;
    if (!location)
        return false;
    int index = 0;
    for (const data::boss& other : data::boss::items) {
        if (&other == row)
            break;
        if (other.location == row->location)
            ++index;
    }
    return location->BossID > index;
}

/// The row of a chain that waits for a skill to end; none when the chain teaches no skill.
const data::tutorial* SkillWaitOf(int chain) {
    for (const data::tutorial& row : data::tutorial::items)
        if (chain != 0 && row.chain == chain && row.action == "waitskill")
            return &row;
    return nullptr;
}

/// The skills that the managers named by a chain's steps are casting now.
std::vector<std::string> RunningChainSkills(int chain) {
    std::vector<std::string> running;
    const KeyedList<Manager>& managers = Game().GetGameData().GetManagers();
    for (const data::tutorial& row : data::tutorial::items) {
        if (chain == 0 || row.chain != chain || row.action != "managerclick")
            continue;
        std::size_t begin = 0;
        while (begin <= row.goal.size()) {
            const std::size_t end = std::min(row.goal.find(',', begin), row.goal.size());
            if (const Manager* manager = managers.Find(row.goal.substr(begin, end - begin)))
                if (manager->IsActive() && manager->GetCurrentSkillData())
                    running.push_back(manager->GetCurrentSkillData()->id);
            begin = end + 1;
        }
    }
    return running;
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

/// Screen pixels to the local units of an interface object's parent.
glm::vec2 ToParent(const engine::Object& object, glm::vec2 screen) {
    const engine::Object* parent = object.Parent();
    auto* canvas = object.GetComponentInParent<engine::Canvas>();
    if (!canvas || !parent)
        return screen;
    const engine::Rect rect = canvas->ScreenRect(*parent);
    return (screen - rect.Centre()) / canvas->Scale();
}

glm::vec2 ScreenPosition(const engine::Object& object) {
    if (auto* canvas = object.GetComponentInParent<engine::Canvas>();
        canvas && object.GetComponent<engine::RectTransform>())
        return canvas->ScreenRect(object).Centre();
    if (auto* camera = engine::Camera::Main(object.GetWorld()))
        return glm::vec2(camera->WorldToScreenPoint(object.GetTransform().Position()));
    return glm::vec2(0.0f);
}

} // namespace

void ArrowMono::SetTarget(engine::Object& newTarget, float fromX, float fromY) {
    target = engine::Ref<engine::Object>(newTarget);
    engine::Transform& t = GetTransform();
    engine::Tweens::Kill(t);
    const glm::vec2 screen = engine::Camera::ScreenSize();
    _center = {screen.x * fromX, screen.y * fromY};
    _targetScreenPosition = TipPoint();
    t.SetLocalPosition(glm::vec3(ToParent(GetObject(), _center), 0.0f));
    Turn(_targetScreenPosition);
    engine::Tweens::LocalMove(t, glm::vec3(ToParent(GetObject(), _targetScreenPosition), 0.0f), kFlyTime)
        .SetEase(engine::Ease::OutBounce);
    flyLeft = kFlyTime;
}

void ArrowMono::Step() {
    if (!target)
        return;
    if (flyLeft > 0.0f) {
        flyLeft -= static_cast<float>(Time().delta);
        return;
    }
    const glm::vec2 tip = TipPoint();
    if (glm::distance(tip, _targetScreenPosition) < 1.0f)
        return;
    _targetScreenPosition = tip;
    GetTransform().SetLocalPosition(glm::vec3(ToParent(GetObject(), tip), 0.0f));
    Turn(tip);
}

glm::vec2 ArrowMono::TipPoint() const {
    const engine::Object& object = *target;
    auto* canvas = object.GetComponentInParent<engine::Canvas>();
    if (!canvas || !object.GetComponent<engine::RectTransform>())
        return ScreenPosition(object);
    const engine::Rect rect = canvas->ScreenRect(object);
    const glm::vec2 centre = rect.Centre();
    const glm::vec2 half = rect.Size() * 0.5f;
    const glm::vec2 d = centre - _center;
    // How far back from the centre towards the start point the edge lies, as a share of the way.
    float share = 1.0f;
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(d[axis]) > 0.0f)
            share = std::min(share, half[axis] / std::abs(d[axis]));
    if (share >= 1.0f || glm::length(d) <= 0.0f)
        return centre;
    return centre - d * share - glm::normalize(d) * kEdgeGap * canvas->Scale();
}

void ArrowMono::Turn(glm::vec2 tip) {
    const glm::vec2 d = tip - _center;
    const float degrees = glm::length(d) > 0.0f ? glm::degrees(std::atan2(-d.x, d.y)) : 0.0f;
    GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

void TutorialMono::Describe(engine::Fields& fields) {
    fields("message", message)("blocker", blocker)("arrow", arrow)("swipe", swipe)("vignette", _vignette);
    fields("normalMessageHolder", normalMessageHolder)("normalText", normalText);
    fields("leftMessageHolder", leftMessageHolder)("leftText", leftText)("leftIcon", leftIcon);
    fields("topMessageHolder", topMessageHolder)("topText", topText)("topIcon", topIcon);
    fields("tutorSprites", tutorSprites)("enableByTutorIds", enableByTutorIds)("enableByTutorObjects",
                                                                               enableByTutorObjects);
}

bool TutorialMono::IsTutorialActive() { return GetCurrent() != nullptr; }

bool TutorialMono::IsActiveTutorialIs(const std::string& id) {
    const data::tutorial* step = GetCurrent();
    return step && step->id == id;
}

const data::tutorial* TutorialMono::GetCurrent() {
    TutorialMono* self = Instance();
    return self ? self->_currentTut : nullptr;
}

bool TutorialMono::IsTutorialShowing() { return IsTutorialActive() && Instance()->_isTutorialVisible; }

bool TutorialMono::CanLevelUp() {
    const data::tutorial* step = GetCurrent();
    return !step || !step->loc_buy;
}

bool TutorialMono::CanUpgrade() {
    const data::tutorial* step = GetCurrent();
    return !step || !step->loc_upgraes;
}

bool TutorialMono::CanNavigate() {
    const data::tutorial* step = GetCurrent();
    return !step || !step->loc_navigation;
}

bool TutorialMono::CanSwap() {
    const data::tutorial* step = GetCurrent();
    if (!step || step->action == "swipe" || step->for_business.empty())
        return true;
    if (step->thread == 1)
        return false;
    return SelectedBusinessId() != step->for_business;
}

// Every subscription ends with this component, so the driver of a main scene that an abdication replaced
// hears nothing more.
void TutorialMono::Start() {
    if (auto* catcher = blocker.Get())
        if (auto* button = catcher->GetComponent<engine::Button>())
            Follow(button->OnClick, [this] { OnBlockerClicked(); });
    Follow(ButtonClickNotify::OnButtonClickedEvent,
           [this](engine::Transform*, const std::string& name) { OnButtonClicked(name); });
    Reset();
    if (auto* vignette = _vignette.Get())
        vignette->SetColour({1, 1, 1, 0});
    Adventure& game = Game();
    Follow(game.OnTutorialStartedEvent, [this](int thread) { OnTutorialStarted(thread); });
    Follow(game.OnTutorialCompletedEvent, [this](int thread) { OnTutorialCompleted(thread); });
    Follow(game.GetStats().OnValueUpdateEvent,
           [this](const Stats::ValueUpdateData& data) { OnStatsValueUpdated(data.id, data.value); });
    Follow(city::MainController::OnBusinessChangedEvent, [this](Business&) { OnBusinessChanged(); });
    Follow(UIManager::OnWindowOpenedEvent, [this](const std::string&) { OnWindowChanged(); });
    Follow(UIManager::OnWindowClosedEvent, [this](const std::string&) {
        OnWindowChanged();
        BackToChainStart();
    });
    Follow(UIManager::OnWindowTabChangedEvent, [this](int) { UpdateTutorVisibility(); });
    // The street's people answer the steps that need them: the first customers, the sparkly one, the quest
    // givers, and the end of a manager's skill.
    Follow(OnSpawnForTutor11, [] {
        if (auto* spawner = city::HumanoidSpawnerManager::Instance())
            spawner->SpawnForTutor11();
    });
    Follow(OnSpawnForTutor9, [] {
        if (auto* spawner = city::HumanoidSpawnerManager::Instance())
            spawner->SpawnForTutor9();
    });
    Follow(OnQuestGiversAllowed, [] {
        if (auto* givers = city::QuestmanController::Instance())
            givers->SetCanInitializeByTutor();
    });
    Follow(city::ManagerHuman::OnSkillDeactivatedAction,
           [this](const std::string& shopId, const std::string& skillId) { OnSkillEnded(shopId, skillId); });
}

// A currency step is checked from when its goal has been read at its setup, so that one with a delay
// waits for it rather than passing at once against a goal of nothing.
void TutorialMono::Step() {
    RetryMissingButton();
    if (!_currentTut || _currentTut->action != "currency" || _currentCollectId.empty())
        return;
    if (_currentCollectNeed <= Game().GetCurrency(_currentCollectId))
        CompleteIt();
    else
        FillCurrencyMessage();
}

// The button a click step asks for may be hidden when the step is set up (its shop panel not shown yet,
// or money spent elsewhere); the step is set up again once the button is there, so it never waits for a
// press on nothing.
void TutorialMono::RetryMissingButton() {
    const data::tutorial* step = _currentTut;
    engine::Object* arrowObject = arrow.Get();
    const bool clickMissing = step && step->action == "click" && _clickObjectId.empty();
    const bool arrowMissing = step && step->action != "click" && !step->show_arrow.empty() && arrowObject &&
                              !arrowObject->IsActive();
    if (!step || !_isTutorialVisible || _waiting || (!clickMissing && !arrowMissing)) {
        retryLeft = kRetrySeconds;
        return;
    }
    retryLeft -= static_cast<float>(Time().delta);
    if (retryLeft > 0.0f)
        return;
    retryLeft = kRetrySeconds;
    if (clickMissing) {
        if (GetWorld().FindObject(step->goal))
            SetupByTask(step);
    } else if (engine::Object* target = GetWorld().FindObject(step->show_arrow)) {
        arrowObject->SetActive(true);
        if (auto* pointer = arrowObject->GetComponent<ArrowMono>())
            pointer->SetTarget(*target, step->arrow_from_x, step->arrow_from_y);
    }
}

void TutorialMono::OnLoadScene(const std::string&) {
    SceneIsLoaded = true;
    _currentBusiness = SelectedBusinessId();
    _currentWindow = UIManager::GetCurrentWindow();
    // The step found now is taken to its shop through its start_business below.
    loading = true;
    Game().StartTutorial(0);
    if (!_currentTut)
        ResumeLaterThread();
    loading = false;
    if (_currentTut) {
        if (!_currentTut->start_business.empty())
            if (Business* business = Game().GetBusiness(_currentTut->start_business))
                if (auto* main = city::MainController::Instance())
                    main->ChangeBusiness(*business, true);
        UpdateTutorVisibility();
    } else if (auto* vignette = _vignette.Get()) {
        vignette->SetColour({1, 1, 1, 1});
    }
    UpdateObjectsVisibility();
}

// A later thread starts with something that happens in the city: the next shop becoming affordable while
// another one is selected, or the first boss falling. Neither need come again after a restart (the camera
// may already be at that shop, the boss is gone), so a thread that had begun goes on where it stopped.
void TutorialMono::ResumeLaterThread() {
    const Tutorial& record = Game().GetTutorial();
    int lastThread = 0;
    for (const data::tutorial& row : data::tutorial::items)
        lastThread = std::max(lastThread, row.thread);
    for (int thread = 1; thread <= lastThread && !_currentTut; ++thread) {
        bool begun = thread == kBossThread && BossHasFallen(kFirstBoss);
        bool open = false;
        // A step done after the first one left open shows a thread that went past it, one played before
        // that step was added to the table: it is not taken up again.
        bool passed = false;
        for (const data::tutorial& row : data::tutorial::items)
            if (row.thread == thread) {
                const bool completed = record.IsTaskCompleted(row.id);
                begun = begun || completed;
                passed = passed || (open && completed);
                open = open || (row.necessary && !completed);
            }
        if (begun && open && !passed)
            Game().StartTutorial(thread);
    }
}

void TutorialMono::OnTutorialStarted(int thread) {
    core::Log::Info("Tutorial starting: {}", thread);
    current_thread = thread;
    StartNextThreadTask(thread, true, {});
}

// A first boss that came during another thread waits for it to end, and is then introduced.
void TutorialMono::OnTutorialCompleted(int) {
    Reset();
    if (std::shared_ptr<Boss> boss = Game().GetCurrentBoss();
        boss && boss->GetId() == kFirstBoss && !_currentTut)
        TakeUpBossLesson();
}

void TutorialMono::OnBossComing(const std::string& bossId) {
    if (bossId == kFirstBoss && !_currentTut)
        TakeUpBossLesson();
}

// The lessons before the boss's own lead to its shop and open it; a player who did that unasked goes
// straight to the boss.
void TutorialMono::TakeUpBossLesson() {
    Adventure& game = Game();
    const auto& rows = data::tutorial::items;
    const auto lesson = std::find_if(rows.begin(), rows.end(),
                                     [](const data::tutorial& row) { return row.goal == kBossGoal; });
    if (lesson == rows.end() || game.GetTutorial().IsTaskCompleted(lesson->id))
        return;
    for (auto row = rows.begin(); row != lesson; ++row)
        if (row->thread == lesson->thread && !game.GetTutorial().IsTaskCompleted(row->id))
            game.SetTaskCompleted(row->id);
    game.StartTutorial(lesson->thread);
}

void TutorialMono::StartNextThreadTask(int thread, bool canSkip, const std::string& from) {
    const bool wasCurrent = _currentTut != nullptr;
    _currentTut = nullptr;
    _currentAmount = 0;
    _currentCollectNeed = 0;
    _currentCollectId.clear();
    Reset();
    Adventure& game = Game();
    const Tutorial& record = game.GetTutorial();
    bool passing = !from.empty();
    const data::tutorial* pick = nullptr;
    for (const data::tutorial& row : data::tutorial::items) {
        if (passing) {
            passing = row.id != from;
            continue;
        }
        const bool completed = record.IsTaskCompleted(row.id);
        if (canSkip && !row.necessary && !completed) {
            Report("tutorial_task_end_", row.id);
            game.SetTaskCompleted(row.id);
            continue;
        }
        if (row.thread == thread && !completed) {
            pick = &row;
            break;
        }
    }
    if (!pick) {
        Statistics::EVENT("tutorial_complete", true);
        if (wasCurrent)
            game.SetTutorialCompleted(current_thread);
        return;
    }
    _currentTut = pick;
    Statistics::EVENT("tutorial_begin", true);
    Report("tutorial_task_start_", pick->id);
    _timestamp = DeltaTime::TimeStampMS();
    GoToLessonShop(*pick);
    if (pick->delay > 0) {
        StartDelay();
        return;
    }
    TintVignette(pick->vignette_alpha);
    const int before = completions;
    SetupByTask(pick);
    if (completions == before)
        UpdateTutorVisibility();
}

// A lesson about one shop that begins while the city shows another (the first spells' purchase moved it,
// or the player looked around during a lesson about no shop) would wait unseen for a shop that nothing
// names. The city goes there, and that move is not the player's swipe.
void TutorialMono::GoToLessonShop(const data::tutorial& step) {
    const std::string& shop = step.for_business;
    auto* main = city::MainController::Instance();
    if (!SceneIsLoaded || loading || !main || shop.empty() || shop == "*" || SelectedBusinessId().empty() ||
        SelectedBusinessId() == shop)
        return;
    const auto& order = main->GetBusinesses();
    const bool inStreet = std::any_of(order.begin(), order.end(), [&](const auto& entry) {
        return entry._data && entry._data->id == shop && entry._mono;
    });
    if (Business* business = inStreet ? Game().GetBusiness(shop) : nullptr) {
        movingToLesson = true;
        main->ChangeBusiness(*business, false);
        movingToLesson = false;
    }
}

void TutorialMono::TintVignette(float alpha) {
    auto* vignette = _vignette.Get();
    if (!vignette)
        return;
    engine::Tweens::Kill(*vignette);
    engine::Ref<engine::Image> ref(*vignette);
    // The colour scale stops at 1, so any tint of 1/255 or more is fully opaque.
    const float target = std::clamp(alpha * 255.0f, 0.0f, 1.0f);
    engine::Tweens::To(
        *vignette, [ref] { return ref ? ref->GetColour().Vec() : glm::vec4(1); },
        [ref](glm::vec4 c) {
            if (ref)
                ref->SetColour({c.r, c.g, c.b, c.a});
        },
        glm::vec4(1, 1, 1, target), 2.0f);
}

void TutorialMono::StartDelay() {
    _waiting = false;
    ++delayStarts;
    Stop(delayRoutine);
    delayRoutine = Run(WaitDelay());
}

// A step that completes at its own setup has already chosen the next one, which was hidden while this
// wait still counted as running; that one is shown now, unless it began a wait of its own.
engine::Routine TutorialMono::WaitDelay() {
    _waiting = true;
    const int mine = delayStarts;
    const float delay = _currentTut ? _currentTut->delay : 0.0f;
    co_await engine::Seconds(delay);
    SetupByTask(_currentTut);
    if (delayStarts != mine)
        co_return;
    _waiting = false;
    UpdateTutorVisibility();
}

void TutorialMono::UpdateTutorVisibility() {
    if (!_currentTut)
        return;
    const data::tutorial& step = *_currentTut;
    bool wanted = step.for_window == "*" || step.for_window == _currentWindow;
    if (wanted && !_currentWindow.empty() && _currentWindow == step.for_window)
        wanted = UIManager::GetCurrentTab() == step.for_tab;
    wanted = wanted && (step.for_business == "*" || step.for_business == _currentBusiness) && !_waiting;
    if (!wanted && _isTutorialVisible) {
        _isTutorialVisible = false;
        Hide();
    } else if (wanted && !_isTutorialVisible) {
        _isTutorialVisible = true;
        const int before = completions;
        if (step.delay > 0)
            StartDelay();
        else
            SetupByTask(&step);
        if (completions != before)
            return;
    }
    if (_currentTut && _currentTut->id == "tutor_4.2" && _currentWindow == UIManager::WINDOW_UPGRADES)
        CompleteIt();
}

void TutorialMono::SetupByTask(const data::tutorial* step) {
    if (!step) {
        core::Log::Error("[{}]: SetupByTask::Task is null", GetObject().Path());
        Reset();
        return;
    }
    _isTutorialVisible = true;
    const std::string picture = [&]() -> std::string {
        for (const std::string& name : tutorSprites)
            if (name == step->id)
                return name;
        return {};
    }();
    for (auto* holder : {normalMessageHolder.Get(), leftMessageHolder.Get(), topMessageHolder.Get()})
        if (holder)
            holder->SetActive(false);
    engine::Object* shown = normalMessageHolder.Get();
    _currentTextObject = normalText;
    if (!picture.empty()) {
        const auto* canvas = GetObject().GetComponentInParent<engine::Canvas>();
        const engine::Sprite* sprite =
            canvas && canvas->Sprites() ? canvas->Sprites()->Find(picture) : nullptr;
        const bool wide = sprite && sprite->Size().x > sprite->Size().y;
        shown = wide ? topMessageHolder.Get() : leftMessageHolder.Get();
        _currentTextObject = wide ? topText : leftText;
    }
    if (shown)
        shown->SetActive(true);
    for (auto* icon : {leftIcon.Get(), topIcon.Get()})
        if (icon)
            icon->SetSprite(picture);
    for (const std::string& path : step->play_animation)
        if (!path.empty())
            if (engine::Object* object = GameUtils::FindTarget(GetWorld(), path))
                AnimateGO(*object);

    const int before = completions;
    if (CompletesEarly(*step) || completions != before)
        return;

    core::Log::Info("Showing tutorial: {}", step->id);
    _localTutor = local::tutorial::get(step->id, true);
    if (!_localTutor) {
        core::Log::Error("[{}]: SetupByTask::No local for tutorial: {}", GetObject().Path(), step->id);
        Reset();
        return;
    }
    SetupByAction(*step, _localTutor->desc);
    if (completions != before)
        return;
    if (auto* arrowObject = arrow.Get(); arrowObject && !arrowObject->IsActive() && !step->show_arrow.empty())
        if (engine::Object* target = GameUtils::FindTarget(GetWorld(), step->show_arrow)) {
            arrowObject->SetActive(true);
            if (auto* pointer = arrowObject->GetComponent<ArrowMono>())
                pointer->SetTarget(*target, step->arrow_from_x, step->arrow_from_y);
        }
    PlaceMessage(*step);
}

bool TutorialMono::CompletesEarly(const data::tutorial& step) {
    Adventure& game = Game();
    const std::string& id = step.id;
    const double customers = game.GetStats().Get("gCustomerTotal");
    const bool complete = (step.chain == 1 && game.IsUpgradeExists("bakery.profit1")) ||
                          (step.chain == 4 && game.IsQuestExists("qFirstSpells_1")) ||
                          (id == "tutor_9" && LevelOf("jewelery") >= 3) ||
                          (id == "tutor2_stationary1" && SelectedBusinessId() == "stationary") ||
                          (id == "tutor_11" && customers > 0) || (id == "tutor_11.1" && customers > 1);
    if (complete) {
        CompleteIt();
        return true;
    }
    if (id == "tutor2_stationary2" && LevelOf("stationary") >= 1) {
        CompleteThread(step.thread);
        return true;
    }
    if (id == "tutor_3" && LevelOf("bakery") >= 5) {
        CompleteIt();
        return true;
    }
    if (id == "tutor_investor")
        OnQuestGiversAllowed.Raise();
    if ((id == "tutor_8.05" && IsOpening("clothing")) || (id == "tutor_8.056" && LevelOf("clothing") >= 1)) {
        CompleteIt();
        return true;
    }
    if (id == "tutor_7.1" || id == "tutor_5.3" || id == "tutor_7.2")
        if (auto* main = city::MainController::Instance())
            main->SetButtonMuliplier(id == "tutor_7.2" ? 10 : 1);
    // The jewellery shop bought by a stray tap before its lesson: its button now hurries, which is not
    // offered until the lesson after, so the lesson would wait for a button that never shows.
    if (id == "tutor_5.3" && IsOpening("jewelery")) {
        CompleteIt();
        return true;
    }
    // Only while the step's own shop is selected: at a location load the step is set up before its shop is,
    // and a shop opened long ago would pass the lesson over.
    if (id == "tutor_8.05" && !_currentBusiness.empty() &&
        (step.for_business == "*" || step.for_business == _currentBusiness) &&
        (IsOpening(_currentBusiness) || LevelOf(_currentBusiness) >= 1)) {
        CompleteIt();
        return true;
    }
    // A skill lesson closed while its skill ran comes back with the skill spent and over, since a cast does
    // not outlive the game: the manager now casts it without asking, so its button never shows again.
    if (const data::tutorial* wait = SkillWaitOf(step.chain);
        wait && game.SkillAlreadyUsed(wait->goal) && RunningChainSkills(step.chain).empty()) {
        CompleteChain(step.chain);
        return true;
    }
    return false;
}

void TutorialMono::ShowMessage(const std::string& text) {
    if (auto* panel = message.Get())
        panel->SetActive(true);
    if (auto* label = _currentTextObject.Get())
        label->SetText(text);
}

void TutorialMono::SetupByAction(const data::tutorial& step, const std::string& desc) {
    const std::string& action = step.action;
    if (action == "tap") {
        if (auto* catcher = blocker.Get())
            catcher->SetActive(true);
        if (!desc.empty())
            ShowMessage(desc);
        if (step.goal == kBossGoal)
            if (engine::Object* spot = GetWorld().FindObject(kCameraSpotBoss))
                if (auto* camera = spot->GetComponent<engine::VirtualCamera>()) {
                    _currentCameraSpot = engine::Ref<engine::VirtualCamera>(*camera);
                    camera->SetPriority(1000);
                }
    } else if (action == "waitskill") {
        waitForSkillEnd = step.goal;
        if (!desc.empty()) {
            ShowMessage(desc);
            FillCurrencyMessage();
        }
    } else if (action == "currency") {
        std::string currency, amount;
        GameUtils::SplitString(step.goal, ":", currency, amount);
        _currentCollectId = currency;
        _currentCollectNeed = GameUtils::str2double(amount);
        if (!desc.empty()) {
            ShowMessage(desc);
            FillCurrencyMessage();
        }
    } else if (action == "managerclick" || action == "click" || action == "swipe") {
        if (action == "swipe")
            if (auto* hint = swipe.Get())
                hint->SetActive(true);
        if (!desc.empty())
            ShowMessage(desc);
        if (action == "click")
            UpdateArrowTarget();
    }
    if (step.id == "tutor_9.1")
        OnSpawnForTutor9.Raise();
    // Also at the serving steps themselves, so that a game closed after the first customers came finds
    // them again; the crowd places them once per street.
    if (step.id == "tutor_2.5" || step.id == "tutor_11" || step.id == "tutor_11.1")
        OnSpawnForTutor11.Raise();
    if (action == "collect" || action == "collect_customer") {
        if (auto* panel = message.Get())
            panel->SetActive(true);
        std::string statistic, amount;
        GameUtils::SplitString(step.goal, ":", statistic, amount);
        _currentCollectId = statistic;
        _currentCollectNeed = ObjectExtensionsClass::ToDouble(nlohmann::ordered_json(amount));
        _currentAmount = Game().GetStats().Get(statistic);
        FillCollectMessage();
        // A goal already reached when the step is set up would otherwise wait for a change that may never
        // come.
        if (_currentCollectNeed - _currentAmount <= 0)
            CompleteIt();
    }
}

void TutorialMono::PlaceMessage(const data::tutorial& step) {
    const float invert = static_cast<float>(step.invert);
    if (auto* panel = message.Get()) {
        engine::Transform& t = panel->GetTransform();
        t.SetLocalScale({invert, 1, 1});
        const glm::vec2 screen = engine::Camera::ScreenSize();
        const glm::vec2 local = ToParent(*panel, {screen.x * 0.5f, step.popup_y * screen.y});
        t.SetLocalPosition(glm::vec3(local, t.LocalPosition().z));
    }
    for (engine::Component* part : std::initializer_list<engine::Component*>{
             normalText.Get(), leftText.Get(), topText.Get(), topIcon.Get(), leftIcon.Get()})
        if (part)
            part->GetTransform().SetLocalScale({invert, 1, 1});
}

void TutorialMono::UpdateArrowTarget() {
    if (!_currentTut)
        return;
    engine::Object* arrowObject = arrow.Get();
    if (_currentTut->action != "click") {
        if (arrowObject)
            arrowObject->SetActive(false);
        return;
    }
    if (arrowObject)
        arrowObject->SetActive(true);
    engine::Object* goal = GameUtils::FindTarget(GetWorld(), _currentTut->goal);
    if (!goal) {
        core::Log::Warning("SetupByTask:: target gameobject not found: {}", _currentTut->goal);
        Reset();
        return;
    }
    _clickObjectId = goal->Name();
    engine::Object* target = goal;
    if (!_currentTut->show_arrow.empty()) {
        target = GameUtils::FindTarget(GetWorld(), _currentTut->show_arrow);
        if (!target)
            return;
    }
    if (auto* pointer = arrowObject ? arrowObject->GetComponent<ArrowMono>() : nullptr)
        pointer->SetTarget(*target, _currentTut->arrow_from_x, _currentTut->arrow_from_y);
}

void TutorialMono::CompleteIt() {
    if (!_currentTut)
        return;
    ++completions;
    const data::tutorial step = *_currentTut;
    core::Log::Info("TUT DT MS: {}", DeltaTime::TimeStampMS() - _timestamp);
    if (step.id == "tutor2_stationary3")
        if (auto* camera = _currentCameraSpot.Get()) {
            camera->SetPriority(0);
            _currentCameraSpot.Reset();
        }
    Adventure& game = Game();
    std::string from;
    if (step.chain == 0) {
        game.SetTaskCompleted(step.id);
        Report("tutorial_task_end_", step.id);
    } else {
        const auto& rows = data::tutorial::items;
        std::size_t at = 0;
        while (at < rows.size() && rows[at].id != step.id)
            ++at;
        if (at + 1 < rows.size() && rows[at + 1].chain == step.chain) {
            from = step.id;
        } else {
            StoreChain(step.chain);
        }
    }
    UpdateObjectsVisibility();
    StartNextThreadTask(current_thread, false, from);
}

void TutorialMono::StoreChain(int chain) {
    Adventure& game = Game();
    for (const data::tutorial& row : data::tutorial::items)
        if (row.chain == chain && !game.GetTutorial().IsTaskCompleted(row.id)) {
            game.SetTaskCompleted(row.id);
            Report("tutorial_task_end_", row.id);
        }
}

void TutorialMono::CompleteChain(int chain) {
    ++completions;
    StoreChain(chain);
    UpdateObjectsVisibility();
    StartNextThreadTask(current_thread, false, {});
}

void TutorialMono::CompleteThread(int thread) {
    ++completions;
    Adventure& game = Game();
    for (const data::tutorial& row : data::tutorial::items)
        if (row.thread == thread && !game.GetTutorial().IsTaskCompleted(row.id))
            game.SetTaskCompleted(row.id);
    UpdateObjectsVisibility();
    StartNextThreadTask(current_thread, false, {});
}

void TutorialMono::UpdateObjectsVisibility() {
    const Tutorial& record = Game().GetTutorial();
    // A table without the swiping step has nothing to teach first, so swipes are free from the start.
    if (auto* surface = GetWorld().FindComponent<city::SwipeController>(engine::Include::Inactive))
        surface->SetEnabledSwipes(record.IsTaskCompleted(kSwipeStep) ||
                                  !data::tutorial::get(kSwipeStep, false));
    for (std::size_t i = 0; i < enableByTutorIds.size(); ++i) {
        engine::Object* object = i < enableByTutorObjects.size() ? enableByTutorObjects[i].Get() : nullptr;
        if (!object) {
            core::Log::Error("[{}]: UpdateObjectsVisibility:: some object is null", GetObject().Path());
            continue;
        }
        object->SetActive(record.IsTaskCompleted(enableByTutorIds[i]));
    }
}

void TutorialMono::FillCurrencyMessage() {
    auto* label = _currentTextObject.Get();
    if (!label || !_localTutor)
        return;
    const double left = _currentCollectNeed - Game().GetCurrency(_currentCollectId);
    label->SetText(Replace(_localTutor->desc, "{count}", GameUtils::formatbig(left)));
}

void TutorialMono::FillCollectMessage() {
    auto* label = _currentTextObject.Get();
    if (!label || !_localTutor)
        return;
    label->SetText(
        Replace(_localTutor->desc, "{count}", core::FormatGeneral(_currentCollectNeed - _currentAmount)));
}

void TutorialMono::AnimateGO(engine::Object& object) {
    engine::Transform& t = object.GetTransform();
    engine::Sequence pulse;
    pulse.Append(engine::Tweens::Scale(t, 1.2f, 1.0f)).Append(engine::Tweens::Scale(t, 1.0f, 1.0f));
    pulse.SetLoops(-1, engine::LoopType::Restart);
    pulses.push_back(pulse);
    pulsedObjects.emplace_back(object);
}

void TutorialMono::StopAnimations() {
    for (engine::Tween& pulse : pulses)
        pulse.Kill();
    for (auto& object : pulsedObjects)
        if (object)
            object->GetTransform().SetLocalScale(glm::vec3(1.0f));
    pulses.clear();
    pulsedObjects.clear();
}

void TutorialMono::ShowParts(bool arrowShown, bool messageShown, bool blockerShown, bool swipeShown) {
    const std::pair<engine::Object*, bool> parts[] = {{arrow.Get(), arrowShown},
                                                      {message.Get(), messageShown},
                                                      {blocker.Get(), blockerShown},
                                                      {swipe.Get(), swipeShown}};
    for (auto [object, shown] : parts)
        if (object)
            object->SetActive(shown);
}

void TutorialMono::Hide() {
    ShowParts(false, false, false, false);
    StopAnimations();
}

void TutorialMono::Reset() {
    StopAnimations();
    _clickObjectId.clear();
    ShowParts(false, false, false, false);
}

void TutorialMono::SetCharacterVisibility(bool visible) {
    if (_currentTut)
        if (auto* panel = message.Get())
            panel->SetActive(visible);
}

void TutorialMono::OnBlockerClicked() {
    Host().PlaySound("click");
    if (!_currentTut) {
        core::Log::Error("[{}]: TutorialMono::OnBlockerClicked:: Null tutorial", GetObject().Path());
        Reset();
        return;
    }
    if (_currentTut->action != "tap") {
        core::Log::Error("[{}]: TutorialMono::OnBlockerClicked:: wrong tut action", GetObject().Path());
        Reset();
        return;
    }
    CompleteIt();
}

void TutorialMono::OnButtonClicked(const std::string& name) {
    if (!_currentTut || (_currentTut->action != "click" && _currentTut->action != "managerclick"))
        return;
    core::Log::Info("TutorialMono:buttonName:{}", name);
    core::Log::Info("TutorialMono:_clickObjectId:{}", _clickObjectId);
    // A button can be reported more than once for one press (by its own notifier and by the panel that
    // owns it); one press completes one step, never also the next step that asks for the same button.
    if (name == lastClickName && Time().frameCount == lastClickFrame)
        return;
    if (name == _clickObjectId || _currentTut->goal.find(name) != std::string::npos) {
        lastClickName = name;
        lastClickFrame = Time().frameCount;
        CompleteIt();
    }
}

void TutorialMono::OnStatsValueUpdated(const std::string& id, double value) {
    if (!_currentTut || _currentCollectId.empty() || _currentCollectId != id)
        return;
    _currentAmount = value;
    if (_currentCollectNeed - value <= 0)
        CompleteIt();
    else
        FillCollectMessage();
}

void TutorialMono::OnBusinessChanged() {
    _currentBusiness = SelectedBusinessId();
    if (movingToLesson)
        return;
    if (_currentTut && _currentTut->action == "swipe")
        CompleteIt();
    else
        UpdateTutorVisibility();
}

void TutorialMono::OnWindowChanged() {
    _currentWindow = UIManager::GetCurrentWindow();
    UpdateTutorVisibility();
}

// A lesson inside a window would wait, hidden, for a window that nothing asks the player to open again:
// the player closed it without doing the lesson, or another window came instead (a manager tapped without
// the mana for a skill); its chain starts over at the step that opens the window.
void TutorialMono::BackToChainStart() {
    const data::tutorial* step = _currentTut;
    if (!step || step->chain == 0 || step->for_window.empty() || step->for_window == "*" ||
        step->for_window == _currentWindow)
        return;
    StartNextThreadTask(current_thread, false, {});
}

void TutorialMono::OnSkillEnded(const std::string&, const std::string& skillId) {
    if (waitForSkillEnd.empty() || !_currentTut || _currentTut->action != "waitskill")
        return;
    // A tap on the shop's other manager may have cast that one's skill instead of the lesson's; the lesson
    // is over once no manager it names is casting any more.
    if (skillId != waitForSkillEnd && !RunningChainSkills(_currentTut->chain).empty())
        return;
    waitForSkillEnd.clear();
    CompleteIt();
}

} // namespace ui
