#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

class Adventure;
namespace data {
struct booster;
}

/// A timed booster that applies one affect, tagged with its own id, while it runs.
class Booster {
public:
    explicit Booster(Adventure* adventure = nullptr) : _adventure(adventure) {}

    static std::shared_ptr<Booster> Create(Adventure* adventure, const std::string& id,
                                           const std::string& type, int64_t duration, float affectValue);
    void Init(const std::string& id, const std::string& type, int64_t duration, float affectValue);

    void Activate() { OnActivate(); }
    void OnActivate();
    void OnDeactivate();
    /// Ends the booster, taking its affect off, once its time has run out.
    void Update();
    /// Extends a running booster, or starts an ended one again for `seconds`.
    void AddDuration(int64_t seconds);
    void Reactivate();
    void ResetTimer();

    bool IsActive();
    bool IsEnded() const { return _ended; }
    int64_t GetLeftTime();
    float GetProgress() const;
    int64_t GetDurationMS() const { return _duration * 1000; }
    int64_t GetStartedAtTime() const { return _starterAt; }
    bool IsStarted() const { return _starterAt != 0; }
    const std::string& GetID() const { return _id; }
    const std::string& GetType() const { return _type; }
    const std::string& GetIcon() const { return _icon; }
    float GetAffectValue() const { return _affectValue; }
    const std::vector<std::string>& GetAffects() const { return _affects; }

    nlohmann::ordered_json ToDict() const;
    bool FromDict(const nlohmann::ordered_json& d);

private:
    int64_t ComputeLeft();

    Adventure* _adventure;
    std::string _id = "booster";
    std::string _type;
    std::string _icon;
    float _affectValue = 0.0f;
    int64_t _duration = 0;
    int64_t _leftTime = 0;
    bool _ended = true;
    int64_t _starterAt = 0;
    std::vector<std::string> _affects;
    const data::booster* _booster = nullptr;
};
