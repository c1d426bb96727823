#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/widgets/graphic.h"

#include <optional>
#include <string>

namespace engine {
class Label;
}

namespace services {

/// A tester's panel for the ad layer: runs consent and the ad manager's start on its own and shows rewarded
/// videos from its buttons, writing every step to its label and to the log.
class TarnolAdTest final : public engine::Component {
public:
    static constexpr double kDialogSeconds = 2;

    void Describe(engine::Fields& fields) override { fields("stepLabel", _stepLabel); }

    void Log(const std::string& text);
    void ShowRewared(const std::string& from);

    const std::optional<std::string>& RewardedPlace() const { return _rewardedPlace; }
    const std::string& AdvertisingId() const { return _advertisingId; }
    bool IsStarted() const { return started_; }

private:
    void Start() override;
    void OnConsentInitialized();
    engine::Routine ShowDialog();
    void FinalInit();
    void OnRewardedCompleted();

    engine::Ref<engine::Label> _stepLabel;
    std::string _advertisingId;
    bool _isTrackingEnabled = true;
    std::optional<std::string> _rewardedPlace;
    bool started_ = false;
    core::Subscription consentSubscription_;
};

/// A button of the ad test panel: shows a rewarded video for its place.
class TarnolAdTestButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields("place", place); }

private:
    void Start() override;

    std::string place;
};

} // namespace services
