#pragma once

#include "core/signal.h"

#include <vector>

class Adventure;
namespace data {
struct offer;
}

/// The instant offer: waits, then offers a weighted random pair of deals for a while, then waits again.
class DailyOffer {
public:
    enum class State { WaitingInitialization = 0, OnDelay = 1, Available = 2, ReadyForDelay = 3 };

    /// One candidate of a draw and its slice of the weights.
    struct InstantOfferChance {
        const data::offer* item = nullptr;
        int startWeight = 0;
        int weight = 0;
        int index = 0;
    };

    static inline core::Signal<State> OnInstantOfferUpdatedEvent;

    explicit DailyOffer(Adventure& adventure) : _adventure(adventure) {}

    /// Starts the first wait; every start of the main scene begins here.
    void Init();
    /// Counts frame time down and moves on when the current state's time is up.
    void Update(double frameSeconds);
    void ChangeState(State newState, double duration);
    State GetState() const { return _state; }
    const std::vector<const data::offer*>& GetCurrentOffers() const { return _offers; }
    double GetDuration() const { return _duration; }
    void StandardDelay();
    /// The wait after a purchase: twice the usual one.
    void BuyDelay();
    /// Lengthens the current availability once.
    void AddExtra();

private:
    void Draw();

    Adventure& _adventure;
    State _state = State::WaitingInitialization;
    std::vector<InstantOfferChance> _chances;
    std::vector<const data::offer*> _offers;
    double _duration = 0.0;
    bool _isExtraTimeUsed = false;
};
