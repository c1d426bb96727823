/*
 * Runs widgets through the scene loader and sprite atlases through their index files, including
 * the messages for mistakes. A scene is given as XML text, loaded into a test world and then
 * examined through its objects, its canvas and the batch the canvas builds. Problems arrive in the
 * `errors` list that comes with the world fixture, so the tests check both that good input leaves
 * it empty and that bad input adds exactly one message.
 */
#include "../scene/world_fixture.h"

#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/groups.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/sprite_atlas.h"
#include "engine/widgets/ui_batch.h"
#include "engine/widgets/widget_registry.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine::testing {
namespace {

class WidgetFiles : public WorldTest {
protected:
    // The widget types must be registered before a scene is loaded, because the XML names them by
    // tag.
    WidgetFiles() { RegisterWidgets(world->Registry()); }

    // The text is stored under the path that the scene name "ui" refers to, so the two must change
    // together. One frame runs between the request and reading the result, and the caller has to
    // check the returned pointer for null.
    Scene* Load(const std::string& text) {
        world->AddContentText("scenes/ui.xml", text);
        auto operation = world->LoadScene("ui");
        Frame();
        return operation.GetScene();
    }
};

TEST_F(WidgetFiles, AnInterfaceIsWrittenAsData) {
    Scene* scene = Load(R"(<scene>
  <object name="Canvas"><Canvas/>
    <object name="List" at="0 100">
      <RectTransform size="600 400"/><Image colour="#ffffff80"/><Mask showGraphic="0"/>
      <ScrollView content="Content" movement="clamped" inertia="0"/>
      <object name="Content">
        <RectTransform anchorMin="0 1" anchorMax="1 1" pivot="0.5 1" size="0 0"/>
        <VerticalLayoutGroup spacing="10" paddingTop="5" controlWidth="1" expandWidth="1" alignment="upperCenter"/>
        <ContentSizeFitter vertical="preferred"/>
        <object name="A"><RectTransform size="0 100"/><Image/><Button/></object>
        <object name="B"><RectTransform size="0 100"/><Image type="filled" fillMethod="radial" fillAmount="0.5"/></object>
      </object>
    </object>
    <object name="Title" at="0 -50"><RectTransform anchorMin="0.5 1" anchorMax="0.5 1" size="500 80"/>
      <Label text="Hello &lt;b&gt;there&lt;/b&gt;" size="48" align="center" valign="middle" outline="2"/>
    </object>
  </object>
</scene>)");
    ASSERT_NE(scene, nullptr);
    // The message is evaluated just when the check fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    Frame();
    Object* list = world->FindObject("List");
    auto* scroll = list->GetComponent<ScrollView>();
    ASSERT_NE(scroll->Content(), nullptr);
    EXPECT_FALSE(scroll->Inertia());
    // The content starts with no height and is fitted to its children: 5 of padding, two rows of
    // 100 and one gap of 10, 215 in all.
    EXPECT_FLOAT_EQ(scroll->Content()->Size().y, 5 + 100 + 10 + 100);
    // B asks for no width itself. The content stretches across the 600 wide list, and the layout
    // group then gives that width to its rows.
    EXPECT_FLOAT_EQ(world->FindObject("B")->GetComponent<RectTransform>()->Size().x, 600);
    // The tags are escaped in the XML so that they reach the label as text, where they are read as
    // rich text and leave the plain words.
    EXPECT_EQ(world->FindObject("Title")->GetComponent<Label>()->PlainText(), "Hello there");

    auto* canvas = world->FindObject("Canvas")->GetComponent<Canvas>();
    const Rect title = canvas->ScreenRect(*world->FindObject("Title"));
    EXPECT_NEAR(title.Centre().x, 270, 0.01f);
    // The title hangs from the top edge at 1110, with a scale of 0.48 pixels per unit. Its centre
    // is 50 units down and its top 40 units above that, so 1110 - 24 + 19.2 = 1105.2.
    EXPECT_NEAR(title.max.y, 1110 - 50 * 0.48f + 40 * 0.48f, 0.01f);
    // The list hides its own picture but still catches the pointer.
    UiBatch batch;
    canvas->Build(batch);
    for (const auto& v : batch.Vertices())
        EXPECT_NE(v.colour, UiBatch::PackColour({1, 1, 1, 128 / 255.0f}));
    // The list is 400 units high, so its half is 96 pixels and a point 80 below the centre is
    // still inside. The 215 units of rows hang from its top and end about 7 pixels below the
    // centre, so no row is hit there.
    EXPECT_EQ(canvas->RaycastTopmost(canvas->ScreenRect(*list).Centre() - glm::vec2(0, 80)), list);
}

TEST_F(WidgetFiles, AMisspeltSpriteIsReportedWithItsObject) {
    auto atlas = std::make_shared<SpriteAtlas>(4, 4, std::vector<uint8_t>(64, 255));
    ASSERT_TRUE(atlas->AddSprite("dot", {0, 0, 4, 4}));
    Object& root = world->CreateScene("code").CreateObject("Root");
    root.AddComponent<Canvas>().SetSprites(atlas);
    Object& icon = world->CreateObject("Icon");
    icon.SetParent(&root);
    // The icon stays inactive until its sprite name is set, so that switching it on happens with
    // the canvas, the atlas and the wrong name all in place.
    icon.SetActive(false);
    icon.AddComponent<RectTransform>();
    icon.AddComponent<Image>().SetSprite("dott");
    icon.SetActive(true);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Root/Icon: no sprite named dott");
}

TEST_F(WidgetFiles, SpriteIndexesAreCheckedLineByLine) {
    const std::string dir = std::string(MARROWBY_TEST_DIR) + "/engine/widgets/data/";
    auto atlas = SpriteAtlas::Load(dir + "test_atlas.png", dir + "test_atlas.txt");
    ASSERT_TRUE(atlas);
    const Sprite* panel = atlas->Find("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->border, glm::vec4(24));
    EXPECT_FLOAT_EQ(panel->uvMin.y, 0.5f);
    EXPECT_FLOAT_EQ(panel->uvMax.x, 0.25f);
    EXPECT_FLOAT_EQ(atlas->Find("dot")->uvMax.y, 66 / 128.0f);

    struct Case {
        const char* index;
        const char* error;
    };
    // Comment lines and blank lines count towards the reported line number, as the second case
    // shows. In the third 250 + 10 = 260 runs past the image, and in the last the left and right
    // borders add up to 12 on a sprite 10 wide.
    const Case cases[] = {
        {"a 0 0 10\n", "bad.txt:1: expected `name x y width height`"},
        {"# ok\n\na 0 0 10 10 1 2\n", "bad.txt:3: a border needs left, bottom, right and top"},
        {"a 250 0 10 10\n", "bad.txt:1: sprite a is repeated or does not fit the image"},
        {"a 0 0 10 10\na 0 0 10 10\n", "bad.txt:2: sprite a is repeated or does not fit the image"},
        {"a 0 0 10 10 6 0 6 0\n", "bad.txt:1: sprite a is repeated or does not fit the image"},
    };
    const std::string path = ::testing::TempDir() + "bad.txt";
    for (const auto& c : cases) {
        // Messages pile up over the loop, so the list is emptied for the count of one to hold in
        // each case.
        errors.clear();
        // The unnamed stream is closed at the end of this statement, so the index is on disk
        // before it is loaded.
        std::ofstream(path) << c.index;
        EXPECT_FALSE(SpriteAtlas::Load(dir + "test_atlas.png", path)) << c.index;
        ASSERT_EQ(errors.size(), 1u) << c.index;
        EXPECT_EQ(errors[0], ::testing::TempDir() + c.error);
    }
}

} // namespace
} // namespace engine::testing
