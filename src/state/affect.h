#pragma once

#include <memory>
#include <string>

class Adventure;
namespace data {
struct affect;
}

/// The four fields of an affect row that decide how an affect object is built and stacked.
struct AffectSpec {
    std::string type;
    std::string action;
    std::string param;
    std::string stackAction;

    static AffectSpec From(const data::affect& row);
};

/// One modifier on an Upgradable: a value that counts as a bonus or a multiplier of one parameter.
class Affect {
public:
    static inline const std::string act_multiplier = "multiplier";
    static inline const std::string act_bonus = "bonus";
    static inline const std::string act_max = "max";

    virtual ~Affect() = default;

    void Init(const std::string& type, const std::string& action, const std::string& param, double value);
    bool IsTag(const std::string& tag) const { return tag == "*" || tag == _tag; }
    bool IsParam(const std::string& action, const std::string& param) const {
        return _param == param && _action == action;
    }
    bool IsSame(const std::string& type, const std::string& action, const std::string& param,
                const std::string& tag) const {
        return _type == type && _action == action && _param == param && _tag == tag;
    }
    void Add(double value);
    /// Combines `value` into `result` by a stack action; an unknown action leaves it and logs.
    static void DoAction(double& result, double value, const std::string& action);

    Affect& SetTag(const std::string& tag) {
        _tag = tag;
        return *this;
    }
    void SetStackAction(const std::string& action) { _stackAction = action; }
    void Changed() {}
    /// The playthrough that the formula reads levels, trophies and statistics from.
    void SetAdventure(Adventure* adventure) { _adventure = adventure; }

    virtual double GetResultValue() const { return 0.0; }
    virtual void Update(double) {}
    virtual void OnValueChanged() {}
    virtual void PostInit() {}

    const std::string& GetTag() const { return _tag; }
    const std::string& GetAction() const { return _action; }
    const std::string& GetParam() const { return _param; }
    const std::string& GetType() const { return _type; }
    const std::string& GetStackAction() const { return _stackAction; }
    double GetValue() const { return _value; }

    std::string ToString() const;

protected:
    Adventure* GetAdventure() const { return _adventure; }

private:
    std::string _tag;
    std::string _action;
    std::string _param;
    std::string _type;
    std::string _stackAction;
    double _value = 0.0;
    Adventure* _adventure = nullptr;
};

/// Builds affect objects by the type key of their row.
class AffectFactory {
public:
    static inline const std::string af_simple = "simple";
    static inline const std::string af_pertrophy = "pertrophy";
    static inline const std::string af_tpercent = "tpercent";
    static inline const std::string af_perassistants = "perassistants";
    static inline const std::string af_ppspercent = "ppspercent";
    static inline const std::string af_hollybells = "Holy Bells";
    static inline const std::string af_angelicdetermenetion = "Angelic Determination";
    static inline const std::string af_strongcurrency = "Strong Currency";
    static inline const std::string af_slavetrading = "Slave Trading";
    static inline const std::string af_cheapmaterials = "Cheap Materials";
    static inline const std::string af_deadenedmuscles = "Deadened Muscles";
    static inline const std::string af_evilconquerors = "Evil Conquerors";
    static inline const std::string af_deathtemples = "Death Temples";
    static inline const std::string af_elventreasurecasing = "Elven Treasure Casing";

    /// A new affect initialised from the row and value, or nullptr (logged) for an unknown type.
    static std::unique_ptr<Affect> Create(const data::affect& afdata, double value,
                                          Adventure* adventure = nullptr);
    static std::unique_ptr<Affect> Create(const AffectSpec& spec, double value,
                                          Adventure* adventure = nullptr);
};
