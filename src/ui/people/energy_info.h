#pragma once

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "state/adventure.h"
#include "ui/people/info_windows.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

class Spell;

namespace ui {

/// The buttons of the four manager skills in the energy pop-up, and the group that tells about the pressed
/// one.
class UIInfoButtonSkils final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Show();
    void Hide();
    void ShowInfo(const Adventure::SkillInfoResult& info);
    void OnClickOk();

private:
    void Wake() override;
    void OnClickSkill(const std::string& skill);
    void SetButtonsShown(bool shown);

    engine::Ref<engine::Button> btnSkillClick_, btnSkillProfitup_, btnSkillSellout_, btnSkillTrap_, btnOk_;
    engine::Ref<engine::Object> groupInfo_;
    engine::Ref<engine::Image> imgIcon_;
    engine::Ref<engine::Label> txtDescription_, txtCost_, txtDuration_;
};

/// The pop-up beside the energy bar: what energy is for, the manager skills it pays for and the spells.
class WindowInfoEnergy final : public WindowInfo {
public:
    void Describe(engine::Fields& fields) override;
    void Setup(const std::string& title, const std::string& description, const std::string& sprite,
               const engine::Transform* pivot);

protected:
    void Wake() override;

private:
    UIInfoButtonSkils* InfoButtons();

    engine::Ref<engine::Label> txtTitle_, txtMessage_;
    engine::Ref<engine::Image> imgIcon_;
    engine::Ref<UIInfoButtonSkils> _infoBtnsSkills;
};

/// One spell's card: its icon, name and description over two lines; it stays out of its panel until the
/// spell is unlocked.
class SkillInfoMono final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void ActivateText(bool on);
    /// Spreads a text over the two description labels, word by word, counting visible characters only.
    static void SplitDescription(const std::string& text, int charsInFirst, std::string& first,
                                 std::string& second);

private:
    void Start() override;
    void SetDescription(const std::string& text);
    std::string GetDescription() const;

    std::string skillID;
    engine::Ref<engine::Object> back;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Label> title, desc, desc2;
    int _charInFirstLabel = 35;
    engine::Ref<engine::Object> _parent;
    Spell* _spell = nullptr;
    core::Subscription unlocked_;
};

/// Grows the spell cards of a panel one after another each time the panel is shown, each card showing its
/// texts once grown.
class SkillInfoPanelAnimation final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

private:
    void Wake() override;
    void OnEnable() override;
    void AnimateNext(int n);

    float animationTime = 0.25f;
    float delayTime = 0.05f;
    glm::vec2 StartSize{0.0f};
    glm::vec2 FinalSize{0.0f};
    /// Shown in place of the cards while no spell is unlocked.
    engine::Ref<engine::Object> emptyHint_;
    std::vector<engine::Ref<engine::Object>> cards_;
};

} // namespace ui
