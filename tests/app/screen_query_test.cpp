/*
 * Checks where objects appear on screen, what covers a point and which texts an object shows.
 * Interface tests build boxes under a single canvas whose units equal pixels, run a frame, and
 * then compare rectangles with hand-worked numbers. The last test adds a camera and meshes, so
 * world objects and the interface are queried together. Points given to the cover query come from
 * rectangles that the rectangle query returned, so the two must agree on one coordinate space.
 */
#include "../engine/scene/world_fixture.h"

#include "app/screen_query.h"
#include "engine/render/camera.h"
#include "engine/render/drawn_components.h"
#include "engine/scene/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/groups.h"
#include "engine/widgets/rect_transform.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using engine::Object;

/// A canvas as wide as the reference, so canvas units are pixels (y up).
class ScreenQuery : public engine::testing::WorldTest {
protected:
    // The base fixture has already built the world by the time this initializer uses it; the
    // member is a reference to an object the scene holds.
    ScreenQuery() : canvasObject(world->CreateScene("ui").CreateObject("Canvas")) {
        canvasObject.AddComponent<engine::Canvas>().SetScreenSize({1125, 2250});
    }

    // Position and size are in canvas units relative to the parent. With catches set, an Image
    // gives the box something that can be hit; without it the box has a rectangle alone.
    Object& Box(Object& parent, const char* name, glm::vec2 at, glm::vec2 size, bool catches = true) {
        Object& object = world->CreateObject(name);
        object.SetParent(&parent, false);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        if (catches)
            object.AddComponent<engine::Image>();
        return object;
    }
    // Raycasts are turned off so that a label cannot be taken for something covering a point.
    engine::Label& Text(Object& parent, const char* name, std::string text) {
        auto& label = Box(parent, name, {0, 0}, {100, 40}, false).AddComponent<engine::Label>();
        label.SetText(std::move(text));
        label.SetRaycastTarget(false);
        return label;
    }

    Object& canvasObject;
};

TEST_F(ScreenQuery, InterfaceRectanglesAreClippedByTheMasksAbove) {
    Object& list = Box(canvasObject, "List", {0, 0}, {400, 200});
    list.AddComponent<engine::Mask>();
    // Half spans 50 to 150 above the list's centre while the list ends at 100, so 50 units remain.
    // Hidden spans 350 to 450 and lies wholly outside.
    Object& half = Box(list, "Half", {0, 100}, {400, 100});
    Object& hidden = Box(list, "Hidden", {0, 400}, {400, 100});
    Frame();

    auto rect = ScreenRectOf(list);
    ASSERT_TRUE(rect);
    // The canvas centre is (562.5, 1125), and x and y name the rectangle's lower left corner: half
    // of 400 and half of 200 are taken off.
    EXPECT_FLOAT_EQ(rect->x, 562.5f - 200);
    EXPECT_FLOAT_EQ(rect->y, 1125 - 100);
    EXPECT_FLOAT_EQ(rect->width, 400);
    auto clipped = ScreenRectOf(half);
    ASSERT_TRUE(clipped);
    EXPECT_FLOAT_EQ(clipped->height, 50) << "only the half inside the list shows";
    EXPECT_FALSE(ScreenRectOf(hidden)) << "a row scrolled out of the list is off screen";
    // Switching off the parent is enough for the child to lose its rectangle.
    list.SetActive(false);
    EXPECT_FALSE(ScreenRectOf(half));
}

TEST_F(ScreenQuery, APanelAboveCoversAButtonButItsOwnPartsDoNot) {
    Object& button = Box(canvasObject, "Button", {0, 0}, {300, 120});
    Object& caption = Box(button, "Icon", {0, 0}, {60, 60});
    Object& beside = Box(canvasObject, "Beside", {400, 0}, {100, 100});
    // Created last, the cover lies over its earlier siblings; its 1125 by 400 area hides the
    // button completely.
    Object& cover = Box(canvasObject, "Cover", {0, 0}, {1125, 400});
    Frame();
    const glm::vec2 centre = ScreenRectOf(button)->Centre();

    EXPECT_TRUE(IsCoveredAt(button, centre));
    EXPECT_TRUE(IsCoveredAt(caption, centre));
    cover.SetActive(false);
    EXPECT_FALSE(IsCoveredAt(button, centre)) << "the button itself is hit";
    // The icon is centred in the button, so this is the same point as the button's centre, where
    // the icon is uppermost.
    EXPECT_FALSE(IsCoveredAt(button, ScreenRectOf(caption)->Centre())) << "its own icon is part of it";
    EXPECT_FALSE(IsCoveredAt(caption, centre)) << "the button holding the icon takes the press for it";
    // Beside is no child of the button, so a hit on it counts as covering, even though the point
    // lies outside the button.
    EXPECT_TRUE(IsCoveredAt(button, ScreenRectOf(beside)->Centre()));
}

TEST_F(ScreenQuery, TextsComeFromActiveLabelsOnTheObjectAndBelow) {
    Object& dialog = Box(canvasObject, "Dialog", {0, 0}, {600, 600});
    Text(dialog, "Title", "<b>Town</b> Square");
    Object& row = Box(dialog, "Row", {0, -100}, {500, 100});
    Text(row, "Name", "Ada");
    Text(row, "Gone", "Nobody").GetObject().SetActive(false);
    Frame();

    // Markup tags are dropped from the text, the inactive label is skipped, and the parent's title
    // comes before the text in the row.
    EXPECT_EQ(TextsOf(dialog), (std::vector<std::string>{"Town Square", "Ada"}));
    EXPECT_TRUE(OwnTextsOf(dialog).empty());
    EXPECT_EQ(OwnTextsOf(*world->FindObject("Name")), std::vector<std::string>{"Ada"});
}

TEST_F(ScreenQuery, WorldObjectsShowWhereTheMainCameraSeesThem) {
    engine::Graphics graphics(*world, MARROWBY_TEST_DIR "/app/content");
    engine::Camera::SetScreenSize({540, 1110});
    Object& camera = world->CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    camera.GetTransform().SetLocalPosition({0, 1.5f, -20});
    auto place = [&](const char* name, glm::vec3 at) -> Object& {
        Object& o = world->CreateObject(name);
        // The object stays inactive until its model and position are set, so it becomes active
        // fully set up.
        o.SetActive(false);
        o.AddComponent<engine::MeshRenderer>().SetModel("square_figure");
        o.GetTransform().SetLocalPosition(at);
        o.SetActive(true);
        return o;
    };
    Object& ahead = place("Ahead", {0, 0, 0});
    // The camera stands at z -20 and looks towards positive z, so an object at z -40 is behind it.
    // The empty object has no mesh to measure.
    Object& behind = place("Behind", {0, 0, -40});
    Object& empty = world->CreateObject("Nothing");
    Frame();

    auto rect = ScreenRectOf(ahead);
    ASSERT_TRUE(rect);
    // Half of the 540 pixel screen width, because camera and figure share x 0.
    EXPECT_NEAR(rect->Centre().x, 270, 1);
    EXPECT_GT(rect->height, rect->width) << "a standing figure is taller than wide";
    EXPECT_LT(rect->height, 1110);
    EXPECT_FALSE(ScreenRectOf(behind));
    EXPECT_FALSE(ScreenRectOf(empty));
    EXPECT_FALSE(IsCoveredAt(ahead, rect->Centre()));
    Box(canvasObject, "Cover", {0, 0}, {1125, 2250});
    EXPECT_TRUE(IsCoveredAt(ahead, rect->Centre())) << "the interface lies above the world";
}

} // namespace
} // namespace app
