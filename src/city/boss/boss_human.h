#pragma once

#include "city/main_controller.h"
#include "city/people/walkable_human.h"
#include "core/signal.h"

#include <memory>
#include <string>

class Adventure;
class Boss;

namespace city {

class BossBehaviour;
class BossController;

/// The location's boss: roams between the opened shops, goes in, and can be hurt only inside a shop, where
/// every tap pays from that shop's business and takes the same off its health; at zero it shrinks away in
/// nine paying steps and the controller grants the reward.
class BossHuman final : public WalkableHuman {
public:
    enum class eStateMovement {
        WaitOpenedShops = 0,
        Walking = 1,
        Dancing = 2,
        GoingShop = 3,
        GoingShopHurry = 4,
        StayInShop = 5,
        Dying = 6,
        Dead = 7,
        ThinkingAboutShop = 8,
        WatchToShop = 9,
    };
    enum class eStateInShop { None = 0, StayNearStall = 1, GoingToStall = 2 };

    static constexpr float TIME_STAY_NEAR_STALL = 1.0f;
    static constexpr float SPEED_ON_START = 7.0f;
    static constexpr float kReach = 3.0f;
    static constexpr int64_t kTapDelayMs = 125;
    static constexpr int kDeathSteps = 9;

    /// Health after the hit or heal, and whether the hit was critical.
    core::Signal<double, bool> OnClickBossAction;

    void Setup(BossController& controller, std::shared_ptr<Boss> data, glm::vec3 pos, float scale);
    void SetWaitForTutorialTaskEnd();
    void Kill();
    void AttrackToShop(const std::string& shopID);
    void AddLeechedHealth();
    bool IsWounded() const;
    Boss* BossData() const { return _bossData.get(); }
    const std::shared_ptr<Boss>& BossShared() const { return _bossData; }
    eStateMovement StateMovement() const { return _stateMovement; }
    eStateInShop StateInShop() const { return _stateInShop; }
    void SetStateInShop(eStateInShop state) { _stateInShop = state; }
    const MainController::BusinessData& BusinessData() const { return _businessData; }
    BossBehaviour* Behaviour() const { return _behaviour.Get(); }
    bool IsWaitingForTutorial() const { return waitForTutorialTaskEnd; }

    void GoToWalk();
    void GoToWalkOrShop();
    void GoTowardsShop(const std::string& shopID, bool hurry);
    void TryComeInShop(const std::string& shopID);
    void SetThinkingAboutShop(const std::string& shopId);
    void SetStateDancing();
    void Stop() override;
    bool IsReadyToBuy() const override;

protected:
    void OnUpdate() override;
    void OnTap() override;
    void OnSpawned() override;
    void OnPreShowZoneEnter(const std::string& shopID) override;
    void OnShopEnter(const std::string& businessID) override;
    void OnPreShopZoneExit(const std::string& businessID) override;
    void OnShopExit(const std::string& businessID) override;
    void OnTrapStateChanged(bool trapped) override;
    void DespawnMainObject() override;
    void OnArrived() override;
    void SetAnimationWalk() override;

private:
    void SetGoingShop(const std::string& shopId, bool hurry);
    void SetStayInShop();
    void GoToRandomStall();
    void OutOfShop();
    void SetStateDead();
    void Hit();
    engine::Routine DanceThenWalk();
    engine::Routine Death();
    void PayDeathStep(Business* business, int step);

    std::shared_ptr<Boss> _bossData;
    eStateMovement _stateMovement = eStateMovement::WaitOpenedShops;
    eStateInShop _stateInShop = eStateInShop::None;
    bool wasTrapped = false;
    MainController::BusinessData _businessData;
    engine::Ref<BossController> _bossController;
    float _timeInShop = 0;
    float _timeStayNearStall = 0;
    Adventure* _adventure = nullptr;
    engine::Ref<BossBehaviour> _behaviour;
    bool waitForTutorialTaskEnd = false;
    core::Subscriptions tutorialWait;
};

/// A boss's temperament: what it knows of shops, and whether it walks on, dances or goes in.
class BossBehaviour : public engine::Component {
public:
    const std::string& CurrentShopID() const { return _currentShopID; }
    bool WannaBuy() const { return _wannaBuy; }
    const std::string& LastShopID() const { return _lastShopID; }
    const std::string& TargetShop() const { return _targetShop; }
    BossHuman* Figure() const { return _boss.Get(); }

    virtual void Setup(BossHuman& boss);
    virtual void OnSpawned();
    virtual void OnShopExit(const std::string& businessID);
    virtual void OnShopEnter(const std::string& businessID);
    virtual void OnArrived() {}
    virtual void OnPreShopZoneEnter(const std::string& shopID) { _currentPreShopZoneID = shopID; }
    virtual void OnPreShopZoneExit(const std::string& businessID);
    virtual void SetGoingShop(const std::string& shopId) { _targetShop = shopId; }
    virtual void OutOfShop();
    virtual void SetWalkingState() {}
    virtual void TryToWalk() {}
    virtual void StartWalk();
    void AttrackToShop(const std::string& shopID);

protected:
    /// Leaving a shop's volume ends the visit's right to buy; only the hard boss keeps its shop in mind.
    void LeaveShop(bool report, bool forgetShop);

    std::string _currentShopID;
    bool _wannaBuy = false;
    engine::Ref<BossHuman> _boss;
    std::string _currentPreShopZoneID;
    std::string _lastShopID;
    std::string _targetShop;
};

/// Wanders on its own, stops before shops to think, and may go in.
class BossBehaviourEasy final : public BossBehaviour {
public:
    void TryToWalk() override;
    void OnPreShopZoneEnter(const std::string& shopID) override;

private:
    engine::Routine WatchToShopAndThinkAfter(std::string shopID);
};

/// Walks from shop front to shop front; goes in only where a manager casts the skill that lures it.
class BossBehaviourMedium : public BossBehaviour {
public:
    void Setup(BossHuman& boss) override;
    void StartWalk() override;
    void TryToWalk() override;
    void OnShopExit(const std::string& businessID) override;

protected:
    bool _isAttracted = false;
};

/// The medium boss that also heals, while wounded and walking, by leeching the shoppers around it.
class BossBehaviourHard final : public BossBehaviourMedium {
public:
    static constexpr float kLeechRadius = 5.0f;

    void StartWalk() override;
    void OnShopExit(const std::string& businessID) override;
    void SetWalkingState() override;
    void FillTheTime();

private:
    void Step() override;
    void LeechCustomer();

    float _timeWating = 0;
};

} // namespace city
