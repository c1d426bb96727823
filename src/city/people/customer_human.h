#pragma once

#include "city/main_controller.h"
#include "city/people/walkable_human.h"

#include <string>

class Adventure;

namespace city {

/// A shopper of the crowd: wanders between the shops, thinks about one in front of it, sometimes goes in,
/// and pays the shop when tapped inside it (diamonds for a diamond customer).
class CustomerHuman final : public WalkableHuman {
public:
    enum class State { Walking = 0, ThinkingAboutShop = 1, GoingShop = 2, WannaBuy = 3, Angry = 4 };

    /// Most shoppers a shop lets in; a shopper who counts this many inside turns away.
    static constexpr int kShopCapacity = 4;
    static constexpr float kRunFactor = 2.0f;

    bool IsTutorial = false;
    int TutorialIndex = 0;

    void TryToGoShopOrWalk();
    void GoTowardsShop(const std::string& shopID);
    void RunOffShop(const std::string& shopId);
    /// The boss takes the shopper's money: nothing is credited and the shopper leaves.
    void GrabMoney();
    void SetTutorialIndex(int index);
    void UpdateBusinessData(const std::string& shopID);
    void SetWalking() { _state = State::Walking; }
    void SetThinkingAboutShop(const std::string& shopId) {
        _state = State::ThinkingAboutShop;
        _lastShopID = shopId;
    }
    void SetGoingShop(const std::string& shopId) {
        _state = State::GoingShop;
        _lastShopID = shopId;
    }
    void SetWannaBuy() { _state = State::WannaBuy; }
    void SetAngry() { _state = State::Angry; }

    State GetState() const { return _state; }
    const std::string& CurrentShopID() const { return _currentShopID; }
    /// The shop in whose count this shopper stands, empty when none.
    const std::string& CountedShopID() const { return _countedShopID; }
    bool IsReadyToBuy() const override { return wannaBuy && IsAlive() && !IsDespawning(); }

protected:
    void OnTap() override;
    void OnSpawned() override;
    void OnPreShowZoneEnter(const std::string& shopID) override;
    void OnShopEnter(const std::string& shopID) override;
    void OnPreShopZoneExit(const std::string& shopID) override;
    void OnShopExit(const std::string& shopID) override;
    void OnTrapStateChanged(bool trapped) override;
    void DespawnMainObject() override;
    void OnArrived() override;
    void SetAnimationWalk() override;
    void SetAnimationRun() override;

private:
    void TryToWalk();
    void Walk(Waypoint* target);
    engine::Routine RetryLater();
    engine::Routine StayInShop();
    engine::Routine WatchShop(std::string shopID, float delay);
    void Pay();
    void PayDiamonds(Business& business, glm::vec3 at);
    void PayMoney(Business& business, glm::vec3 at);
    void Leave();
    void CountIn(const std::string& shopID);
    void CountOut();

    std::string _currentShopID;
    std::string _currentPreShopZoneID;
    std::string _lastShopID;
    std::string _countedShopID;
    State _state = State::Walking;
    bool wannaBuy = false;
    MainController::BusinessData bd;
    Adventure* _adventure = nullptr;
};

} // namespace city
