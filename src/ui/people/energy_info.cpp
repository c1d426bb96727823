/*
 * Fills the energy pop-up and runs the spell cards. Pressing a skill button asks the playthrough
 * for that skill's details and shows them in a group that OK closes again, while
 * WindowInfoEnergy::Setup brings the buttons back with the group closed. Each spell card writes
 * its texts once in Start, then leaves its panel until the unlock event for its spell puts it
 * back. The panel animation keeps references to its cards, including those outside the panel, and
 * grows the ones inside in turn, each finished tween starting the next.
 */
#include "ui/people/energy_info.h"

#include "engine/motion/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/widgets/groups.h"
#include "engine/widgets/rect_transform.h"
#include "state/spell.h"
#include "tables/data_tables.h"
#include "tables/game_texts.h"
#include "tables/local_tables.h"
#include "ui/ui_host.h"
#include "ui/windows/playthrough_facts.h"
#include "ui/windows/window_manager.h"

namespace ui {

namespace {
void SetLabel(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get())
        l->SetText(text);
}

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get())
        o->SetActive(shown);
}
} // namespace

void UIInfoButtonSkils::Describe(engine::Fields& fields) {
    fields("btnSkillClick", btnSkillClick_)("btnSkillProfitup", btnSkillProfitup_)("btnSkillSellout",
                                                                                   btnSkillSellout_);
    fields("btnSkillTrap", btnSkillTrap_)("groupInfo", groupInfo_)("btnOk", btnOk_)("imgIcon", imgIcon_);
    fields("txtDescription", txtDescription_)("txtCost", txtCost_)("txtDuration", txtDuration_);
}

void UIInfoButtonSkils::Wake() {
    const std::pair<engine::Ref<engine::Button>*, const char*> skills[] = {{&btnSkillClick_, "click"},
                                                                           {&btnSkillProfitup_, "profitup"},
                                                                           {&btnSkillSellout_, "sellout"},
                                                                           {&btnSkillTrap_, "trap"}};
    // Each handler owns its copy of the skill id, so it does not depend on the local table, which
    // is gone once Wake returns.
    for (const auto& [button, skill] : skills)
        if (engine::Button* b = button->Get())
            Follow(b->OnClick, [this, id = std::string(skill)] { OnClickSkill(id); });
    if (engine::Button* ok = btnOk_.Get())
        Follow(ok->OnClick, [this] { OnClickOk(); });
    SetShown(groupInfo_, false);
}

void UIInfoButtonSkils::OnClickSkill(const std::string& skill) {
    Host().PlaySound("click");
    ShowInfo(Host().Playthrough().GetSkillInfo(skill));
}

void UIInfoButtonSkils::ShowInfo(const Adventure::SkillInfoResult& info) {
    SetShown(groupInfo_, true);
    if (engine::Image* icon = imgIcon_.Get())
        icon->SetSprite(UIManager::GetIconSkill(info.Skill));
    SetLabel(txtDescription_, info.Description);
    SetLabel(txtCost_, info.Cost);
    SetLabel(txtDuration_, info.Duration);
}

void UIInfoButtonSkils::OnClickOk() {
    Host().PlaySound("click");
    SetShown(groupInfo_, false);
}

// The details group is closed whichever way the buttons go, so a new showing never opens with the
// previous skill's text.
void UIInfoButtonSkils::SetButtonsShown(bool shown) {
    for (auto* button : {&btnSkillClick_, &btnSkillProfitup_, &btnSkillSellout_, &btnSkillTrap_})
        if (engine::Button* b = button->Get())
            b->GetObject().SetActive(shown);
    SetShown(groupInfo_, false);
}

void UIInfoButtonSkils::Show() { SetButtonsShown(true); }

void UIInfoButtonSkils::Hide() { SetButtonsShown(false); }

void WindowInfoEnergy::Describe(engine::Fields& fields) {
    WindowInfo::Describe(fields);
    fields("txtTitle", txtTitle_)("txtMessage", txtMessage_)("imgIcon", imgIcon_);
}

void WindowInfoEnergy::Wake() {
    // Must be set before the base Wake, which reads the flag to decide whether to take the default
    // pivot from the panel's place.
    pivotFromPlace_ = true;
    WindowInfo::Wake();
    InfoButtons();
}

// Looks the buttons up on first use and keeps them; an empty reference is simply looked up again.
// Inactive children are included because the buttons may be hidden at that moment.
UIInfoButtonSkils* WindowInfoEnergy::InfoButtons() {
    if (!_infoBtnsSkills)
        _infoBtnsSkills = engine::Ref<UIInfoButtonSkils>(
            GetObject().GetComponentInChildren<UIInfoButtonSkils>(engine::Include::Inactive));
    return _infoBtnsSkills.Get();
}

void WindowInfoEnergy::Setup(const std::string& title, const std::string& description,
                             const std::string& sprite, const engine::Transform* pivot) {
    SetLabel(txtTitle_, title);
    SetLabel(txtMessage_, description);
    if (engine::Image* icon = imgIcon_.Get())
        icon->SetSprite(sprite);
    // A null pivot is allowed and puts the panel back on the default pivot.
    SetPivot(pivot);
    if (UIInfoButtonSkils* buttons = InfoButtons())
        buttons->Show();
}

void SkillInfoMono::Describe(engine::Fields& fields) {
    fields("skillID", skillID)("back", back)("icon", icon)("title", title)("desc", desc)("desc2", desc2);
    fields("_charInFirstLabel", _charInFirstLabel);
}

void SkillInfoMono::Start() {
    // The parent has to be remembered before the card detaches below, as it is the only way back
    // into the panel.
    _parent = engine::Ref<engine::Object>(GetObject().Parent());
    _spell = Host().Playthrough().GetSpell(skillID);
    if (engine::Image* image = icon.Get())
        image->SetSprite(skillID);
    const local::skills* localSkill = local::skills::get(skillID, false);
    SetLabel(title, localSkill ? localSkill->title : skillID);
    // The texts are written before the unlock check, so a locked card is already complete when it
    // returns to the panel.
    SetDescription(GetDescription());
    if (_spell && _spell->IsUnlocked())
        return;
    // Out of the panel, and so out of sight, until its spell unlocks in this run.
    GetObject().SetParent(nullptr, true);
    // The event is shared by all spells, so the handler compares addresses to find its own. If
    // skillID matched no spell, _spell is null, no address equals it, and the card stays out of
    // the panel.
    unlocked_ = Spell::OnSpellUnlockedEvent.Connect([this](Spell& spell) {
        if (&spell != _spell || !_parent)
            return;
        GetObject().SetParent(_parent.Get(), false);
        GetTransform().SetLocalScale(glm::vec3(1.0f));
        // A card comes back only once, so the subscription ends here.
        unlocked_ = {};
    });
}

// Without a spell row the localized text is returned as it stands; without a localized row the
// text starts out empty.
std::string SkillInfoMono::GetDescription() const {
    const local::skills* localSkill = local::skills::get(skillID, false);
    const data::spell* spellData = data::spell::get(skillID, false);
    std::string text = localSkill ? localSkill->full_desc : std::string();
    if (spellData)
        GameUtils::Loc::GetSpellLocal(skillID, text, *spellData, PlaythroughFactsOf(Host().Playthrough()));
    return text;
}

// Words are assigned whole, when the space after them is reached, by the count so far. With a
// limit of 5, "Gold rain now" puts "Gold " in first (count 4), then "rain " in second (count 9),
// and "now" follows it. Both outputs are appended to, not cleared.
void SkillInfoMono::SplitDescription(const std::string& text, int charsInFirst, std::string& first,
                                     std::string& second) {
    int count = 0;
    bool counting = true;
    std::string word;
    for (const char c : text) {
        word += c;
        if (c == ' ') {
            (count > charsInFirst ? second : first) += word;
            word.clear();
            if (counting)
                ++count;
        } else if (c == '<') {
            // Characters inside a tag are not counted, but its closing bracket adds one for the
            // whole tag: "<b>Hi</b>" counts 1 + 2 + 1 = 4.
            counting = false;
        } else if (c == '>') {
            ++count;
            counting = true;
        } else if (counting) {
            ++count;
        }
    }
    second += word;
}

// The labels are added to, as the card builds its text once.
void SkillInfoMono::SetDescription(const std::string& text) {
    std::string first = desc ? desc->Text() : std::string();
    std::string second = desc2 ? desc2->Text() : std::string();
    // The count starts from zero for the new text, so whatever the first label already held does
    // not use up its limit.
    SplitDescription(text, _charInFirstLabel, first, second);
    SetLabel(desc, first);
    SetLabel(desc2, second);
}

void SkillInfoMono::ActivateText(bool on) {
    for (auto* label : {&title, &desc, &desc2})
        if (engine::Label* l = label->Get())
            l->SetEnabled(on);
}

void SkillInfoPanelAnimation::Describe(engine::Fields& fields) {
    fields("animationTime", animationTime)("delayTime", delayTime)("StartSize", StartSize)("FinalSize",
                                                                                           FinalSize);
    fields("emptyHint", emptyHint_);
}

// The list has to be built while all cards are still children of the panel, since
// SkillInfoMono::Start takes the locked ones out and a later search would miss them. The
// references then keep track of cards wherever they stand.
void SkillInfoPanelAnimation::Wake() {
    cards_.clear();
    for (auto* element : GetObject().GetComponentsInChildren<engine::LayoutElement>())
        if (element->GetComponent<SkillInfoMono>())
            cards_.emplace_back(&element->GetObject());
}

void SkillInfoPanelAnimation::OnEnable() {
    bool anyShown = false;
    for (const auto& card : cards_) {
        engine::Object* object = card.Get();
        if (!object)
            continue;
        anyShown = anyShown || object->IsChildOf(GetObject());
        // A tween left from an earlier showing would otherwise keep resizing the card and, on
        // completing, start a second chain beside the new one.
        engine::Tweens::Kill(*object);
        // Cards outside the panel are reset as well, so that one unlocked later also starts small
        // with its texts off.
        if (auto* rect = object->GetComponent<engine::RectTransform>())
            rect->SetSizeDelta(StartSize);
        if (auto* element = object->GetComponent<engine::LayoutElement>())
            element->SetPreferred(StartSize);
        if (auto* info = object->GetComponent<SkillInfoMono>())
            info->ActivateText(false);
    }
    if (engine::Object* hint = emptyHint_.Get())
        hint->SetActive(!anyShown);
    // -1 stands for "no card finished yet", so the chain begins with card 0.
    AnimateNext(-1);
}

// n is the index of the card just dealt with. With cards 0 and 2 in the panel and 1 locked, card 0
// completes and calls AnimateNext(0); card 1 is passed over through AnimateNext(1), which grows
// card 2. AnimateNext(2) then finds the end of the list and stops.
void SkillInfoPanelAnimation::AnimateNext(int n) {
    const std::size_t next = static_cast<std::size_t>(n) + 1;
    // A card whose spell is still locked stands outside the panel; the next one in it grows instead.
    if (next >= cards_.size())
        return;
    engine::Object* object = cards_[next].Get();
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !object->IsChildOf(GetObject())) {
        AnimateNext(n + 1);
        return;
    }
    auto* element = object->GetComponent<engine::LayoutElement>();
    // Panel and card may both be gone when the tween completes, so the callback goes through
    // references and checks each one.
    engine::Ref<SkillInfoPanelAnimation> self(this);
    engine::Ref<engine::Object> card(object);
    engine::Tweens::To(
        *object, [rect] { return rect->Size(); },
        [rect, element](glm::vec2 size) {
            // The preferred size follows the rect's size, so a layout that goes by it makes room
            // for the card while it grows.
            rect->SetSizeDelta(size);
            if (element)
                element->SetPreferred(size);
        },
        FinalSize, animationTime)
        .SetDelay(delayTime)
        .OnComplete([self, card, n] {
            if (engine::Object* o = card.Get())
                if (auto* info = o->GetComponent<SkillInfoMono>())
                    info->ActivateText(true);
            if (SkillInfoPanelAnimation* panel = self.Get())
                panel->AnimateNext(n + 1);
        });
}

} // namespace ui
