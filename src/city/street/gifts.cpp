/*
 * Runs the street's single gift and the floating diamonds. For the gift, Step counts `left` down
 * while it is hidden and `exists` up while it is shown; a spawn ends the first count, and expiry
 * or a tap goes through ResetSpawner, which starts it again. A tap also launches a payout routine
 * that goes on after the gift is hidden. A diamond grows, waits and shrinks through a chain of
 * tweens and routines that a tap cuts short.
 */
#include "city/street/gifts.h"

#include "city/city_host.h"
#include "city/effects/particle_manager.h"
#include "city/people/basic_human.h"
#include "core/random.h"
#include "engine/motion/tween.h"
#include "engine/render/camera.h"
#include "engine/render/drawn_components.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "state/adventure.h"
#include "tables/data_settings.h"

#include <glm/gtc/quaternion.hpp>

namespace city {

namespace {
constexpr int kFountainCount = 100;
constexpr float kDiamondFlightScale = 4.0f;
constexpr int kCriticalInFive = 2;
} // namespace

void GiftSpawnerManager::CollectData() {
    _points.clear();
    for (GiftSpawnPoint* point : GetWorld().FindComponents<GiftSpawnPoint>())
        _points.emplace_back(point);
}

// Replaces whatever was left of the countdown. This matters when the unload hid a lying gift,
// because `left` is still below zero from its spawn and a new gift would otherwise drop at once.
void GiftSpawnerManager::OnLoadScene(const std::string&) {
    SceneIsLoaded = true;
    left = data::general::gift::delay;
    if (engine::Object* object = gift.Get())
        object->SetActive(false);
}

void GiftSpawnerManager::OnBeforeUnloadScene() {
    SceneIsLoaded = false;
    if (engine::Object* object = gift.Get())
        object->SetActive(false);
}

// An active tutorial freezes both counts, so a gift already on the street does not expire during
// it.
void GiftSpawnerManager::Step() {
    engine::Object* object = gift.Get();
    if (!SceneIsLoaded || !object || CityHost::Current().IsTutorialActive())
        return;
    const double dt = Time().delta;
    if (object->IsActive()) {
        exists += dt;
        if (exists > existsTime)
            ResetSpawner(false);
        return;
    }
    // Points can go away with their scene. With none left the countdown stands still instead of
    // running out.
    std::erase_if(_points, [](const engine::Ref<GiftSpawnPoint>& ref) { return !ref; });
    if (_points.empty())
        return;
    if (left < 0)
        SpawnGiftAtRandomPoint();
    else
        left -= dt;
}

void GiftSpawnerManager::Spawn(const std::vector<GiftSpawnPoint*>& candidates) {
    if (candidates.empty()) {
        // Without this, `left` would stay below zero and Step would search all the points again on
        // every frame.
        left = kLookAgainSeconds;
        return;
    }
    SpawnGift(
        *candidates[static_cast<std::size_t>(core::Random::Range(0, static_cast<int>(candidates.size())))]);
}

void GiftSpawnerManager::SpawnGiftAtRandomPoint() {
    std::vector<GiftSpawnPoint*> candidates;
    for (const auto& ref : _points)
        if (GiftSpawnPoint* point = ref.Get(); point && point->GetObject().ActiveInHierarchy())
            candidates.push_back(point);
    Spawn(candidates);
}

void GiftSpawnerManager::SpawnGiftForShop(const std::string& shopId) {
    std::vector<GiftSpawnPoint*> candidates;
    for (const auto& ref : _points)
        if (GiftSpawnPoint* point = ref.Get();
            point && point->GetObject().ActiveInHierarchy() && point->GetShopID() == shopId)
            candidates.push_back(point);
    Spawn(candidates);
}

// Moves the one gift object rather than creating another, so a call while a gift is lying restarts
// it at the new point with a full lifetime.
void GiftSpawnerManager::SpawnGift(GiftSpawnPoint& point) {
    engine::Object* object = gift.Get();
    if (!object)
        return;
    object->SetActive(true);
    engine::Transform& t = object->GetTransform();
    // A fall still under way would keep pulling the gift towards its former point.
    engine::Tweens::Kill(t);
    const glm::vec3 ground = point.GetTransform().Position();
    t.SetPosition(ground + t.Up() * kDropHeight);
    engine::Tweens::Move(t, ground, kFallSeconds).SetEase(engine::Ease::InExpo).OnComplete([] {
        PlayCitySound("click");
    });
    exists = 0;
}

void GiftSpawnerManager::ResetSpawner(bool wasClicked) {
    left = wasClicked ? data::general::gift::click_delay : data::general::gift::delay;
    if (engine::Object* object = gift.Get())
        object->SetActive(false);
    exists = 0;
}

void GiftSpawnerManager::Found(engine::Transform& hit) {
    Adventure* game = CityHost::Current().GetAdventure();
    if (!game)
        return;
    game->Collect("gift", "", 1);
    PlayCitySound("achievment");
    const double value = game->GetCurrentLocationClickReward() * data::general::gift::reward_mul;
    // The position and currency are read now and handed over by value: the routine outlives this
    // call, and the location may change before the last tick.
    Run(AddGiftMoney(value, hit.Position(), game->GetCurrentLocationCurrency()));
    ResetSpawner(true);
}

// With 15 ticks and a positive diamond count, ticks 1 to 14 each add `value` and tick 15 adds the
// diamonds. With no diamonds configured, tick 15 adds `value` too. A wait of 0.25 seconds follows
// each tick, so `payouts` drops about 3.75 seconds after the start.
engine::Routine GiftSpawnerManager::AddGiftMoney(double value, glm::vec3 where, std::string currency) {
    ++payouts;
    for (int tick = 1; tick <= kTicks; ++tick) {
        Adventure* game = CityHost::Current().GetAdventure();
        ParticleManager* effects = ParticleManager::Instance();
        const int diamonds = data::general::gift::diamonds;
        if (!game)
            break;
        if (tick < kTicks || diamonds <= 0) {
            game->AddCurrency(value, currency);
            PlayCitySound("chpok");
            if (effects) {
                effects->EmmitMoneyFountan(where, core::Random::Range(0, 5) < kCriticalInFive, currency,
                                           kFountainCount);
                effects->EmitHitInfoFontain(where, value);
            }
        } else {
            game->AddCurrency(diamonds, "diamond");
            engine::Camera* camera = engine::Camera::Main(GetWorld());
            if (effects && camera)
                effects->DiamondMove(camera->WorldToScreenPoint(where), diamonds, kDiamondFlightScale);
        }
        co_await engine::Seconds(kTickSeconds);
    }
    --payouts;
}

void DiamondMono::Step() {
    const float dt = static_cast<float>(Time().delta);
    engine::Transform& t = GetTransform();
    t.SetPosition(t.Position() + glm::vec3(0, 0.3f * dt, 0));
    t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(15.0f * dt), glm::vec3(0, 1, 0)));
}

// Prepares the diamond for a fresh appearance, also when the object was used before. Old routines
// must stop first, as a pending DeactivateWait would switch the new diamond off.
void DiamondMono::Spawned() {
    StopAllRoutines();
    engine::Tweens::Kill(GetTransform());
    GetTransform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(GetTransform(), 8.0f, 2.0f).SetEase(engine::Ease::InOutBounce);
    touched = false;
    Run(DelayAndDestroy());
    if (auto* particles = GetObject().GetComponentInChildren<engine::Particles>())
        particles->System().Play();
}

void DiamondMono::ShrinkAway(float seconds) {
    // The tween may finish after the diamond is gone, so the callback holds a Ref and checks it
    // instead of capturing `this`.
    engine::Ref<DiamondMono> self(this);
    engine::Tweens::Scale(GetTransform(), 0.0f, seconds).SetEase(engine::Ease::OutExpo).OnComplete([self] {
        if (DiamondMono* diamond = self.Get())
            diamond->Run(diamond->DeactivateWait());
    });
}

// An untouched diamond starts to shrink 5 seconds after Spawned, has vanished after 6 and is
// deactivated after about 16.
engine::Routine DiamondMono::DelayAndDestroy() {
    co_await engine::Seconds(5.0);
    ShrinkAway(1.0f);
}

void DiamondMono::Tap() {
    if (touched)
        return;
    touched = true;
    // Both must end before the new shrink: the growth tween would compete for the scale, and a
    // waiting DelayAndDestroy would start a second shrink later.
    engine::Tweens::Kill(GetTransform());
    StopAllRoutines();
    ShrinkAway(1.0f);
}

engine::Routine DiamondMono::DeactivateWait() {
    if (auto* particles = GetObject().GetComponentInChildren<engine::Particles>())
        particles->System().Stop();
    // The object stays active for a while after the emitter stops, so particles already in the air
    // can fade out.
    co_await engine::Seconds(10.0);
    GetObject().SetActive(false);
}

} // namespace city
