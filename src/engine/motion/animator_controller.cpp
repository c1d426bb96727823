/*
 * Turns the XML text of an animator into an AnimatorController that is handed out as const and
 * shared. Load fetches the text through the world and passes it to Parse, which fills the
 * controller element by element and gives the half-built controller to the Read helpers, so that
 * they can look up names already stored. Parameters and states come first and transitions in a
 * second pass, because a transition holds indices into both lists. Any mistake ends the read
 * through an exception, so a caller gets a complete controller or none.
 */
#include "engine/motion/animator.h"

#include "engine/motion/clip_bindings.h"
#include "engine/motion/data_file.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"

#include <map>

namespace engine {
namespace {

using Controller = AnimatorController;
using Test = Controller::Condition::Test;

// Strips spaces only, not tabs or line ends. The result points into the caller's characters, so it
// lives no longer than they do.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Gives the same words that ReadParameter accepts, so that an error message names a type as the
// file spells it.
const char* TypeName(Controller::ParameterType type) {
    switch (type) {
    case Controller::ParameterType::Float:
        return "float";
    case Controller::ParameterType::Integer:
        return "int";
    case Controller::ParameterType::Bool:
        return "bool";
    case Controller::ParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

// Checks the new parameter against those already in the controller, so the caller must store each
// one before it reads the next. That keeps names unique, and a lookup by name has one possible
// answer.
Controller::Parameter ReadParameter(const detail::DataFile& file, const pugi::xml_node& node,
                                    const Controller& controller) {
    file.OnlyAttributes(node, {"name", "type", "value"});
    Controller::Parameter parameter;
    parameter.name = file.Required(node, "name");
    // ReadCondition takes a bare "end" as the clip-end test before it looks up any parameter, so a
    // bool or trigger of this name could not be tested by name.
    if (parameter.name == "end")
        file.Fail(node, "\"end\" is the clip-end condition, not a parameter name");
    if (controller.FindParameter(parameter.name) >= 0)
        file.Fail(node, "a second parameter \"" + parameter.name + "\"");
    const std::string type = file.Required(node, "type");
    if (type == "float")
        parameter.type = Controller::ParameterType::Float;
    else if (type == "int")
        parameter.type = Controller::ParameterType::Integer;
    else if (type == "bool")
        parameter.type = Controller::ParameterType::Bool;
    else if (type == "trigger")
        parameter.type = Controller::ParameterType::Trigger;
    else
        file.Fail(node, "unknown parameter type \"" + type + "\" (float, int, bool or trigger)");
    if (parameter.type == Controller::ParameterType::Trigger && node.attribute("value"))
        file.Fail(node, "a trigger starts clear and takes no value");
    // Float, int and bool share this one numeric attribute, and a missing value gives 0. A trigger
    // gets here only without the attribute, so it starts at 0 too.
    parameter.initial = file.Number(node, "value", 0);
    return parameter;
}

// Reads one state and takes its clip from the map, which lasts for one Parse call. A missing or
// empty clip attribute is legal and leaves the state's clip null.
Controller::State ReadState(const detail::DataFile& file, const pugi::xml_node& node,
                            const Controller& controller, const World& world,
                            std::map<std::string, std::shared_ptr<const Clip>>& clips) {
    file.OnlyAttributes(node, {"name", "clip", "speed", "enter"});
    Controller::State state;
    state.name = file.Required(node, "name");
    if (controller.FindState(state.name) >= 0)
        file.Fail(node, "a second state \"" + state.name + "\"");
    if (auto clipName = std::string(node.attribute("clip").value()); !clipName.empty()) {
        // Looking up a new name inserts a null pointer, which marks a clip not loaded yet. Because
        // this is a reference into the map, the assignment below fills the entry for later states:
        // if "idle" and "wait" both name "breathe", the second finds it and shares the object.
        auto& clip = clips[clipName];
        if (!clip) {
            if (!world.ReadContent("clips/" + clipName + ".xml"))
                file.Fail(node, "no clip \"" + clipName + "\"");
            clip = Clip::Load(world, clipName);
        }
        state.clip = clip;
    }
    state.speed = file.Number(node, "speed", 1);
    // A speed of 0 passes.
    if (state.speed < 0)
        file.Fail(node, "a state's speed is 0 or more");
    state.onEnter = node.attribute("enter").value();
    // Checked while loading, so a misspelt handler stops the read instead of reaching a playing
    // animator.
    if (!state.onEnter.empty() && !ClipBindings::HasEvent(state.onEnter))
        file.Fail(node, "no component handles the event \"" + state.onEnter + "\"");
    return state;
}

Controller::LookAt ReadLookAt(const detail::DataFile& file, const pugi::xml_node& node) {
    file.OnlyAttributes(node, {"bone", "limit"});
    Controller::LookAt look;
    look.bone = file.Required(node, "bone");
    // The limit from the struct's initialiser serves as the fallback, so leaving the attribute out
    // gives 60 degrees.
    look.limit = file.Number(node, "limit", look.limit);
    look.line = file.Line(node);
    if (look.limit < 0 || look.limit > 180)
        file.Fail(node, "a look-at limit lies from 0 to 180 degrees");
    return look;
}

/// One part of a transition's `when`: "end", "name", "!name" or "name < number" with any comparison.
Controller::Condition ReadCondition(const detail::DataFile& file, const pugi::xml_node& node,
                                    std::string_view part, const Controller& controller,
                                    Controller::Transition& transition) {
    // The caller passes the part already trimmed, and the exact match with "end" below depends on
    // that. An end condition keeps parameter at -1 and does not touch usesTrigger.
    Controller::Condition condition;
    if (part == "end") {
        condition.test = Test::End;
        return condition;
    }
    // The leading "!" is removed before the operator search. Otherwise "!grounded" would be split
    // at its first character, leaving an empty name.
    const bool negated = !part.empty() && part.front() == '!';
    if (negated)
        part.remove_prefix(1);
    // For "speed >= 2.5" the first operator character is at index 6, so the name is "speed" once
    // trimmed and ">= 2.5" is left for the comparison. Without an operator the position is npos,
    // and substr then takes the whole part as the name.
    const auto opAt = part.find_first_of("<>=!");
    const std::string name(Trim(part.substr(0, opAt)));
    condition.parameter = controller.FindParameter(name);
    if (condition.parameter < 0)
        file.Fail(node, "no parameter \"" + name + "\"");
    // The index is valid here because Fail does not return; with -1 this would read outside the
    // list.
    const Controller::ParameterType type = controller.Parameters()[condition.parameter].type;
    // A name on its own suits a bool, plain or negated, and a trigger, plain only. A float or int
    // must be compared with a number.
    if (opAt == std::string_view::npos) {
        if (type != Controller::ParameterType::Bool &&
            !(type == Controller::ParameterType::Trigger && !negated))
            file.Fail(node, "\"" + std::string(part) + "\" needs a comparison: \"" + name + "\" is a " +
                                TypeName(type));
        condition.test = negated ? Test::IsClear : Test::IsSet;
        // Recorded on the transition as a whole: one trigger among its conditions is enough, and
        // later conditions do not clear it.
        transition.usesTrigger |= type == Controller::ParameterType::Trigger;
        return condition;
    }
    // The two-character operators must stand before ">" and "<", since the first match wins. With
    // ">" first, ">= 5" would leave "= 5", which is no number.
    static const std::pair<std::string_view, Test> tests[] = {{">=", Test::AtLeast}, {"<=", Test::AtMost},
                                                              {"==", Test::Equal},   {"!=", Test::NotEqual},
                                                              {">", Test::Greater},  {"<", Test::Less}};
    std::string_view rest = part.substr(opAt);
    bool matched = false;
    for (const auto& [op, test] : tests)
        if (rest.substr(0, op.size()) == op) {
            condition.test = test;
            rest.remove_prefix(op.size());
            matched = true;
            break;
        }
    float value = 0;
    // Also turns away a "!" in front of a comparison, a lone "=", and text after the operator that
    // is not a number. In the accepted case this call fills value.
    if (negated || !matched || !detail::ParseNumber(Trim(rest), value))
        file.Fail(node,
                  "\"" + std::string(part) + "\" is not \"name\", \"!name\", \"end\" or \"name < number\"");
    // Bools and triggers are refused even when the number is well formed: "grounded == 1" fails,
    // and "grounded" or "!grounded" says it instead.
    if (type != Controller::ParameterType::Float && type != Controller::ParameterType::Integer)
        file.Fail(node, "\"" + name + "\" is a " + TypeName(type) + " and cannot be compared with a number");
    condition.value = value;
    return condition;
}

// Resolves state names to indices, so states must all be stored by now. Nothing forbids a
// transition from a state to itself.
Controller::Transition ReadTransition(const detail::DataFile& file, const pugi::xml_node& node,
                                      const Controller& controller) {
    file.OnlyAttributes(node, {"from", "to", "fade", "when"});
    Controller::Transition transition;
    const std::string from = file.Required(node, "from");
    // "*" keeps from at its initial -1, the mark for any state. An unknown name also yields -1
    // from FindState, so it has to fail here or it would silently turn into a transition from
    // everywhere.
    if (from != "*") {
        transition.from = controller.FindState(from);
        if (transition.from < 0)
            file.Fail(node, "no state \"" + from + "\"");
    }
    const std::string to = file.Required(node, "to");
    transition.to = controller.FindState(to);
    if (transition.to < 0)
        file.Fail(node, "no state \"" + to + "\"");
    transition.fade = file.Number(node, "fade", 0);
    if (transition.fade < 0)
        file.Fail(node, "a fade lasts 0 seconds or more");
    const std::string when = file.Required(node, "when");
    // The transition is passed along with each part because ReadCondition sets usesTrigger on it.
    for (std::string_view part : Fields::SplitList(when))
        transition.conditions.push_back(ReadCondition(file, node, Trim(part), controller, transition));
    return transition;
}

} // namespace

// Returns an index into States(), or -1 when no state has the name. The comparison is exact and
// respects case.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController>
AnimatorController::Parse(std::string_view text, const std::string& fileName, const World& world) {
    detail::DataFile file(text, fileName);
    const pugi::xml_node root = file.Root("animator");
    file.OnlyAttributes(root, {"entry"});
    auto controller = std::make_shared<AnimatorController>();
    controller->file_ = fileName;
    // Clips shared by several states are read once.
    std::map<std::string, std::shared_ptr<const Clip>> clips;
    std::vector<pugi::xml_node> transitionNodes;

    // Elements are handled in file order, and state and parameter indices follow that order.
    // Comments and text between elements are skipped.
    for (auto node : root.children()) {
        if (node.type() != pugi::node_element)
            continue;
        const std::string_view tag = node.name();
        if (tag == "parameter")
            controller->parameters_.push_back(ReadParameter(file, node, *controller));
        else if (tag == "state")
            controller->states_.push_back(ReadState(file, node, *controller, world, clips));
        else if (tag == "transition")
            transitionNodes.push_back(node);
        else if (tag == "lookat")
            controller->look_ = ReadLookAt(file, node);
        else
            file.Fail(node, "an animator holds <parameter>, <state>, <transition> and <lookat>, not <" +
                                std::string(tag) + ">");
    }
    // Must come before the entry is settled: without an entry attribute entry_ stays 0, which is
    // the first state in the file and needs one to exist.
    if (controller->states_.empty())
        file.Fail(root, "an animator needs at least one state");
    if (auto entry = std::string(root.attribute("entry").value()); !entry.empty()) {
        controller->entry_ = controller->FindState(entry);
        if (controller->entry_ < 0)
            file.Fail(root, "no state \"" + entry + "\" to enter");
    }
    // Transitions are read last, so that they may name states and parameters declared after them.
    for (auto node : transitionNodes)
        controller->transitions_.push_back(ReadTransition(file, node, *controller));
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const World& world,
                                                                   const std::string& name) {
    const std::string path = "animators/" + name + ".xml";
    auto text = world.ReadContent(path);
    if (!text)
        throw ClipError(path, 0, "no animator \"" + name + "\"");
    return Parse(*text, path, world);
}

} // namespace engine
