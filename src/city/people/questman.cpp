/*
 * Runs quest givers from unlock to payout. The controller polls until location, waypoints and
 * tutorial allow it, has the spawner place a figure per unlocked quest, and then reacts to unlock
 * events. A figure walks to a free quest waypoint, shows an emotion there, and on a tap either
 * raises the info signal or claims the reward. Departures go through Kill, which tells the
 * controller, frees the waypoint and returns the figure to its pool, so its fields must be reset
 * for the next life.
 */
#include "city/people/questman.h"

#include "city/city_host.h"
#include "city/effects/particle_manager.h"
#include "city/people/humanoid_spawner.h"
#include "core/log.h"
#include "core/numeric.h"
#include "engine/render/drawn_components.h"
#include "engine/scene/object.h"
#include "engine/scene/pool.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "state/adventure.h"
#include "state/quest.h"
#include "state/statistics.h"
#include "state/tutorial.h"
#include "tables/data_tables.h"
#include "tables/number_text.h"

namespace city {

namespace {
constexpr const char* kQuestsTask = "tutor_investor";
constexpr float kHappySeconds = 3.0f;
constexpr float kRewardFlightScale = 4.0f;

// Reward amounts are stored as text; one that fails to parse is logged and counts as 0, so the
// exception never reaches the claim.
double AmountOf(const std::string& text) {
    try {
        return GameUtils::str2double(text);
    } catch (const std::exception&) {
        core::Log::Error("Not a number: {}", text);
        return 0;
    }
}
} // namespace

void QuestmanHuman::Start() {
    Follow(Quest::OnQuestCompletedEvent, [this](Quest& quest) {
        // The event reports whichever quest was completed, so each figure filters for its own
        // object. A giver still walking ignores it, because UpdateEmo on arrival checks completion
        // again.
        if (_quest.get() != &quest || _state != State::InShop)
            return;
        UpdateEmo();
        RunOwn(PlayAnimationAndThen(HumanAnimationState::male_emotion_happy, kHappySeconds,
                                    HumanAnimationState::Dance));
    });
    if (Adventure* game = CityHost::Current().GetAdventure())
        // By id: after an abdication the game tracks new quest objects, and a giver that was walking then
        // holds the old one of the same quest.
        Follow(game->OnQuestAddedEvent, [this](Quest& quest) {
            if (_quest && _quest->GetID() == quest.GetID())
                Kill(true);
        });
}

// A pooled figure keeps the fields of its last life. The speed in particular must be set again,
// since Despawn leaves it at 0.
void QuestmanHuman::OnSpawned() {
    WalkableHuman::OnSpawned();
    _state = State::None;
    _quest.reset();
    _speedOnStart = defaultSpeed;
    SetSpeed(defaultSpeed);
    ReleaseWaypoint();
}

void QuestmanHuman::ReleaseWaypoint() {
    if (Waypoint* point = _currentWaypoint.Get())
        point->SetUsed(false);
    _currentWaypoint.Reset();
}

// Takes the tracked shared pointer by id instead of keeping the reference, so the figure shares
// ownership of the quest. If the id is not tracked, _quest is null and taps do nothing.
void QuestmanHuman::Setup(Quest& quest) {
    Adventure* game = CityHost::Current().GetAdventure();
    _quest = game ? game->GetTrackedQuest(quest.GetID()) : nullptr;
    GoQuestshop();
}

void QuestmanHuman::GoQuestshop() {
    // Replaces the random reach of 3.5 to 5 rolled in Wake, so the giver comes within 1.5 of its
    // point before it counts as arrived.
    SetTargetReachDistance(kReach);
    _state = State::GoingToShop;
    const std::string business = _quest ? _quest->GetBusinessID() : std::string();
    WaypointController* points = Waypoints();
    Waypoint* point = points ? points->GetQuestWaypoint(business) : nullptr;
    if (!point) {
        core::Log::Warning("Waypoint for business not found: {}", business);
        return;
    }
    _currentWaypoint = engine::Ref<Waypoint>(point);
    // The mark makes GetQuestWaypoint skip this point for later givers. It is set together with
    // _currentWaypoint, which ReleaseWaypoint needs to undo it.
    point->SetUsed(true);
    SetAnimation(HumanAnimationState::WalkHappy);
    Go(point);
}

void QuestmanHuman::OnArrived() {
    WalkableHuman::OnArrived();
    Stop();
    UpdateEmo();
    _state = State::InShop;
}

void QuestmanHuman::UpdateEmo() {
    if (!_quest)
        return;
    if (_quest->IsCompleted()) {
        DoEmotion(EmojiController::EMO_QUEST_COMPLETE);
        SetAnimation(HumanAnimationState::Dance);
    } else {
        DoEmotion(EmojiController::EMO_QUEST);
    }
}

// The outcome depends on the quest: an open one only raises the signal and the giver stays, while
// a completed one ends with the giver leaving, whether or not the claim paid.
void QuestmanHuman::OnTap() {
    if (!_quest || IsDespawning())
        return;
    // A quest of an ended playthrough, or one claimed since, is not the game's to pay: the giver just leaves.
    if (Adventure* game = CityHost::Current().GetAdventure();
        game && game->GetTrackedQuest(_quest->GetID()) != _quest) {
        Kill(true);
        return;
    }
    if (!_quest->IsCompleted()) {
        OnShowQuestInfo.Raise(*_quest, *this);
        return;
    }
    if (_quest->IsUnlocked())
        Claim();
    else
        core::Log::Error("Trying to claim wrong quest reward");
    Kill(true);
}

void QuestmanHuman::Claim() {
    Adventure* game = CityHost::Current().GetAdventure();
    // Forgotten first, so that the claim's own added-quest event does not send the figure off twice.
    std::shared_ptr<Quest> quest = std::move(_quest);
    // AddQuest decides whether the claim counts. If it returns false, no reward, save or statistic
    // follows.
    if (!game || !game->AddQuest(quest))
        return;
    const data::quest* row = quest->GetQuestData();
    if (!row)
        return;
    const double amount = AmountOf(row->reward_amount);
    // The amount is passed both as a double and as a 64-bit integer; the saturating cast keeps a
    // huge value at the integer limit instead of overflowing.
    Adventure::RewardStruct reward = game->ProcessReward(row->id, row->reward_type, row->reward_value, amount,
                                                         core::SaturatingCast<int64_t>(amount));
    if (auto* effects = ParticleManager::Instance())
        effects->RewardMove(reward, ScreenPosition(), kRewardFlightScale);
    // Saved after ProcessReward, so the claimed quest and its reward go into the same save.
    game->Save();
    Statistics::EVENT_ACC("acc_quest_claim", 1, true);
    PlayCitySound("questman_blow");
}

void QuestmanHuman::Kill(bool withAnimation) {
    // Makes repeated calls harmless: a second Kill during the despawn neither plays the effect nor
    // notifies the controller again.
    if (IsDespawning())
        return;
    if (QuestmanController* controller = QuestmanController::Instance())
        controller->QuestmanKilled(*this);
    if (withAnimation)
        if (auto* effects = ParticleManager::Instance())
            effects->QuestmanBlowEffect(GetTransform());
    // The point is released and forgotten, so the next life of this pooled figure cannot free it again
    // while another quest giver stands there.
    ReleaseWaypoint();
    _quest.reset();
    Despawn();
}

void QuestmanHuman::DespawnMainObject() {
    if (HumanoidSpawnerManager* spawner = HumanoidSpawnerManager::Instance())
        spawner->RemoveHuman(*this);
    else
        GetWorld().Pool().Return(GetObject());
}

void QuestmanController::Wake() {
    Singleton::Wake();
    Follow(Quest::OnQuestUnlockedEvent, [this](Quest& quest) {
        // Quests unlocked before initialization are skipped here because Initialize collects them
        // itself; spawning in both places would give one quest two figures.
        if (isInitialized)
            if (HumanoidSpawnerManager* spawner = HumanoidSpawnerManager::Instance())
                spawner->SpawnQuestManForQuest(quest);
    });
}

// Polls each step because the conditions come true at different times. During the tutorial, either
// SetCanInitializeByTutor or the completed task opens the way.
void QuestmanController::Step() {
    if (isInitialized || !SceneIsLoaded || !WaypointController::Instance())
        return;
    Adventure* game = CityHost::Current().GetAdventure();
    if (!game)
        return;
    if (CityHost::Current().IsTutorialActive() && !canInitByTutor &&
        !game->GetTutorial().IsTaskCompleted(kQuestsTask))
        return;
    Initialize();
}

void QuestmanController::Initialize() {
    Adventure* game = CityHost::Current().GetAdventure();
    HumanoidSpawnerManager* spawner = HumanoidSpawnerManager::Instance();
    if (game && spawner) {
        // The matching quests are copied out first, so nothing the spawning does to the tracked
        // quests can disturb the loop over them.
        std::vector<std::shared_ptr<Quest>> quests;
        for (const auto& [id, quest] : game->GetTrackedQuests())
            if (quest && quest->GetLocation() == game->GetCurrentLocation() && quest->IsUnlocked())
                quests.push_back(quest);
        for (const auto& quest : quests)
            spawner->SpawnQuestManForQuest(*quest);
    }
    isInitialized = true;
}

void QuestmanController::RegiesterQuestman(QuestmanHuman& human) { _questmans.emplace_back(&human); }

// Also drops references whose figure no longer exists. Once the list is empty, IsPrefabsDespawned
// reports that the location may go.
void QuestmanController::QuestmanKilled(QuestmanHuman& human) {
    std::erase_if(_questmans,
                  [&human](const engine::Ref<QuestmanHuman>& ref) { return !ref || ref.Get() == &human; });
    if (_questmans.empty())
        IsPrefabsDespawned = true;
}

// Compares the quest's own business id. A giver whose quest has an empty id is found only under
// the empty id, although GetQuestWaypoint sends it to the maximum business.
std::vector<QuestmanHuman*> QuestmanController::GetQuestmansForBusiness(const std::string& id) const {
    std::vector<QuestmanHuman*> found;
    for (const auto& ref : _questmans)
        if (QuestmanHuman* human = ref.Get();
            human && human->GetQuest() && human->GetQuest()->GetBusinessID() == id)
            found.push_back(human);
    return found;
}

void QuestmanController::OnBeforeUnloadScene() {
    SceneIsLoaded = false;
    isInitialized = false;
    IsPrefabsDespawned = _questmans.empty();
    // Iterates over a copy because Kill calls QuestmanKilled, which erases from _questmans and
    // would invalidate the iterators.
    for (const auto& ref : std::vector<engine::Ref<QuestmanHuman>>(_questmans))
        if (QuestmanHuman* human = ref.Get())
            human->Kill(false);
}

void QuestmanBlowEffectMono::Emit(int count) {
    engine::Object* object = s1.Get();
    auto* particles = object ? object->GetComponent<engine::Particles>() : nullptr;
    if (!particles)
        return;
    // Particles of an earlier burst are removed first, so a reused effect does not mix them with
    // the new ones.
    particles->System().Clear();
    particles->System().Simulate(0.0001f, true);
    particles->System().Emit(count);
}

void QuestmanBlowEffectMono::Stop() {
    engine::Object* object = s1.Get();
    if (auto* particles = object ? object->GetComponent<engine::Particles>() : nullptr)
        particles->System().Clear();
}

} // namespace city
