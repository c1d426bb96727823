/*
 * Gives the city one object that owns the ordered list of businesses and the state of the current
 * selection, which other code reads through inline getters. The engine enters through the private
 * lifecycle overrides, scene loading and data collection through the two other base classes. Step
 * does nothing but forward to FrameStep, so the frame pass and a refresh on demand share one path.
 * Changes of business are announced through static signals that need no instance to connect to.
 */
#pragma once

#include "city/scene_load.h"
#include "core/signal.h"
#include "engine/render/camera.h"
#include "engine/scene/fields.h"
#include "engine/scene/singleton.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Adventure;
class Business;
namespace data {
struct business;
}

namespace city {

// Only pointers, references and engine::Ref handles to these types appear below, so a source file
// that calls their methods has to include their headers itself.
class BusinessMono;
class BuyPanelView;
class CameraBrainEvents;
class LockPanelView;
class SwipeController;

/// Ties the playthrough to the city of the loaded location: the order of its businesses, the selected one,
/// the buy multiplier, the per-frame pass of the rules, the purchase of levels and the steps between shops.
class MainController final : public engine::Singleton<MainController>,
                             public SceneLoadListener,
                             public DataCollector {
public:
    /// Stored at every level purchase.
    static constexpr const char* kLastBusinessKey = "marrowby_last_business";

    // Pairs a row of the data tables with its object in the scene. The row is a plain pointer that
    // is not owned here, so it has to outlive every copy of this struct.
    struct BusinessData {
        const data::business* _data = nullptr;
        engine::Ref<BusinessMono> _mono;
        // Looks at the scene object alone: an entry can pass with _data still null, so check that
        // pointer separately before reading the row.
        bool IsValid() const { return static_cast<bool>(_mono); }
    };

    static inline core::Signal<Business&> OnBusinessChangedEvent;
    static inline core::Signal<Business&> OnBusinessOpenedEvent;
    static inline core::Signal<Business&> OnBusinessStartOpeningAction;

    void Describe(engine::Fields& fields) override {
        fields("buyBusinessPanel", buyBusinessPanel)("camSpare", camSpare)("lockMessageHolder",
                                                                           lockMessageHolder);
        fields("moneyLabel", moneyLabel);
    }

    BusinessMono* GetCurrentBusines() const;
    // Hands out the list itself, not a copy: sorting or erasing through it changes the
    // controller's own order, and growing it can invalidate references and iterators taken
    // earlier.
    std::vector<BusinessData>& GetBusinesses() { return _businessesOrder; }
    BusinessData FindBusinessData(const std::string& id) const;
    bool IsFirstLockedBusiness(const std::string& businessId) const;
    Business* GetNextBusiness() const;
    Business* GetPrevBusiness() const;
    const std::string& Aligment() const { return _aligment; }
    // Only stores the text: the value is not checked and no refresh follows from the call.
    void SetAligment(std::string aligment) { _aligment = std::move(aligment); }
    int CurrentIndex() const { return currentIndex; }
    double CurrentPrice() const { return currentPrice; }
    int CurrentCount() const { return currentCount; }
    int BuyMultiplier() const { return _currentBuyMultiplier; }
    bool IsMovingCamera() const { return _isMovingCamera; }
    /// Spells whose effect runs now.
    int RunningSpells() const { return runningSpells; }

    void BuyBusiness();
    void UpgradeBusiness(Business& business, int count, double price);
    void CheckBusinessLock();
    void SetButtonMuliplier(int value);
    void ToggleNextBuyMultiplier();
    void UpdateMultipliers();
    void NextBusiness();
    void PrevBusiness();
    /// Whether the tutorial lets the player step to the previous business now: its swipe lessons lead
    /// only forwards.
    static bool CanStepBack();
    void MoveCameraToBusiness(Business& business);
    void ChangeBusiness(Business& business, bool fast);
    void CameraToBusiness(Business& business, bool fast);
    void Abdicate();
    /// Cancels every scheduled local reminder.
    void ClearLocalNotifications();
    void OnPushNotificationsReceived(const std::string& payload);

    void CollectData() override;
    void OnLoadScene(const std::string& scene) override;
    void OnBeforeUnloadScene() override;
    void OnUnloadScene() override;

    /// The per-frame pass; also run at once after a purchase or a multiplier change.
    void FrameStep();

private:
    void Wake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { spellEvents.Clear(); }
    void Step() override { FrameStep(); }
    void OnDestroy() override;

    Adventure& Game() const;
    BuyPanelView* Panel() const;
    LockPanelView* LockPanel() const;
    void OfferOfflineProfit();
    void UpdateBusiness();
    void InitCurrentBusiness();
    void UpdateIconBusiness();
    void UpdateIconCurrency();
    void UpdateBusinessProgress();
    void UpdateBusinessButtons();
    void UpdateBusinessOrder();
    void SetCurrentFloor();
    void InitRateUsTimer();
    void OnCameraLoaded(CameraBrainEvents* brain);
    int ApplyShopLock(int oldIndex, int index) const;
    void SelectIndex(int index);

    engine::Ref<engine::Object> buyBusinessPanel;
    engine::Ref<engine::Camera> camSpare;
    engine::Ref<engine::Object> lockMessageHolder;
    engine::Prefab moneyLabel;

    std::string _aligment = "neutral";
    engine::Ref<CameraBrainEvents> _brain;
    core::Subscription brainReached;
    core::Subscriptions spellEvents;
    int runningSpells = 0;
    // Starts at 0 while _prevBuyMultiplier starts at 1, so BuyMultiplier() answers 0 until a
    // multiplier has been set.
    int _currentBuyMultiplier = 0;
    int _prevBuyMultiplier = 1;
    int currentIndex = 0;
    // Empty until a business is selected, while currentIndex already reads 0: an index of 0 alone
    // does not prove that there is a selection.
    engine::Ref<BusinessMono> _current;
    double currentPrice = 0;
    int currentCount = 0;
    bool _isMovingCamera = false;
    std::vector<BusinessData> _businessesOrder;
    engine::Ref<SwipeController> m_swipeController;
};

} // namespace city
