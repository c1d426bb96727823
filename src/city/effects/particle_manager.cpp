/*
 * Turns rewards and hits into short-lived visuals, taken mostly from the world's object pool. A
 * reward enters at RewardMove, which picks a flight by type; the counted flights split the amount
 * over icons, Launch places them in animationHolder's space and NiceMove tweens them to the HUD.
 * The counter learns the sum before the icons leave and gets a share as each lands, and a second
 * callback returns the icon to the pool. City effects are instead taken at a world position and
 * returned after a fixed time. Callbacks and routines outlive the call that starts them, so they
 * hold Refs and test them before use.
 */
#include "city/effects/particle_manager.h"

#include "city/city_host.h"
#include "city/effects/effect_targets.h"
#include "city/effects/fountains.h"
#include "city/people/questman.h"
#include "city/sound_player.h"
#include "core/log.h"
#include "core/numeric.h"
#include "core/random.h"
#include "engine/motion/tween.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "state/booster.h"
#include "tables/constants.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace city {

namespace {
constexpr float kPunch = 0.05f;
// How long a money fountain, a boss hit or a dust ring stays out before it goes back to the pool.
constexpr double kFountainSeconds = 3.0;
constexpr double kBurstSeconds = 5.0;
constexpr double kQuestmanSeconds = 10.0;
// Start scale of the quest cube; NiceMove brings it down to 1 during the first half of the flight.
constexpr float kCubeScale = 10.0f;

void PlaySound(const std::string& id, bool randomPitch) {
    if (auto* sound = SoundPlayController::Instance())
        sound->Play(id, randomPitch);
}

// Gives the rotation that takes +z, the axis the effects are aimed along, onto `direction`, which
// need not have unit length.
glm::quat Facing(glm::vec3 direction) {
    // Normalizing a vector of zero length would divide by zero and fill the rotation with NaN, so
    // a missing normal means no rotation.
    if (glm::length(direction) < 1e-6f)
        return glm::quat(1, 0, 0, 0);
    return glm::quat(glm::vec3(0, 0, 1), glm::normalize(direction));
}

// Finds the animators by type name among the components of the icon itself; children are not
// searched.
void SetAnimatorsEnabled(engine::Object& icon, bool enabled) {
    // Icons bob with their idle animation while they wait; the flight owns them from arrival on.
    for (engine::Component* c : icon.GetComponents<engine::Component>())
        if (c->TypeName() == "Animator")
            c->SetEnabled(enabled);
}
} // namespace

// The limits belong to the upper step: 999 gives 3 icons, 1000 gives 5. The result is at least 3,
// even for a total of zero, so CurrencyMove can divide by it.
int ParticleManager::MoneyPieces(double total) {
    if (total < 1000)
        return 3;
    if (total < 10000)
        return 5;
    if (total < 100000)
        return 7;
    return 10;
}

// Above 350 there is one icon for each full hundred: 351 still gives 3, 1200 gives 12. The result
// never falls below 3, which keeps EnergyMove's integer division away from zero.
int ParticleManager::EnergyPieces(int total) { return total <= 350 ? 3 : total / 100; }

void ParticleManager::Describe(engine::Fields& fields) {
    fields("diamondIcon", diamondIcon);
    fields("diamondAnimatable", diamondAnimatable);
    fields("diamondTargetPosition", diamondTargetPosition);
    fields("animationHolder", animationHolder);
    fields("moneyHolder", moneyHolder);
    fields("manaHolder", manaHolder);
    fields("questCubeIcon", questCubeIcon);
    fields("energyIcon", energyIcon);
    fields("manaAnimatable", manaAnimatable);
    fields("batteryTargetPosition", batteryTargetPosition);
    fields("dollarsIcon", dollarsIcon);
    fields("capsIcon", capsIcon);
    fields("coinsIcon", coinsIcon);
    fields("mainMoneyLabel", mainMoneyLabel);
    fields("moneyTargetPosition", moneyTargetPosition);
    fields("dustCircle", dustCircle);
    fields("boosterIcon", boosterIcon);
    fields("boosterTargetPositionController", boosterTargetPositionController);
    fields("selloutAura", selloutAura);
    fields("profitupAura", profitupAura);
    fields("clickAura", clickAura);
    fields("trapAura", trapAura);
    fields("customerHit", customerHit);
    fields("criticalCustomerHit", criticalCustomerHit);
    fields("criticalBossHit", criticalBossHit);
    fields("bossHit", bossHit);
    fields("fontainHit", fontainHit);
    fields("diamondBurst", diamondBurst);
    // The key differs from the member's name here. Keys are plain strings, so renaming a member
    // does not change them, and changing a key breaks whatever was set up under it.
    fields("questmanBlowEffect", questmanBlow);
}

// Null means that the holder is unset, gone or has no AnimatableNumber. The flights accept that
// and still send their icons, just without counting.
AnimatableNumber* ParticleManager::Counter(const engine::Ref<engine::Object>& holder) const {
    auto* object = holder.Get();
    return object ? object->GetComponent<AnimatableNumber>() : nullptr;
}

// Converts screen pixels to the holder's own units, measured from the minimum corner of its
// rectangle. With that corner at (100, 50) and a canvas scale of 2, the screen point (300, 250)
// becomes (100, 100).
glm::vec3 ParticleManager::ToHolder(glm::vec3 screen) const {
    auto* holder = animationHolder.Get();
    auto* canvas = holder ? holder->GetComponentInParent<engine::Canvas>() : nullptr;
    // With no canvas to measure against, the point passes through unchanged, z included; the
    // normal path sets z to 0.
    if (!canvas)
        return screen;
    const engine::Rect rect = canvas->ScreenRect(*holder);
    return glm::vec3((glm::vec2(screen) - rect.min) / canvas->Scale(), 0.0f);
}

// Finds where a flight has to end, in the same holder space as the icons. With no target, or no
// way to project it, the flight ends at the screen origin.
glm::vec3 ParticleManager::TargetOf(const engine::Object* target) const {
    if (!target)
        return ToHolder(glm::vec3(0));
    // HUD targets are already on the screen, so the centre of their rectangle is used. A target
    // without both a RectTransform and a canvas above it is treated as a world object and
    // projected through the main camera.
    if (target->GetComponent<engine::RectTransform>())
        if (auto* canvas = target->GetComponentInParent<engine::Canvas>())
            return ToHolder(glm::vec3(canvas->ScreenRect(*target).Centre(), 0.0f));
    if (auto* camera = engine::Camera::Main(GetWorld()))
        return ToHolder(camera->WorldToScreenPoint(target->GetTransform().Position()));
    return ToHolder(glm::vec3(0));
}

// Takes an icon from the pool and resets what an earlier flight changed: NiceMove leaves it at
// scale 3 with alpha 0, and arrival switches its animators off. Without the reset a reused icon
// would fly invisibly. `from` is a screen point. The returned Ref is empty if the prefab is empty
// or the pool gives nothing, so callers must test it.
engine::Ref<engine::Object> ParticleManager::Launch(const engine::Prefab& icon, glm::vec3 from,
                                                    float startScale) {
    if (icon.Empty())
        return {};
    engine::Ref<engine::Object> object = GetWorld().Pool().Take(icon, animationHolder.Get());
    if (!object)
        return {};
    SetAnimatorsEnabled(*object, true);
    if (auto* image = object->GetComponent<engine::Image>())
        image->SetColour({1, 1, 1, 1});
    // The parent comes first, because the position, scale and rotation set below are local to it.
    object->SetParent(animationHolder.Get(), false);
    // Both anchors go to the holder's minimum corner, the origin that ToHolder measures from;
    // other anchors would shift the whole flight.
    if (auto* rect = object->GetComponent<engine::RectTransform>())
        rect->SetAnchors({0, 0}, {0, 0});
    auto& t = object->GetTransform();
    t.SetLocalPosition(ToHolder(from));
    t.SetLocalScale(glm::vec3(startScale));
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    return object;
}

// `from` and `to` are in holder space, unlike the screen points the flights receive, and `flying`
// must already stand at `from`. `arrived` runs after `duration` and `ended` one second later: with
// a duration of 1.5 s the icon lands at 1.5, starts fading at 2.0 and is finished at 2.5.
void ParticleManager::NiceMove(glm::vec3 from, glm::vec3 to, engine::Object& flying,
                               std::function<void()> arrived, std::function<void()> ended) {
    const float duration = core::Random::Range(1.0f, 2.0f);
    const glm::vec2 screen = engine::Camera::ScreenSize();
    const float angle = core::Random::Range(0.0f, glm::two_pi<float>());
    // The square root spreads the points evenly over the disc; a plain random radius would crowd
    // them at the centre. The disc's radius is half the screen width, so on a 1920 by 1080 screen
    // the point may lie up to 420 pixels above or below the visible area.
    const float radius = std::sqrt(core::Random::Value());
    const glm::vec3 viaScreen = glm::vec3(screen * 0.5f, 0.0f) +
                                glm::vec3(std::cos(angle), std::sin(angle), 0.0f) * radius * screen.x * 0.5f;
    const glm::vec3 via = ToHolder(viaScreen);
    auto& t = flying.GetTransform();
    // Both moves are relative and run together: the icon sets off towards `via` and bends onto `to`.
    engine::Tweens::Scale(t, 1.0f, duration * 0.5f).SetEase(engine::Ease::Flash);
    // The two offsets add up to (via - from) + (to - via) = to - from, so the icon lands on `to`
    // whatever random point was drawn. On one axis, from 0 by way of 300 to 100, they are 300 and
    // -200. The first eases out and the second eases in, so the first rules the start and the
    // second the end. Both need the same duration, since `arrived` hangs on the second alone.
    engine::Tweens::LocalMove(t, via - from, duration).SetRelative().SetEase(engine::Ease::OutCubic);
    engine::Tweens::LocalMove(t, glm::vec3(glm::vec2(to - via), 0.0f), duration)
        .SetRelative()
        .SetEase(engine::Ease::InCirc)
        .OnComplete(std::move(arrived));
    // After landing the icon grows to three times its size for one second; the fade covers the
    // second half of that growth.
    engine::Tweens::Scale(t, 3.0f, 1.0f).SetDelay(duration);
    engine::Ref<engine::Image> image(flying.GetComponent<engine::Image>());
    // The fade reads and writes alpha through a Ref, as the image may disappear while the tween
    // waits. An icon without an Image still gets the tween, so `ended` does not depend on there
    // being one.
    auto fade = engine::Tweens::To(
        flying, [image] { return image ? image->GetColour().a : 0.0f; },
        [image](float a) {
            if (image) {
                auto c = image->GetColour();
                c.a = a;
                image->SetColour(c);
            }
        },
        0.0f, 0.5f);
    // `ended` hangs on the fade and not on the move, because it returns the icon to the pool and
    // would otherwise cut the closing growth short.
    fade.SetDelay(duration + 0.5f).OnComplete(std::move(ended));
}

void ParticleManager::Punch(engine::Object* holder) {
    if (!holder)
        return;
    auto& t = holder->GetTransform();
    // Icons of one flight can land less than a second apart. Ending the running punch and
    // restoring scale 1 makes each punch start from rest; otherwise a new one would start from a
    // half-punched size and the holder could stay deformed.
    engine::Tweens::Kill(t);
    t.SetLocalScale(glm::vec3(1.0f));
    engine::Tweens::PunchScale(t, glm::vec3(kPunch), 1.0f, 10, 1.0f);
}

void ParticleManager::Arrived(engine::Object& icon, engine::Object* punched) {
    SetAnimatorsEnabled(icon, false);
    Punch(punched);
}

// Splits the amount evenly over MoneyPieces icons: 2500 flies as 5 icons of 500. The label is told
// the full total first, and each share is then settled by one AnimationEnded, either on landing or
// at once if the icon could not be launched.
void ParticleManager::CurrencyMove(glm::vec3 from, double amount, const std::string& currency,
                                   float startScale) {
    const engine::Prefab* icon = currency == "usd"    ? &dollarsIcon
                                 : currency == "coin" ? &coinsIcon
                                 : currency == "cap"  ? &capsIcon
                                                      : nullptr;
    // An unknown currency is refused before the label hears of it, so no announced amount is left
    // waiting for icons that never fly.
    if (!icon) {
        core::Log::Error("CurrencyMove::Unknown currency type: '{}'", currency);
        return;
    }
    const double total = amount;
    const int pieces = MoneyPieces(total);
    const double share = total / pieces;
    AnimatableNumber* label = Counter(mainMoneyLabel);
    if (label)
        label->AnimationStarted(total);
    engine::Ref<ParticleManager> self(this);
    for (int i = 0; i < pieces; ++i) {
        engine::Ref<engine::Object> piece = Launch(*icon, from, startScale);
        // A piece that cannot fly still settles its share; without this the label would wait for
        // an arrival that never comes.
        if (!piece) {
            if (label)
                label->AnimationEnded(share);
            continue;
        }
        NiceMove(
            ToHolder(from), TargetOf(moneyTargetPosition.Get()), *piece,
            [self, piece, share] {
                if (!self || !piece)
                    return;
                PlaySound("rustle", true);
                // The label is looked up again instead of being captured, because the raw pointer
                // from the start of the flight may no longer be valid a second or two later.
                if (auto* label = self->Counter(self->mainMoneyLabel))
                    label->AnimationEnded(share);
                self->Arrived(*piece, self->moneyHolder.Get());
            },
            [self, piece] {
                if (self && piece)
                    self->GetWorld().Pool().Return(*piece);
            });
    }
}

// Works in whole units, so the division may leave a remainder: a total of 470 gives 4 icons of
// 117, which carry 468.
void ParticleManager::EnergyMove(glm::vec3 from, int total, float startScale) {
    const int pieces = EnergyPieces(total);
    const int share = total / pieces;
    AnimatableNumber* counter = Counter(manaAnimatable);
    // Announces what the icons really carry and not `total`, so that the shares settled later add
    // up to exactly the announced number.
    if (counter)
        counter->AnimationStarted(static_cast<double>(share) * pieces);
    engine::Ref<ParticleManager> self(this);
    for (int i = 0; i < pieces; ++i) {
        engine::Ref<engine::Object> piece = Launch(energyIcon, from, startScale);
        if (!piece) {
            if (counter)
                counter->AnimationEnded(share);
            continue;
        }
        NiceMove(
            ToHolder(from), TargetOf(batteryTargetPosition.Get()), *piece,
            [self, piece, share] {
                if (!self || !piece)
                    return;
                PlaySound("battery", true);
                if (auto* counter = self->Counter(self->manaAnimatable))
                    counter->AnimationEnded(share);
                self->Arrived(*piece, self->manaHolder.Get());
            },
            [self, piece] {
                if (self && piece)
                    self->GetWorld().Pool().Return(*piece);
            });
    }
}

// Unlike mana, diamonds lose no remainder: the counter is told the full amount and the icons carry
// exactly that.
void ParticleManager::DiamondMove(glm::vec3 from, int amount, float startScale) {
    // Besides having nothing to show, an amount of zero would give zero icons and a division by
    // zero below.
    if (amount <= 0)
        return;
    AnimatableNumber* counter = Counter(diamondAnimatable);
    if (counter)
        counter->AnimationStarted(amount);
    // One icon a diamond, but never more icons than a screen can take; the last carries what is left.
    const int icons = std::min(amount, kMaxDiamondIcons);
    const int share = amount / icons;
    engine::Ref<ParticleManager> self(this);
    for (int i = 0; i < icons; ++i) {
        // For 250 diamonds there are 100 icons with a share of 2, and the last carries 250 - 2 *
        // 99 = 52. Up to 100 diamonds the share is 1 and the last icon carries 1 as well.
        const int carried = i + 1 == icons ? amount - share * (icons - 1) : share;
        engine::Ref<engine::Object> piece = Launch(diamondIcon, from, startScale);
        if (!piece) {
            if (counter)
                counter->AnimationEnded(carried);
            continue;
        }
        NiceMove(
            ToHolder(from), TargetOf(diamondTargetPosition.Get()), *piece,
            [self, piece, carried] {
                if (!self || !piece)
                    return;
                if (auto* sound = SoundPlayController::Instance())
                    sound->PlayRandomDiamondSound();
                if (auto* counter = self->Counter(self->diamondAnimatable))
                    counter->AnimationEnded(carried);
                self->Arrived(*piece, self->diamondAnimatable.Get());
            },
            [self, piece] {
                if (self && piece)
                    self->GetWorld().Pool().Return(*piece);
            });
    }
}

// Does by hand much of what Launch does, because the icon also needs the booster's own sprite and
// its "Image" child. That child is hidden on arrival, so it must be switched on again for a reused
// icon. No counter takes part.
void ParticleManager::BoosterMove(Booster& booster, glm::vec3 from, float startScale) {
    if (boosterIcon.Empty())
        return;
    engine::Ref<engine::Object> piece = GetWorld().Pool().Take(boosterIcon, animationHolder.Get());
    if (!piece)
        return;
    if (auto* bubble = piece->Find("Image"))
        bubble->SetActive(true);
    if (auto* image = piece->GetComponent<engine::Image>()) {
        image->SetSprite(booster.GetIcon());
        image->SetColour({1, 1, 1, 1});
    }
    piece->SetParent(animationHolder.Get(), false);
    if (auto* rect = piece->GetComponent<engine::RectTransform>())
        rect->SetAnchors({0, 0}, {0, 0});
    piece->GetTransform().SetLocalPosition(ToHolder(from));
    piece->GetTransform().SetLocalScale(glm::vec3(startScale));
    piece->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    glm::vec3 to = ToHolder(glm::vec3(0));
    // The target component supplies a screen point, which is converted like the others; without it
    // the icon flies to the screen origin.
    if (auto* row = boosterTargetPositionController.Get())
        if (auto* target = row->GetComponent<BoosterTarget>())
            to = ToHolder(target->GetTargetPosition());
    engine::Ref<ParticleManager> self(this);
    NiceMove(
        ToHolder(from), to, *piece,
        [piece] {
            if (!piece)
                return;
            if (auto* bubble = piece->Find("Image"))
                bubble->SetActive(false);
            PlaySound("booster", false);
        },
        [self, piece] {
            if (self && piece)
                self->GetWorld().Pool().Return(*piece);
        });
}

// Both `from` and `to` are screen points. The callback marks the landing, not the end of the fade.
void ParticleManager::QuestCubeMove(glm::vec3 from, glm::vec3 to, std::function<void()> callback) {
    engine::Ref<engine::Object> cube = Launch(questCubeIcon, from, kCubeScale);
    if (!cube) {
        // Callers may wait for the callback to continue, so it also runs, immediately, when no
        // cube can be launched.
        if (callback)
            callback();
        return;
    }
    engine::Ref<ParticleManager> self(this);
    NiceMove(
        ToHolder(from), ToHolder(to), *cube,
        [cube, callback = std::move(callback)] {
            // Only the animator step depends on the cube; the callback runs even if the cube has
            // gone by the time the move completes.
            if (cube)
                SetAnimatorsEnabled(*cube, false);
            if (callback)
                callback();
        },
        [self, cube] {
            if (self && cube)
                self->GetWorld().Pool().Return(*cube);
        });
}

// Chooses the flight from the reward's type, with `value` naming the booster or the currency.
// Money keeps its full `amount`, while mana and diamonds use the integer `count`. A booster that
// the playthrough does not know is skipped without a log entry.
void ParticleManager::RewardMove(const Adventure::RewardStruct& reward, glm::vec3 from, float startScale) {
    if (!reward.success) {
        core::Log::Error("RewardMove unsuccessful reward!");
        return;
    }
    // Counts of icons saturate; the amount credited by the caller stays whole.
    const int count = core::SaturatingCast<int>(reward.amount);
    if (reward.type == "booster") {
        if (Booster* booster = Playthrough().GetBooster(reward.value))
            BoosterMove(*booster, from, startScale);
    } else if (reward.type == "cash") {
        CurrencyMove(from, reward.amount, reward.value, startScale);
    } else if (reward.type == "mana") {
        EnergyMove(from, count, startScale);
    } else if (reward.type == "currency") {
        if (reward.value == "diamond")
            DiamondMove(from, count, startScale);
        else if (reward.value != Constants::CURRENCY_PREMUIM && reward.value != Constants::CURRENCY_ABDICATE)
            CurrencyMove(from, reward.amount, reward.value, startScale);
        // Gold and angels have no counter on the HUD to fly to: they are credited without a flight.
    } else {
        core::Log::Error("RewardMove unknown type:{} with id: {}", reward.type, reward.value);
    }
}

// For effects that need no stopping: the delayed Return leaves the wait to the pool, so no routine
// runs here. The count reaches the effect only if it has a MoneyFountainMono.
void ParticleManager::Burst(const engine::Prefab& prefab, glm::vec3 position, glm::quat rotation, int count,
                            double seconds) {
    if (prefab.Empty())
        return;
    engine::Ref<engine::Object> burst = GetWorld().Pool().Take(prefab, position, rotation);
    if (!burst)
        return;
    if (auto* fountain = burst->GetComponent<MoneyFountainMono>())
        fountain->Emit(count);
    GetWorld().Pool().Return(*burst, seconds);
}

// Waits, stops the effect and only then returns the object, so that it does not go back to the
// pool still emitting. The Ref is taken by value because the routine lives on after its caller has
// returned, and it is tested after the wait because the object may be gone by then. `dust` tells
// which component to stop.
engine::Routine ParticleManager::StopLater(engine::Ref<engine::Object> object, double seconds, bool dust) {
    co_await engine::Seconds(seconds);
    if (!object)
        co_return;
    if (dust) {
        if (auto* effect = object->GetComponent<DustEffect>())
            effect->Stop();
    } else if (auto* fountain = object->GetComponent<MoneyFountainMono>()) {
        fountain->Stop();
    }
    GetWorld().Pool().Return(*object);
}

void ParticleManager::EmmitMoneyFountan(glm::vec3 position, bool critical, const std::string& currency,
                                        int count) {
    if (currency.empty()) {
        core::Log::Error("EmmitMoneyFountan: EMPTY CURRENCY");
        return;
    }
    const engine::Prefab prefab =
        critical ? FountainsTemplates::GetFontainX3(currency) : FountainsTemplates::GetFontain(currency);
    if (prefab.Empty())
        return;
    // Turning by -90 degrees about x takes +z to +y, so the fountain points straight up, one unit
    // above the given position.
    engine::Ref<engine::Object> fountain = GetWorld().Pool().Take(
        prefab, position + glm::vec3(0, 1, 0), glm::quat(glm::radians(glm::vec3(-90.0f, 0.0f, 0.0f))));
    if (!fountain)
        return;
    if (auto* mono = fountain->GetComponent<MoneyFountainMono>())
        mono->Emit(count);
    Run(StopLater(fountain, kFountainSeconds, false));
}

void ParticleManager::EmmitMoneyFountan(const engine::Transform& at, bool critical,
                                        const std::string& currency, int count) {
    EmmitMoneyFountan(at.Position(), critical, currency, count);
}

// The second argument is ignored: the burst looks the same for any number of diamonds.
void ParticleManager::EmmitDiamondFountan(glm::vec3 position, int) {
    if (diamondBurst.Empty())
        return;
    engine::Ref<engine::Object> burst =
        GetWorld().Pool().Take(diamondBurst, position + glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
    if (burst)
        GetWorld().Pool().Return(*burst, kBurstSeconds);
}

void ParticleManager::EmitHitMoneyFromBoss(glm::vec3 point, glm::vec3 normal, const std::string& currency) {
    Burst(FountainsTemplates::GetBossHit(currency), point, Facing(normal), 100, kFountainSeconds);
}

// The burst uses the currency of the current location, so a click that earns nothing still matches
// the place.
void ParticleManager::EmitEmptyClick(glm::vec3 point, glm::vec3 normal) {
    Burst(FountainsTemplates::GetOneShot(Playthrough().GetCurrentLocationCurrency()), point, Facing(normal),
          500, kBurstSeconds);
}

void ParticleManager::EmitOneShot(const engine::Transform& at) {
    Burst(FountainsTemplates::GetOneShot(Playthrough().GetCurrentLocationCurrency()), at.Position(),
          Facing({0, 1, 0}), 500, kBurstSeconds);
}

void ParticleManager::QuestmanBlowEffect(const engine::Transform& at) {
    if (questmanBlow.Empty())
        return;
    engine::Ref<engine::Object> burst =
        GetWorld().Pool().Take(questmanBlow, at.Position(), Facing({0, 1, 0}));
    if (!burst)
        return;
    // This prefab is driven by QuestmanBlowEffectMono, which Burst does not look for, hence the
    // separate path with its longer stay.
    if (auto* blow = burst->GetComponent<QuestmanBlowEffectMono>())
        blow->Emit(500);
    GetWorld().Pool().Return(*burst, kQuestmanSeconds);
}

void ParticleManager::EmmitDustCircle(glm::vec3 position, float scale) {
    if (dustCircle.Empty())
        return;
    engine::Ref<engine::Object> ring =
        GetWorld().Pool().Take(dustCircle, position + glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
    if (!ring)
        return;
    // Set on every use, so a ring reused from the pool takes this call's size and not that of an
    // earlier one.
    ring->GetTransform().SetLocalScale(glm::vec3(scale));
    // A ring without its effect shows nothing, but still goes back to the pool after its wait.
    if (auto* dust = ring->GetComponent<DustEffect>())
        dust->Emit();
    Run(StopLater(ring, kFountainSeconds, true));
}

// The result is a raw pointer for immediate use; whoever wants to keep the label must store a Ref
// to its object, as the boss and fountain hits do.
HitLabel* ParticleManager::NewLabel(const engine::Prefab& prefab, glm::vec3 position) {
    if (prefab.Empty())
        return nullptr;
    engine::Ref<engine::Object> label = GetWorld().Pool().Take(prefab, position, glm::quat(1, 0, 0, 0));
    return label ? label->GetComponent<HitLabel>() : nullptr;
}

void ParticleManager::EmitHitInfoCustomer(glm::vec3 position, double amount, bool critical, bool diamond) {
    if (HitLabel* label =
            NewLabel(critical ? criticalCustomerHit : customerHit, position + glm::vec3(0, 5, 0)))
        label->Setup(amount, diamond);
}

// Keeps one label for the boss: while it is alive, a new hit moves it and sets it up again instead
// of stacking another on top. `critical` therefore selects a prefab only when a new label is
// taken.
void ParticleManager::EmitHitInfoBoss(glm::vec3 position, double amount, bool critical, bool diamond) {
    auto* current = _bossInfoHit.Get();
    HitLabel* label = current ? current->GetComponent<HitLabel>() : nullptr;
    if (label && label->IsAlive()) {
        current->GetTransform().SetPosition(position);
        current->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        label->Setup(amount, diamond);
        return;
    }
    label = NewLabel(critical ? criticalBossHit : bossHit, position);
    // Cleared before the null test, so that a failed take does not leave the reference on a label
    // that has finished.
    _bossInfoHit.Reset();
    if (!label)
        return;
    // HitLabel does not offer the engine object itself, so the cast goes across to the component
    // that carries it. The result is dereferenced unchecked: whatever implements HitLabel must
    // also be an engine::Component.
    _bossInfoHit = engine::Ref<engine::Object>(&dynamic_cast<engine::Component*>(label)->GetObject());
    label->Setup(amount, diamond);
}

// Follows the boss label's scheme with one difference: while the label is alive the amount goes to
// AddValue, so quick hits run into one figure instead of replacing it.
void ParticleManager::EmitHitInfoFontain(glm::vec3 position, double amount) {
    const glm::vec3 raised = position + glm::vec3(0, 5, 0);
    auto* current = _fontainInfoHit.Get();
    HitLabel* label = current ? current->GetComponent<HitLabel>() : nullptr;
    if (label && label->IsAlive()) {
        current->GetTransform().SetPosition(raised);
        current->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        label->AddValue(amount);
        return;
    }
    label = NewLabel(fontainHit, raised);
    _fontainInfoHit.Reset();
    if (!label)
        return;
    _fontainInfoHit = engine::Ref<engine::Object>(&dynamic_cast<engine::Component*>(label)->GetObject());
    label->Setup(amount, false);
}

// Auras are instantiated and not pooled, and nothing here removes them: the caller gets the Ref
// and decides when the aura ends. An empty prefab gives an empty Ref silently, an unknown effect
// one with a log entry.
engine::Ref<engine::Object> ParticleManager::AddEffect(engine::Object& parent, Effect effect) {
    const engine::Prefab* prefab = nullptr;
    switch (effect) {
    case Effect::Sellout:
        prefab = &selloutAura;
        break;
    case Effect::Profitup:
        prefab = &profitupAura;
        break;
    case Effect::Click:
        prefab = &clickAura;
        break;
    case Effect::Trap:
        prefab = &trapAura;
        break;
    }
    if (!prefab) {
        core::Log::Error("Not implemented effect: {}", static_cast<int>(effect));
        return {};
    }
    if (prefab->Empty())
        return {};
    engine::Ref<engine::Object> aura = GetWorld().Instantiate(*prefab, &parent);
    // Puts the aura on the parent's origin, whatever offset the prefab was saved with.
    if (aura)
        aura->GetTransform().SetLocalPosition(glm::vec3(0));
    return aura;
}

} // namespace city
