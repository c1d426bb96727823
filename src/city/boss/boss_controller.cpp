/*
 * Runs the life of a location's boss from choosing it to paying for its defeat. TrySpawnBoss
 * brings back the current boss, takes the next one, or waits for a business to open; all of these
 * end in SpawnBoss, which sets up a pooled figure and shows the health panel. The figure reports
 * back through DespawnBoss, where the defeat is rewarded and saved, and through RemoveBoss, where
 * it returns to the pool. _bossCurrent links these steps and SceneIsLoaded decides whether another
 * boss is tried afterwards.
 */
#include "city/boss/boss_controller.h"

#include "city/boss/boss_human.h"
#include "city/city_host.h"
#include "city/main_controller.h"
#include "city/people/humanoid_spawner.h"
#include "city/people/walkable_human.h"
#include "core/log.h"
#include "core/random.h"
#include "engine/scene/object.h"
#include "engine/scene/pool.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "state/business.h"
#include "state/location.h"
#include "state/statistics.h"
#include "state/tutorial.h"
#include "tables/data_tables.h"
#include "tables/number_text.h"

#include <charconv>

namespace city {

namespace {
constexpr const char* kCrowdTask = "tutor_9.1";
constexpr const char* kFirstBoss = "boss_first";
constexpr int kBossTutorialThread = 2;

// str2double reports bad text by throwing; here that becomes a logged 0, so one bad table cell
// does not stop the caller.
double BigNumber(const std::string& text) {
    try {
        return GameUtils::str2double(text);
    } catch (const std::exception&) {
        core::Log::Error("Not a number: {}", text);
        return 0;
    }
}

// The whole text must be a number: "1.5" gives 1.5, while "1.5x" and an empty text give 1, the
// neutral scale.
float ScaleOf(const std::string& text) {
    float value = 1.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 1.0f;
}

template <typename View>
View* FindView(engine::World& world) {
    // Views can be switched off while they have nothing to show, so inactive objects are searched
    // too.
    return world.FindComponent<View>(engine::Include::Inactive);
}
} // namespace

void BossController::Describe(engine::Fields& fields) {
    fields("bossTemplate", bossTemplate)("neutralModels", neutralModels)("fantasyModels", fantasyModels)(
        "apocalypseModels", apocalypseModels);
}

void BossController::Wake() {
    Singleton::Wake();
    _adventure = CityHost::Current().GetAdventure();
    _holder = engine::Ref<engine::Object>(GetObject().Find("Holder"));
}

// False without a controller, a figure or a record, and also once health has reached 0, even
// though the figure may still be playing its death.
bool BossController::IsBossActive() {
    BossController* self = Instance();
    BossHuman* boss = self ? self->_bossCurrent.Get() : nullptr;
    return boss && boss->BossData() && boss->BossData()->GetHealth() > 0;
}

engine::Object* BossController::BossViewerBottomPosition() const {
    BossHealthView* view = FindView<BossHealthView>(GetWorld());
    if (!view) {
        core::Log::Error("Boss Viewer is null!");
        return nullptr;
    }
    return view->BottomTarget();
}

void BossController::OnLoadScene(const std::string&) {
    SceneIsLoaded = true;
    _adventure = CityHost::Current().GetAdventure();
    TrySpawnBoss();
}

// The order matters: an undefeated boss comes before a new one, and the opening event is followed
// only when no open business allows a boss yet.
void BossController::TrySpawnBoss() {
    if (!_adventure)
        return;
    if (auto current = _adventure->GetCurrentBoss()) {
        SpawnBoss(current, nullptr);
        return;
    }
    for (const auto& business : _adventure->GetOpenedBusinessesAtCurrentLocation())
        if (_adventure->IsCanSpawnBoss(business->GetID())) {
            BornToBeBoss(nullptr);
            return;
        }
    // RetryLater can bring control here again, so the old subscription is dropped first; otherwise
    // one opening would be handled twice.
    openedHandler.Clear();
    MainController::OnBusinessOpenedEvent.Connect(
        openedHandler, [this](Business& business) { OnBusinessStartOpening(business); });
}

void BossController::OnBusinessStartOpening(Business& business) {
    // A business that fails these tests leaves the subscription in place, so a later opening gets
    // its chance.
    if (!_adventure || !_adventure->GetTutorial().IsTaskCompleted(kCrowdTask) ||
        !_adventure->IsCanSpawnBoss(business.GetID()))
        return;
    // Unsubscribed before the spawn, so the next business to open does not bring a second boss.
    openedHandler.Clear();
    WaypointController* points = WaypointController::Instance();
    BornToBeBoss(points ? points->GetShopPrezoneWaypoint(business.GetID()) : nullptr);
}

void BossController::BornToBeBoss(Waypoint* waypoint) {
    std::shared_ptr<Boss> boss = _adventure->GetNextBoss();
    if (!boss) {
        core::Log::Error("BOSS CONTROLLER: can't create new boss!");
        return;
    }
    SpawnBoss(boss, waypoint);
    // Saved at once, so the newly chosen boss is part of the save before anything happens to it.
    _adventure->Save();
}

void BossController::SpawnBoss(const std::string& id) {
    // This way in builds a record straight from the table, without asking the adventure for its
    // next boss, and so refuses to replace one that is already in the city.
    if (_bossCurrent) {
        core::Log::Error("Can't spawn new boss because current boss!");
        return;
    }
    const data::boss* row = data::boss::get(id, false);
    if (!row) {
        core::Log::Error("Can't find a boss data for difficult: {}", id);
        return;
    }
    SpawnBoss(std::make_shared<Boss>(row), nullptr);
}

// Searches the three lists as one and takes the first prefab of that name. An unknown name falls
// back to a random model from all lists, so a boss still gets a body; null comes back only when
// the lists are empty, the chosen entry is empty or the pool gives nothing.
engine::Object* BossController::TakeModel(const std::string& name) {
    std::vector<const engine::Prefab*> all;
    for (const auto* list : {&neutralModels, &fantasyModels, &apocalypseModels})
        for (const auto& prefab : *list)
            all.push_back(&prefab);
    if (all.empty()) {
        core::Log::Error("The boss model list is empty");
        return nullptr;
    }
    const engine::Prefab* chosen = nullptr;
    for (const auto* prefab : all)
        if (prefab->name == name) {
            chosen = prefab;
            break;
        }
    // Range leaves out its upper bound: with 4 models it gives 0 to 3, which are the valid
    // indexes.
    if (!chosen)
        chosen = all[static_cast<std::size_t>(core::Random::Range(0, static_cast<int>(all.size())))];
    if (chosen->Empty()) {
        core::Log::Error("A boss model is missing");
        return nullptr;
    }
    return GetWorld().Pool().Take(*chosen).Get();
}

void BossController::SpawnBoss(std::shared_ptr<Boss> boss, Waypoint* waypoint) {
    if (!boss || !_adventure)
        return;
    const data::boss* row = data::boss::get(boss->GetId(), true);
    if (!row)
        return;
    const float healthMax = static_cast<float>(BigNumber(row->health));
    // A saved boss may have more health than the table now grants. With 500 saved and 300 in the
    // table it continues at 300, so the panel does not start above its maximum.
    if (boss->GetHealth() > healthMax) {
        boss->SetHealth(healthMax);
        _adventure->Save();
    }
    if (boss->GetHealth() <= 0) {
        core::Log::Error("Spawned Boss has zero Health!");
        return;
    }
    engine::Ref<engine::Object> object = GetWorld().Pool().Take(bossTemplate, _holder.Get());
    BossHuman* figure = object ? object->GetComponent<BossHuman>() : nullptr;
    if (!figure) {
        core::Log::Error("The boss template has no boss on it");
        return;
    }
    // A figure from the pool may still carry the transform of its last use.
    object->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    object->GetTransform().SetLocalScale(glm::vec3(1.0f));
    HumanoidSpawnerManager* spawner = HumanoidSpawnerManager::Instance();
    // Later choices override earlier ones: the origin, then a random spawn point, then the given
    // waypoint, and finally the tutorial's point if there is one.
    glm::vec3 position = waypoint ? waypoint->GetTransform().Position()
                                  : (spawner ? spawner->GetRandomSpawnPoint() : glm::vec3(0.0f));
    CityHost::Current().OnBossComing(row->id);
    const bool tutorial = CityHost::Current().IsTutorialActive();
    // A location without the tutorial's point places its boss as usual, also during a tutorial.
    engine::Object* tutorialPoint = tutorial ? GetWorld().FindObject(kTutorialPoint) : nullptr;
    if (tutorialPoint)
        position = tutorialPoint->GetTransform().Position();
    figure->SetHumanModel(TakeModel(row->prefab));
    // The record is moved into the figure here, so `boss` is empty from this line on and the rest
    // works with the table row and healthMax.
    figure->Setup(*this, std::move(boss), position, ScaleOf(row->scale));
    // Has to follow Setup, which clears the waiting flag.
    if (tutorialPoint)
        figure->SetWaitForTutorialTaskEnd();
    _bossCurrent = engine::Ref<BossHuman>(figure);

    // "wolf" gives the icon "wolf" and no addition; "wolf_red" gives the icon "wolf" and the
    // addition "wolf_red". A text with two or more underscores leaves both empty.
    std::string icon, iconAddition;
    const std::string& text = row->icon;
    const auto underscore = text.find('_');
    if (underscore == std::string::npos) {
        icon = text;
    } else if (text.find('_', underscore + 1) == std::string::npos) {
        icon = text.substr(0, underscore);
        iconAddition = text;
    }
    if (BossHealthView* view = FindView<BossHealthView>(GetWorld()))
        view->Show(*figure, icon, iconAddition, healthMax);
}

void BossController::KillBoss() {
    if (IsBossActive())
        _bossCurrent->Kill();
}

// Completes a defeat: hides the panel, pays the reward, shows it and moves the location on. It is
// called by the figure when its death has played out, or by OnBeforeUnloadScene when the scene
// ends first.
void BossController::DespawnBoss(BossHuman* boss) {
    if (!boss) {
        core::Log::Error("DESPAWNED boss is null!");
        return;
    }
    // The record is held here because the figure may go back to the pool during Despawn, while the
    // reward still needs the boss's id.
    std::shared_ptr<Boss> record = boss->BossShared();
    if (!boss->IsDespawning())
        boss->Despawn();
    if (BossHealthView* view = FindView<BossHealthView>(GetWorld()))
        view->Hide();
    if (!record || !_adventure)
        return;
    ++defeats;
    const data::boss* row = data::boss::get(record->GetId(), true);
    Adventure::RewardStruct reward;
    if (row)
        reward = _adventure->ProcessReward(row->id, row->reward_type, row->reward_value,
                                           BigNumber(row->reward_amount), row->reward_duration);
    Statistics::EVENT("boss_killed_", record->GetId(), true);
    if (BossDefeatedView* popup = FindView<BossDefeatedView>(GetWorld()))
        popup->Show(reward);
    // Emptied before the next boss can be tried, so the place counts as free.
    _bossCurrent.Reset();
    if (record->GetId() == kFirstBoss)
        _adventure->StartTutorial(kBossTutorialThread);
    _adventure->KillBoss();
    // Saving after both the reward and the step to the next boss puts them into the same save.
    _adventure->Save();
    // During an unload the flag is already false, so no retry is started in the scene being left.
    if (SceneIsLoaded)
        Run(RetryLater());
}

engine::Routine BossController::RetryLater() {
    co_await engine::Seconds(kRetrySeconds);
    TrySpawnBoss();
}

void BossController::RemoveBoss(BossHuman* boss) {
    if (!boss) {
        core::Log::Error("Boss Controller: can't remove boss. Boss is null!");
        return;
    }
    GetWorld().Pool().Return(boss->GetObject());
    // Compares first, so that an older figure returning late does not clear the reference to a
    // newer boss.
    if (_bossCurrent.Get() == boss)
        _bossCurrent.Reset();
    IsPrefabsDespawned = true;
}

void BossController::OnBeforeUnloadScene() {
    BossHuman* boss = _bossCurrent.Get();
    // Without a boss there is nothing to wait for and the scene counts as cleared at once;
    // otherwise RemoveBoss sets the flag when the figure is back in the pool.
    IsPrefabsDespawned = boss == nullptr;
    // Stops a pending RetryLater, which would otherwise spawn a boss while the scene goes away.
    // SceneIsLoaded is lowered before DespawnBoss below because that method reads it.
    StopAllRoutines();
    SceneIsLoaded = false;
    if (boss && boss->StateMovement() == BossHuman::eStateMovement::Dying) {
        // The defeat belongs to the location being left: it is completed now, while that is still the
        // current location, so the reward comes once and the right chain moves on.
        DespawnBoss(boss);
    } else if (boss && !boss->IsDespawning()) {
        boss->Despawn();
    }
    if (BossHealthView* view = FindView<BossHealthView>(GetWorld()))
        view->Hide();
}

} // namespace city
