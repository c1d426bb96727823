#pragma once

#include "core/signal.h"

#include <memory>
#include <string>
#include <vector>

class Adventure;
class Stats;
namespace data {
struct stat;
}

/// One requirement of a quest, trophy, upgrade, spell or daily quest, watching the one source that can fulfil
/// it.
class Condition {
public:
    virtual ~Condition() = default;

    /// Raised once, when the condition turns complete after it was built.
    core::Signal<> OnCompleteEvent;

    virtual double GetLeftValue() const { return 0.0; }
    virtual double GetNeedValue() const { return 0.0; }
    virtual double GetValue() const { return 0.0; }
    virtual float GetProgress(double) const { return 0.0f; }
    virtual bool IsComplete() const { return false; }
    virtual void Save() {}

    bool IsDynamic() const { return !_dynamicID.empty(); }
    /// Keys the condition's baseline; true when the statistics hold no baseline under the key yet.
    bool SetDynamic(Stats& stats, const std::string& id);
    void SetSignature(const std::string& sig) { _signature = sig; }
    void SaveSignature() {}
    const std::string& GetDynamicID() const { return _dynamicID; }

protected:
    void Complete() { OnCompleteEvent(); }

    std::string _signature;
    std::string _dynamicID;
    double _savedValue = 0.0;
};

/// A counter of the statistics that must reach an amount, counted from a saved baseline when dynamic.
class ConditionGlobalCollect final : public Condition {
public:
    ConditionGlobalCollect(Adventure& adventure, const data::stat& row, const std::string& value,
                           const std::string& dynamicID);

    double GetValue() const override { return _current; }
    bool IsComplete() const override { return _isComplete; }
    const std::string& GetStatID() const;
    double GetNeed() const { return _need; }

private:
    void UpdateCurrent();
    /// Answers true when the condition completed (and may have been destroyed by a listener).
    bool Check();

    Adventure& _adventure;
    const data::stat* stat;
    double _need = 0.0;
    double _current = 0.0;
    bool _isComplete = false;
    bool _isDynamic = false;
    core::Subscription _statsSubscription;
};

/// Ownership of a bought upgrade, a claimed quest or an earned trophy.
class ConditionHave final : public Condition {
public:
    ConditionHave(Adventure& adventure, const std::string& type, const std::string& id);

    bool IsComplete() const override { return _isCompleted; }

private:
    void OnAdded(const std::string& id);
    void Unsubscribe() { _subscriptions.Clear(); }

    bool _isCompleted = false;
    std::string _type;
    std::string _id;
    core::Subscriptions _subscriptions;
};

/// A param statistic that must hold a given text, or any non-empty text for "*".
class ConditionParam final : public Condition {
public:
    ConditionParam(Adventure& adventure, const std::string& param, const std::string& value);

    bool IsComplete() const override { return _isCompleted; }

private:
    bool Holds() const;
    void OnParamUpdated();

    Adventure& _adventure;
    std::string _param;
    std::string _value;
    bool _isCompleted = false;
    core::Subscription _subscription;
};

/// Builds conditions from their text signatures: "[type:]id[:value]".
class ConditionFactory {
public:
    static inline const std::string collect = "collect";
    static inline const std::string have = "have";
    static inline const std::string param = "param";
    /// A signature that stands for "no requirement" in the design rows.
    static inline const std::string noCondition = "someAlignment";

    /// A new condition, or nullptr (logged) when the signature names no statistic or no known type.
    static std::unique_ptr<Condition> Create(Adventure& adventure, const std::string& sig,
                                             const std::string& defaultType,
                                             const std::string& dynamicID = {});
};

/// The conditions of one requirement, held together as a logical AND.
class ConditionsHandler {
public:
    ConditionsHandler() = default;
    ConditionsHandler(const ConditionsHandler&) = delete;
    ConditionsHandler& operator=(const ConditionsHandler&) = delete;

    /// Raised for every completion one of the conditions reports.
    core::Signal<> OnConditionCompleteEvent;

    /// Takes the condition and forwards its completion; nullptr is logged and ignored.
    void AddCondition(std::unique_ptr<Condition> condition);
    bool IsCompleted() const;
    const std::vector<std::unique_ptr<Condition>>& GetConditions() const { return conditions; }
    int GetCount() const { return static_cast<int>(conditions.size()); }
    /// Drops the conditions, which stop listening.
    void Clear();

private:
    std::vector<std::unique_ptr<Condition>> conditions;
    core::Subscriptions _forwarding;
};
