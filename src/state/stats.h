#pragma once

#include "core/signal.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

class Adventure;
namespace data {
struct stat;
}

/// Every counter of the playthrough, counted by the game's actions as its design rows say.
class Stats {
public:
    /// One counter; `stat` is absent for a saved counter whose design row is gone.
    struct StatData {
        const data::stat* stat = nullptr;
        std::string id;
        double value = 0.0;
        bool in_data = false;
        std::string max_id;
        bool IsParam = false;
        std::string param_value;
    };
    /// A baseline that a condition keeps, such as a counter's value when a daily quest started.
    struct SavedValue {
        std::string id;
        double value = 0.0;
    };
    struct ValueUpdateData {
        std::string id;
        double value = 0.0;
        double oldValue = 0.0;
    };

    core::Signal<const ValueUpdateData&> OnValueUpdateEvent;

    explicit Stats(Adventure* adventure = nullptr) : _adventure(adventure) {}

    void Init();
    double Get(const std::string& id) const;
    int GetPlaytimeMinute() const;
    void Add(const std::string& id, double value);
    void Set(const std::string& id, double value);
    /// Adds `num` to every "collect" counter of the goal `type` whose filter is empty, "*" or contains
    /// `value`.
    void Collect(const std::string& type, const std::string& value, double num);

    bool SetParam(const std::string& id, const std::string& value);
    std::string GetParam(const std::string& id) const;
    bool IsParam(const std::string& id, const std::string& value) const { return GetParam(id) == value; }

    bool IsSavedValueExists(const std::string& id) const;
    double GetSavedValue(const std::string& id) const;
    void SetSavedValue(const std::string& id, double value);
    void RemoveSavedValue(const std::string& id);

    /// Play-time accounting over the current location's last frame.
    void Update();
    void Abdicate();

    const std::vector<StatData>& GetStatsData() const { return _global; }
    void DebugPrint() const;

    nlohmann::ordered_json ToDict() const;
    bool FromDict(const nlohmann::ordered_json& d);

private:
    enum class Mode { Add, Set };

    StatData* Find(const std::string& id);
    const StatData* Find(const std::string& id) const;
    void ChangeValue(const std::string& id, double value, Mode mode);

    int _lastMinutes = 0;
    Adventure* _adventure;
    std::vector<StatData> _global;
    std::unordered_map<std::string, std::size_t> _index;
    std::vector<SavedValue> _savedValues;
};
