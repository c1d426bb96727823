#include "interface_fixture.h"

#include "engine/scene/object.h"
#include "engine/widgets/graphic.h"
#include "state/quest.h"
#include "ui/hud/quest_views.h"
#include "ui/windows/window_manager.h"
#include "ui/windows/window_quests.h"

#include <gtest/gtest.h>

namespace ui::testing {
namespace {

const char* kScene = R"(<scene>
  <object name="Canvas"><Canvas/>
    <object name="Manager"><UIManager rootDialogs="../Dialogs"/><QuestTrophyController/></object>
    <object name="Mark"><RectTransform size="60 60"/><ExPointQuests/>
      <object name="Image"><RectTransform size="60 60"/><Image/></object>
    </object>
    <object name="Dialogs"><RectTransform anchorMin="0 0" anchorMax="1 1" size="0 0"/>
      <object name="WindowQuestsTrophy" active="0"><RectTransform size="900 900"/>
        <object name="Darkness"><RectTransform size="1125 2250"/><Image colour="0 0 0 0.6"/></object>
      </object>
      <object name="WindowShop" active="0"><RectTransform size="900 900"/>
        <object name="Darkness"><RectTransform size="1125 2250"/><Image colour="0 0 0 0.6"/></object>
      </object>
    </object>
  </object>
</scene>)";

class QuestMark : public InterfaceTest {
protected:
    QuestMark() {
        LoadScene("Main", kScene);
        trophy = Trophy::Create(Play(), "tr_click1");
    }
    bool Shown() { return Find("Mark/Image").GetComponent<engine::Image>()->IsEnabled(); }
    void Earn() { Trophy::OnTrophyCompletedEvent.Raise(*trophy); }
    std::shared_ptr<Trophy> trophy;
};

// The mark calls for a look at the quests, with a sound each time, and goes once the quests window opens;
// what changes while that window is open needs no mark.
TEST_F(QuestMark, MarksChangesMadeOutOfSightAndGoesWhenTheQuestsAreSeen) {
    EXPECT_FALSE(Shown());
    Earn();
    EXPECT_TRUE(Shown());
    Earn();
    UIManager::Instance()->ShowWindow(ExPointQuests::kQuestsWindow);
    EXPECT_FALSE(Shown());
    Earn();
    EXPECT_FALSE(Shown());
    UIManager::Instance()->CloseWindow(ExPointQuests::kQuestsWindow);
    UIManager::Instance()->ShowWindow("WindowShop");
    Earn();
    EXPECT_TRUE(Shown()) << "another window does not hide the quests' news";
}

// The second quest of a thread asks for 10 taps after the first one's 5: its bar spans the 5 between.
TEST_F(QuestMark, AQuestsSliderSpansWhatItAddsToTheQuestBeforeIt) {
    auto& controller = *QuestTrophyController::Instance();
    EXPECT_FLOAT_EQ(controller.GetSliderRange(*Quest::Create(Play(), "q1")), 5.0f);
    EXPECT_FLOAT_EQ(controller.GetSliderRange(*Quest::Create(Play(), "q2")), 5.0f);
}

} // namespace
} // namespace ui::testing
