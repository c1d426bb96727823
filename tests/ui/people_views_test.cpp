/*
 * Checks the skill window's yes-or-no answers and the spacing of a row of booster icons. The
 * window tests hand Setup a handler that appends each answer to a list, show the window through
 * the manager, and compare the whole list, so a missing answer and a repeated one both fail. The
 * spacing test needs no scene and calls a static function with plain numbers.
 */
#include "interface_fixture.h"

#include "engine/scene/object.h"
#include "engine/widgets/graphic.h"
#include "tables/local_tables.h"
#include "ui/people/booster_row.h"
#include "ui/people/people_views.h"
#include "ui/windows/window_manager.h"

#include <gtest/gtest.h>

namespace ui::testing {
namespace {

// Caption lies inside the Activate button, so one button serves both as "activate" and as "ok",
// with the text telling which.
const char* kScene = R"(<scene>
  <object name="Canvas"><Canvas/>
    <object name="Manager"><UIManager rootDialogs="../Dialogs"/></object>
    <object name="Dialogs"><RectTransform anchorMin="0 0" anchorMax="1 1" size="0 0"/>
      <object name="WindowInfoSkill" active="0"><RectTransform size="900 900"/>
        <WindowInfoSkill btnClose="Close" btnDarkness="Darkness" btnActivate="Activate" txtTitle="Title"/>
        <object name="Darkness"><RectTransform size="1125 2250"/><Image colour="0 0 0 0.6"/><Button/></object>
        <object name="Title"><RectTransform size="600 100"/><Label/></object>
        <object name="Activate" at="0 -300"><RectTransform size="300 150"/><Image/><Button/>
          <object name="Caption"><RectTransform size="300 150"/><Label/></object></object>
        <object name="Close" at="350 350"><RectTransform size="120 120"/><Image/><Button/></object>
      </object>
    </object>
  </object>
</scene>)";

class PeopleViews : public InterfaceTest {
protected:
    PeopleViews() { LoadScene("Main", kScene); }
    WindowInfoSkill& Window() { return *Find("WindowInfoSkill").GetComponent<WindowInfoSkill>(); }
    std::string Caption() { return Find("Caption").GetComponent<engine::Label>()->Text(); }
    // Setup comes before showing, so the window opens with its handler and caption in place.
    // Fifteen frames of 0.05 give the opening 0.75 s.
    void Open(bool canActivate) {
        Window().Setup("profitup", canActivate, [this](bool cast) { answers.push_back(cast); });
        UIManager::Instance()->ShowWindow(UIManager::WINDOW_INFO_SKILL);
        Frames(15, 0.05);
    }
    // A member rather than a local, because the window keeps the handler after Open has returned.
    std::vector<bool> answers;
};

// The caption is found on first use, before the window ever started; a cast answers yes, then no on the way
// out.
TEST_F(PeopleViews, TheSkillWindowCastsFromItsButtonAndAnswersNoOnTheWayOut) {
    Window().Setup("profitup", true, [this](bool cast) { answers.push_back(cast); });
    EXPECT_EQ(Caption(), GameUtils::GetLocalString("activate"));
    UIManager::Instance()->ShowWindow(UIManager::WINDOW_INFO_SKILL);
    Frames(15, 0.05);
    Tap("Activate");
    Frames(15, 0.05);
    // The true comes from the button and the false from the closing that follows, so a handler
    // must expect "no" after "yes".
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Find("WindowInfoSkill").IsActive());
}

// However the window goes, the manager hears "no" once and is forgotten, so nothing casts later.
TEST_F(PeopleViews, ASkillWindowClosedByTheManagerAnswersNoAndForgetsItsHandler) {
    Open(true);
    UIManager::Instance()->CloseWindows();
    Frames(15, 0.05);
    EXPECT_EQ(answers, std::vector<bool>{false});
    Open(false);
    EXPECT_EQ(Caption(), GameUtils::GetLocalString("ok"));
    // The same button now just closes. One more false is added, not two, so the handler of the
    // first opening is no longer called.
    Tap("Activate");
    Frames(15, 0.05);
    EXPECT_EQ(answers, (std::vector<bool>{false, false})) << "an ok-only window never casts";
}

TEST(BoosterRow, IconsKeepAGapWhileTheyFitAndOverlapEvenlyOnceTheyDoNot) {
    struct Case {
        int count;
        float expected;
    };
    // Four icons of 45 with three gaps of 5 take 195 of the 200. Five icons alone take 225, so the
    // excess of 25 is shared by four gaps, 25 / 4 = 6.25 of overlap in each. An empty row gives 0.
    for (const Case& c : {Case{0, 0.0f}, Case{4, 5.0f}, Case{5, -6.25f}})
        EXPECT_FLOAT_EQ(UIBoosterMono::SpacingFor(c.count, 200.0f, 45.0f), c.expected) << c.count;
}

} // namespace
} // namespace ui::testing
