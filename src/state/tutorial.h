#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

/// The tutorial tasks the player has completed, in the order they were completed.
class Tutorial {
public:
    bool IsTaskCompleted(const std::string& taskid) const;
    /// Appends the id; a repeated id is logged and not added again.
    void SetTaskCompleted(const std::string& id);
    bool CanStartThread(int index) const;
    /// A new game keeps the completed tasks.
    void Init() {}
    const std::vector<std::string>& GetCompleted() const { return completed; }

    nlohmann::ordered_json ToDict() const;
    /// Throws when "completed" is not a list of texts.
    bool FromDict(const nlohmann::ordered_json& dict);

private:
    std::string id = "tutorial";
    std::vector<std::string> completed;
};

/// When the rate-us prompt may be shown again, in Unix seconds.
class RateUsTimer {
public:
    void Init() { _neededTimeStamp = 0; }
    int64_t GetTimeStamp() const { return _neededTimeStamp; }
    void SetTimeStamp(int64_t value) { _neededTimeStamp = value; }

    nlohmann::ordered_json ToDict() const;
    bool FromDict(const nlohmann::ordered_json& dict);

private:
    std::string _id = "rateUs";
    int64_t _neededTimeStamp = 0;
};

/// The index of the current offline-time event in the design table of game events.
class GameEvent {
public:
    void Init() { Setup(current); }
    void Setup(int index);
    /// The current event's script when the absence (ms) covers its hours, else "".
    std::string CheckEvent(double offlineTime) const;
    void SetEventUsed();
    const std::string& GetCurrentEventScript() const { return currentScript; }
    int GetCurrent() const { return current; }
    int GetNeedOffline() const { return needOffline; }

    nlohmann::ordered_json ToDict() const;
    bool FromDict(const nlohmann::ordered_json& dict);

private:
    std::string _id = "GameEvent";
    int current = 0;
    int needOffline = 0;
    std::string currentScript;
};
