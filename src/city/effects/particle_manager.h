#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/singleton.h"
#include "state/adventure.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>

class Booster;

namespace city {

class AnimatableNumber;
class BoosterTarget;
class HitLabel;

/// Plays every reward effect: icons that fly to the HUD counter of what was earned, coin fountains and
/// bursts in the city, floating hit values and the auras of running manager skills. It never decides an
/// amount; callers have credited it already.
class ParticleManager final : public engine::Singleton<ParticleManager> {
public:
    enum class Effect { Sellout = 0, Profitup = 1, Click = 2, Trap = 3 };

    /// A money flight is split into this many icons at most, so that huge amounts stay a handful.
    static int MoneyPieces(double total);
    /// Mana flights: the number of icons and what each carries; together they may carry a little less.
    static int EnergyPieces(int total);
    /// Diamonds fly one icon each, up to this many; beyond it the icons share the amount.
    static constexpr int kMaxDiamondIcons = 100;

    void Describe(engine::Fields& fields) override;

    void CurrencyMove(glm::vec3 from, double amount, const std::string& currency, float startScale);
    void EnergyMove(glm::vec3 from, int total, float startScale);
    void DiamondMove(glm::vec3 from, int amount, float startScale);
    void BoosterMove(Booster& booster, glm::vec3 from, float startScale);
    void QuestCubeMove(glm::vec3 from, glm::vec3 to, std::function<void()> callback);
    void RewardMove(const Adventure::RewardStruct& reward, glm::vec3 from, float startScale);
    /// The flight path every icon takes: off towards a random point near the centre, bending onto `to`.
    void NiceMove(glm::vec3 from, glm::vec3 to, engine::Object& flying, std::function<void()> arrived,
                  std::function<void()> ended);

    void EmmitMoneyFountan(glm::vec3 position, bool critical, const std::string& currency, int count);
    void EmmitMoneyFountan(const engine::Transform& at, bool critical, const std::string& currency,
                           int count);
    void EmmitDiamondFountan(glm::vec3 position, int unused = 0);
    void EmitHitMoneyFromBoss(glm::vec3 point, glm::vec3 normal, const std::string& currency);
    void EmitEmptyClick(glm::vec3 point, glm::vec3 normal);
    void EmitOneShot(const engine::Transform& at);
    void QuestmanBlowEffect(const engine::Transform& at);
    void EmmitDustCircle(glm::vec3 position, float scale);

    void EmitHitInfoCustomer(glm::vec3 position, double amount, bool critical, bool diamond);
    void EmitHitInfoBoss(glm::vec3 position, double amount, bool critical, bool diamond);
    void EmitHitInfoFontain(glm::vec3 position, double amount);

    engine::Ref<engine::Object> AddEffect(engine::Object& parent, Effect effect);
    void IncreaseActiveSkillCount() { ++activeSkillCount; }
    void DecreaseActiveSkillCount() { --activeSkillCount; }
    bool IsSomeSkillActivated() const { return activeSkillCount > 0; }

private:
    engine::Ref<engine::Object> Launch(const engine::Prefab& icon, glm::vec3 from, float startScale);
    glm::vec3 TargetOf(const engine::Object* target) const;
    glm::vec3 ToHolder(glm::vec3 screen) const;
    AnimatableNumber* Counter(const engine::Ref<engine::Object>& holder) const;
    void Punch(engine::Object* holder);
    void Arrived(engine::Object& icon, engine::Object* punched);
    void Burst(const engine::Prefab& prefab, glm::vec3 position, glm::quat rotation, int count,
               double seconds);
    engine::Routine StopLater(engine::Ref<engine::Object> object, double seconds, bool dust);
    HitLabel* NewLabel(const engine::Prefab& prefab, glm::vec3 position);

    engine::Prefab diamondIcon, questCubeIcon, energyIcon, dollarsIcon, capsIcon, coinsIcon, dustCircle,
        boosterIcon;
    engine::Prefab selloutAura, profitupAura, clickAura, trapAura;
    engine::Prefab customerHit, criticalCustomerHit, criticalBossHit, bossHit, fontainHit, diamondBurst,
        questmanBlow;
    engine::Ref<engine::Object> diamondAnimatable, diamondTargetPosition, animationHolder, moneyHolder,
        manaHolder, manaAnimatable, batteryTargetPosition, mainMoneyLabel, moneyTargetPosition,
        boosterTargetPositionController;

    engine::Ref<engine::Object> _bossInfoHit, _fontainInfoHit;
    int activeSkillCount = 0;
};

} // namespace city
