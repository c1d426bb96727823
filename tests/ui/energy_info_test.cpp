/*
 * Tests the energy pop-up, from its texts and skill details to its place on the screen, and the
 * split of a skill description over two labels. The pop-up tests load a scene, call Setup with the
 * texts and the element to hang from, and then either show the window and tap through it or
 * measure its panel. The split is a plain function of its arguments and needs neither scene nor
 * game.
 */
#include "interface_fixture.h"

#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "tables/data_settings.h"
#include "tables/local_tables.h"
#include "ui/people/energy_info.h"
#include "ui/windows/window_manager.h"

#include <gtest/gtest.h>

#include <string>

namespace ui::testing {
namespace {

// Two buttons are called Ok, one in Info and one directly in Panel, so taps have to name the
// parent too. Info lies beside Skills and not inside it, which is why the skill component reaches
// it through "..".
const char* kScene = R"(<scene>
  <object name="Canvas"><Canvas/>
    <object name="Manager"><UIManager rootDialogs="../Dialogs"/></object>
    <object name="Bar" at="100 900"><RectTransform size="300 80"/><Image/></object>
    <object name="Corner" at="-520 -1080"><RectTransform size="80 80"/><Image/></object>
    <object name="Dialogs"><RectTransform anchorMin="0 0" anchorMax="1 1" size="0 0"/>
      <object name="WindowInfoEnergy" active="0"><RectTransform size="900 900"/>
        <WindowInfoEnergy btnOk="Panel/Ok" txtTitle="Panel/Title" txtMessage="Panel/Message"/>
        <object name="Darkness"><RectTransform size="1125 2250"/><Image colour="0 0 0 0.6"/><Button/></object>
        <object name="Panel"><RectTransform size="900 900"/>
          <object name="Title"><RectTransform size="600 100"/><Label/></object>
          <object name="Message"><RectTransform size="600 100"/><Label/></object>
          <object name="Skills" at="0 100"><RectTransform size="800 200"/>
            <UIInfoButtonSkils btnSkillProfitup="Profitup" groupInfo="../Info" btnOk="../Info/Ok"
                               txtDescription="../Info/Description" txtCost="../Info/Cost" txtDuration="../Info/Duration"/>
            <object name="Profitup"><RectTransform size="150 150"/><Image/><Button/></object>
          </object>
          <object name="Info" at="0 -200"><RectTransform size="800 400"/><Image/>
            <object name="Description"><RectTransform size="600 100"/><Label/></object>
            <object name="Cost"><RectTransform size="100 100"/><Label/></object>
            <object name="Duration"><RectTransform size="100 100"/><Label/></object>
            <object name="Ok" at="0 -150"><RectTransform size="200 100"/><Image/><Button/></object>
          </object>
          <object name="Ok" at="0 -400"><RectTransform size="200 80"/><Image/><Button/>
            <object name="Caption"><RectTransform size="200 80"/><Label/></object></object>
        </object>
      </object>
    </object>
  </object>
</scene>)";

class EnergyInfo : public InterfaceTest {
protected:
    EnergyInfo() { LoadScene("Main", kScene); }
    std::string Text(const std::string& name) { return Find(name).GetComponent<engine::Label>()->Text(); }
    // Has to find the window while it is still inactive, since Setup is called before ShowWindow.
    WindowInfoEnergy& Window() { return *UIManager::Instance()->GetWindow<WindowInfoEnergy>(); }
};

// The pop-up sits on the pressed bar, and a skill button tells about that skill until its group is closed.
TEST_F(EnergyInfo, ASkillButtonTellsItsCostAndDurationUntilTheGroupIsClosed) {
    Window().Setup("Mana", "What mana is for", "energy", &Find("Bar").GetTransform());
    UIManager::Instance()->ShowWindow(UIManager::WINDOW_INFO_ENERGY);
    Frames(15, 0.05);
    EXPECT_EQ(Text("Title"), "Mana");
    EXPECT_FALSE(Find("Info").IsActive()) << "the details wait for a skill button";
    EXPECT_EQ(Text("Caption"), GameUtils::GetLocalString("ok"));

    Tap("Profitup");
    ASSERT_TRUE(Find("Info").IsActive());
    EXPECT_EQ(Text("Description"), "Profit x2.5 for a while, 2.5!");
    // The expected cost comes from the loaded table and follows a change of the fixture data. The
    // description and the duration are written out and have to be changed by hand.
    EXPECT_EQ(Text("Cost"), std::to_string(data::general::manager::skill_cost));
    EXPECT_EQ(Text("Duration"), "10 sec.");
    EXPECT_EQ(host.sounds.back(), "click");

    // The two Ok buttons act on different levels: this one closes only the details, and the one in
    // Panel closes the whole window, which gets 0.75 s to disappear.
    Tap("Info/Ok");
    EXPECT_FALSE(Find("Info").IsActive());
    Tap("Panel/Ok");
    Frames(15, 0.05);
    EXPECT_FALSE(Find("WindowInfoEnergy").IsActive());
}

// Hung from an element in a corner, the pop-up is held back so that all of it stays on the screen.
TEST_F(EnergyInfo, APopUpFromAnElementInACornerStaysOnTheScreen) {
    auto* canvas = world->FindComponent<engine::Canvas>();
    Window().Setup("Mana", "What mana is for", "energy", &Find("Bar").GetTransform());
    // The rectangle is read right after Setup, with no ShowWindow and no frame between, so Setup
    // itself has to place the panel.
    const engine::Rect nearTop = canvas->ScreenRect(Find("WindowInfoEnergy/Panel"));
    EXPECT_GT(nearTop.max.y, canvas->ScreenSize().y * 0.5f + 40) << "it still hangs from the element";
    // Corner lies 520 left of and 1080 below the centre of a canvas of 1125 by 2250. A panel of
    // 900 by 900 centred there would run over the left and the lower edge.
    Window().Setup("Mana", "What mana is for", "energy", &Find("Corner").GetTransform());
    const engine::Rect r = canvas->ScreenRect(Find("WindowInfoEnergy/Panel"));
    // All four sides are checked, because a correction that moves the panel in from one edge could
    // push it over the opposite one.
    EXPECT_GE(r.min.x, 0);
    EXPECT_GE(r.min.y, 0);
    EXPECT_LE(r.max.x, canvas->ScreenSize().x);
    EXPECT_LE(r.max.y, canvas->ScreenSize().y);
}

// Only visible characters count: a tag counts as one, at its ">". The last word always goes to the second
// label.
TEST(SpellCardText, WordsFillTheFirstLabelUpToItsShareOfVisibleCharacters) {
    struct Case {
        std::string text;
        int first;
        std::string expectedFirst, expectedSecond;
    };
    // The space after a word stays with the first part, so both parts joined give the text back.
    // With a share of 7, "one two" fits exactly and its space comes along as an eighth character.
    // The first text is shorter than 35 as a whole, yet "profit" still goes to the second label;
    // for the same reason a single word leaves the first one empty.
    const Case cases[] = {
        {"Boost <b>all</b> profit", 35, "Boost <b>all</b> ", "profit"},
        {"one two three four", 7, "one two ", "three four"},
        {"one two three", 3, "one ", "two three"},
        {"single", 35, "", "single"},
        {"", 35, "", ""},
    };
    for (const Case& c : cases) {
        std::string first, second;
        SkillInfoMono::SplitDescription(c.text, c.first, first, second);
        EXPECT_EQ(first, c.expectedFirst) << c.text;
        EXPECT_EQ(second, c.expectedSecond) << c.text;
    }
}

} // namespace
} // namespace ui::testing
