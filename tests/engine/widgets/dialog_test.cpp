/*
 * Builds widget trees in code, runs frames to lay them out, then checks them through pointer input
 * and through rendered pixels. The fixture's helpers create pictures, labels and a masked
 * scrolling list whose rows carry Buy buttons. One test drags, flings and wheels that list. The
 * other places the same kind of list in a full dialog, draws it into an offscreen framebuffer and
 * reads the colours back, and it is skipped where no OpenGL context can be made.
 */
#include "gl_context.h"
#include "ui_fixture.h"

#include "engine/text/fonts.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/groups.h"
#include "engine/widgets/sprite_atlas.h"
#include "engine/widgets/ui_batch.h"
#include "engine/widgets/ui_renderer.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace engine::testing {
namespace {

const std::string kData = std::string(MARROWBY_TEST_DIR) + "/engine/widgets/data/";

class DialogTest : public UiTest {
protected:
    Image& Picture(Object& object, const char* sprite, Colour colour = {},
                   ImageType type = ImageType::Sliced) {
        Image& image = object.AddComponent<Image>();
        image.SetSprite(sprite);
        image.SetColour(colour);
        image.SetType(type);
        return image;
    }
    // Adds a label in a box of its own. It is no raycast target, so a pointer over the words
    // reaches whatever lies beneath, such as the button that carries them.
    Label& Text(Object& parent, const char* name, std::string text, glm::vec2 at, glm::vec2 size,
                float fontSize, glm::vec2 anchor = {0.5f, 0.5f}) {
        Object& object = Box(parent, name, at, size, anchor);
        Label& label = object.AddComponent<Label>();
        label.SetText(std::move(text));
        label.SetFontSize(fontSize);
        label.SetRaycastTarget(false);
        return label;
    }
    // Pins the rectangle to the given share of its parent. With a zero size delta and offset it
    // covers exactly the area between its anchors, so it follows the parent's size.
    void Stretch(Object& object, glm::vec2 min = {0, 0}, glm::vec2 max = {1, 1}) {
        auto* rect = object.GetComponent<RectTransform>();
        rect->SetAnchors(min, max);
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }

    /// A scrolling list under `parent` of `rows` rows 130 high, laid out by a column and a fitter.
    ScrollView& List(Object& parent, glm::vec2 at, glm::vec2 size, int rows, int& buys) {
        Object& view = Box(parent, "List", at, size);
        Picture(view, "row", {0.93f, 0.88f, 0.8f, 1});
        view.AddComponent<Mask>();
        Object& content = Box(view, "Content", {0, 0}, {0, 0}, {0, 1});
        auto* contentRect = content.GetComponent<RectTransform>();
        // Both anchors sit on the view's top edge, so the content takes the view's width. With the
        // pivot at the top as well, it grows downwards when rows make it taller.
        contentRect->SetAnchors({0, 1}, {1, 1});
        contentRect->SetPivot({0.5f, 1});
        auto& column = content.AddComponent<VerticalLayoutGroup>();
        column.Settings().padding = {16, 16, 16, 16};
        column.Settings().spacing = 14;
        column.Settings().controlWidth = true;
        column.Settings().expandWidth = true;
        // Width is left to the anchors. Height follows the column: ten rows give 32 padding + 1300
        // rows + 126 spacing = 1458.
        content.AddComponent<ContentSizeFitter>().SetFit(FitMode::Unconstrained, FitMode::Preferred);
        static const char* kNames[] = {"Lemonade stand", "Newspaper kiosk", "Car wash", "Pizza oven",
                                       "Doughnut shop",  "Shrimp boat",     "Ice rink", "Film studio",
                                       "Bank",           "Oil rig"};
        for (int i = 0; i < rows; ++i) {
            Object& row = Box(content, "Row", {0, 0}, {100, 130});
            row.AddComponent<LayoutElement>().SetPreferred({-1, 130});
            Picture(row, "row");
            Object& coin = Box(row, "Coin", {70, 0}, {90, 90}, {0, 0.5f});
            Picture(coin, "coin", {}, ImageType::Simple);
            // Names repeat after the tenth row.
            Label& name = Text(row, "Name", kNames[i % 10], {370, 22}, {420, 56}, 40, {0, 0.5f});
            name.SetBold(true);
            name.SetColour({0.25f, 0.2f, 0.15f, 1});
            // The label shows the level and 25% per level, so the third row (i = 2) reads level 3
            // and +75%.
            Text(row, "Profit",
                 fmt::format("Level {} \xC2\xB7 <color=#2a8a3a><b>+{}%</b></color> profit", i + 1,
                             (i + 1) * 25),
                 {370, -28}, {420, 44}, 30, {0, 0.5f})
                .SetColour({0.35f, 0.3f, 0.25f, 1});
            // The button has to stay the row's fourth child, after the coin, name and profit,
            // because the scroll test reaches it as Child(3).
            Object& buy = Box(row, "Buy", {-130, 0}, {200, 96}, {1, 0.5f});
            Picture(buy, "button", {0.45f, 0.8f, 0.3f, 1});
            // The handler keeps a reference to the caller's counter, so that counter must outlive
            // any tap on the list.
            buy.AddComponent<Button>().OnClick.Connect(subs, [&buys] { ++buys; });
            Label& label = Text(buy, "Label", "Buy", {0, 4}, {200, 96}, 40);
            label.SetBold(true);
            label.Settings().horizontal = HorizontalAlign::Center;
            label.Settings().vertical = VerticalAlign::Middle;
            label.Settings().outlineWidth = 3;
            label.Settings().outlineColour = {0.2f, 0.45f, 0.1f, 1};
        }
        auto& scroll = view.AddComponent<ScrollView>();
        scroll.SetContent(contentRect);
        return scroll;
    }

    // How far the list is scrolled, in canvas units with y pointing up: 0 with the content's top
    // at the view's top, positive once the content has moved up, negative when it is pulled below
    // the top.
    float Offset(const ScrollView& scroll) {
        return scroll.Content()->CanvasRect().max.y - scroll.Viewport()->CanvasRect().max.y;
    }

    core::Subscriptions subs;
};

TEST_F(DialogTest, ListContentFitsItsRowsAndScrollsWithInertiaAndElasticEnds) {
    int buys = 0;
    ScrollView& scroll = List(root, {0, 0}, {800, 500}, 10, buys);
    // The list has no measured height until a frame has run the layout.
    Frame();
    EXPECT_FLOAT_EQ(scroll.Content()->Size().y, 16 * 2 + 10 * 130 + 9 * 14);
    EXPECT_FLOAT_EQ(scroll.Content()->Size().x, 800);
    EXPECT_EQ(Offset(scroll), 0);
    EXPECT_EQ(scroll.NormalizedPosition().y, 1);

    // A drag that starts on a Buy button scrolls the list and buys nothing.
    const glm::vec2 buy = canvas.ScreenRect(scroll.Content()->GetObject().Child(0).Child(3)).Centre();
    canvas.PointerDown(buy);
    // Eight steps of 30 make 240, and one frame per step gives the scroll view time to measure a
    // speed.
    for (int i = 1; i <= 8; ++i) {
        canvas.PointerMove(buy + glm::vec2(0, 30 * i));
        Frame(1 / 60.0);
    }
    canvas.PointerUp(buy + glm::vec2(0, 240));
    EXPECT_EQ(buys, 0);
    EXPECT_NEAR(Offset(scroll), 240, 1e-3f);
    EXPECT_GT(scroll.Velocity().y, 500);
    Frames(10, 1 / 60.0);
    // More than 300 after a 240 drag shows that the list kept moving after the release.
    const float glided = Offset(scroll);
    EXPECT_GT(glided, 300);
    // About five seconds, enough for the glide to stop completely. The furthest it may go is 1458
    // - 500 = 958.
    Frames(300, 1 / 60.0);
    EXPECT_EQ(scroll.Velocity().y, 0);
    EXPECT_LE(Offset(scroll), scroll.Content()->Size().y - 500 + 1e-3f);

    // Pulled past the top it stretches less than the pointer moved, then springs back.
    scroll.SetNormalizedPosition({0, 1});
    const glm::vec2 middle = canvas.ScreenRect(scroll.GetObject()).Centre();
    canvas.PointerDown(middle);
    canvas.PointerMove(middle - glm::vec2(0, 200));
    Frame();
    EXPECT_LT(Offset(scroll), 0);
    EXPECT_GT(Offset(scroll), -200);
    canvas.PointerUp(middle - glm::vec2(0, 200));
    // 60 frames of 20 ms leave 1.2 seconds for the spring to settle.
    Frames(60);
    EXPECT_NEAR(Offset(scroll), 0, 1e-2f);

    // The wheel moves it at once; without inertia a fling stops on release.
    canvas.Wheel(middle, {0, -2});
    // Two notches make 80, so a notch is worth 40. No frame runs in between, so the wheel has to
    // act immediately.
    EXPECT_NEAR(Offset(scroll), 80, 1e-3f);
    scroll.SetInertia(false);
    canvas.PointerDown(middle);
    for (int i = 1; i <= 4; ++i) {
        canvas.PointerMove(middle + glm::vec2(0, 30 * i));
        Frame(1 / 60.0);
    }
    canvas.PointerUp(middle + glm::vec2(0, 120));
    // Taken right after the release, so ten more frames must leave the offset exactly equal.
    const float released = Offset(scroll);
    Frames(10);
    EXPECT_EQ(Offset(scroll), released);

    // A row scrolled out of the view cannot be tapped through the mask.
    Tap(buy + glm::vec2(0, 2000));
    EXPECT_EQ(buys, 0);
}

TEST_F(DialogTest, ADialogWithATitleTextAButtonAndAListDrawsInOneBatch) {
    GlContext& gl = GlContext::Shared({540, 1110});
    if (!gl.Ok())
        GTEST_SKIP() << "no OpenGL ES 3 context here";
    auto atlas = SpriteAtlas::Load(kData + "test_atlas.png", kData + "test_atlas.txt");
    ASSERT_TRUE(atlas);
    // The canvas takes the framebuffer's size, so that ScreenRect later gives positions that match
    // the pixels read back.
    canvas.SetScreenSize(gl.Size());
    canvas.SetSprites(atlas);

    Object& backdrop = Box(root, "Darkness", {0, 0}, {0, 0});
    Stretch(backdrop);
    backdrop.AddComponent<Image>().SetColour({0.05f, 0.04f, 0.1f, 0.6f});

    Object& dialog = Box(root, "Dialog", {0, -20}, {980, 1700});
    Picture(dialog, "panel", {1, 0.97f, 0.9f, 1});
    Object& header = Box(dialog, "Header", {0, -20}, {900, 170}, {0.5f, 1});
    header.GetComponent<RectTransform>()->SetPivot({0.5f, 1});
    Picture(header, "row", {0.95f, 0.55f, 0.2f, 1});
    Label& title = Text(header, "Title", "Upgrades", {0, 0}, {900, 170}, 80);
    title.SetBold(true);
    title.SetColour({1, 1, 1, 1});
    // This replaces the whole settings object, so a single setting changed before this line would
    // be lost.
    title.Settings() = {HorizontalAlign::Center, VerticalAlign::Middle, false, 1, 5,
                        {0.55f, 0.25f, 0.05f, 1}};

    // The second line holds the link that the end of the test searches for.
    Label& body = Text(dialog, "Body",
                       "Make every shop faster with <color=#d0601a><b>coins</b></color> \xF0\x9F\x9A\x80\n"
                       "<size=80%>Read <link=help><color=#2a6fd0>how upgrades work</color></link></size>",
                       {0, 570}, {860, 140}, 44);
    body.SetColour({0.3f, 0.25f, 0.2f, 1});
    body.Settings().horizontal = HorizontalAlign::Center;
    body.Settings().vertical = VerticalAlign::Middle;

    Object& bar = Box(dialog, "Progress", {-30, 440}, {760, 50});
    Picture(bar, "bar", {0.8f, 0.75f, 0.68f, 1});
    Object& fill = Box(bar, "Fill", {0, 0}, {0, 0});
    Stretch(fill);
    Picture(fill, "bar", {0.98f, 0.75f, 0.15f, 1});
    Slider& slider = bar.AddComponent<Slider>();
    slider.Bind(fill.GetComponent<RectTransform>(), nullptr);
    slider.SetRange(0, 10);
    // 6 out of 0 to 10 fills 0.6 of the bar, 456 of its 760 units.
    slider.SetValue(6);
    Object& dot = Box(bar, "Timer", {0, 0}, {76, 76}, {1, 0.5f});
    Image& timer = Picture(dot, "dot", {0.25f, 0.6f, 0.9f, 1}, ImageType::Filled);
    timer.SetFillMethod(FillMethod::Radial360);
    // Origin 2 starts the sweep at the top, and 0.7 of a turn covers 252 degrees clockwise.
    timer.SetFillOrigin(2);
    timer.SetFillAmount(0.7f);

    int buys = 0;
    ScrollView& list = List(dialog, {0, -90}, {880, 920}, 10, buys);
    Object& close = Box(dialog, "Close", {0, 130}, {560, 150}, {0.5f, 0});
    Picture(close, "button", {0.4f, 0.78f, 0.25f, 1});
    close.AddComponent<Button>();
    Label& closeLabel = Text(close, "Label", "Close", {0, 6}, {560, 150}, 64);
    closeLabel.SetBold(true);
    closeLabel.Settings() = {HorizontalAlign::Center, VerticalAlign::Middle, false, 1, 4,
                             {0.15f, 0.4f, 0.1f, 1}};

    Frame();
    // The frame before this gives the content its height, which a normalised position depends on.
    // The list can scroll 1458 - 920 = 538, so 0.8 lies 107.6 below the top and the mask cuts
    // through the first row. The next frame runs before anything is drawn.
    list.SetNormalizedPosition({0, 0.8f});
    Frame();

    UiRenderer renderer;
    ASSERT_TRUE(renderer.Ok());
    gl.Clear(0.45f, 0.7f, 0.85f);
    canvas.Render(renderer);
    // Sprites, text, the radial fill and the clipped rows must all share one draw call. Clipping
    // can, because the clip rectangle travels with each vertex.
    EXPECT_EQ(renderer.LastDrawCalls(), 1);
    ASSERT_TRUE(gl.SavePng("widgets_dialog.png"));
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    const std::vector<uint8_t> pixels = gl.Read();
    // Reads one pixel at a screen position. Screen y counts from the bottom and image rows from
    // the top, so with a height of 1110 a y of 8 lands in row 1101. The position must lie inside
    // the framebuffer.
    auto at = [&](glm::vec2 screen) {
        const int x = static_cast<int>(screen.x);
        const int y = gl.Size().y - 1 - static_cast<int>(screen.y);
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * gl.Size().x + x) * 4];
        return glm::ivec3(p[0], p[1], p[2]);
    };
    const glm::ivec3 outside = at({8, 8});
    // The limit is half the cleared blue, about 108. Plain blending gives 0.85 * 0.4 + 0.1 * 0.6 =
    // 0.4, about 102.
    EXPECT_LT(outside.b, 0.85f * 255 * 0.5f) << "the backdrop darkens the scene";
    // Off centre, so that the sample misses the label's letters.
    const glm::ivec3 button = at(canvas.ScreenRect(close).Centre() + glm::vec2(-100, -20));
    EXPECT_GT(button.g, button.r + 40) << "the close button is green";
    const Rect header_rect = canvas.ScreenRect(header);
    // 20 pixels in from the left edge, well clear of the centred title.
    const glm::ivec3 headerColour = at({header_rect.min.x + 20, header_rect.Centre().y});
    EXPECT_GT(headerColour.r, headerColour.b + 80) << "the header is orange";

    // The link in the text is found by its place on screen.
    const Rect bodyRect = canvas.ScreenRect(body.GetObject());
    bool found = false;
    // Where the link starts depends on the text's measured width, so the search walks across the
    // body in steps of 4 pixels. A height of 30% from the bottom runs through the second line.
    for (float x = bodyRect.min.x; x < bodyRect.max.x && !found; x += 4)
        found = body.LinkAt({x, bodyRect.min.y + bodyRect.Size().y * 0.3f}) == "help";
    EXPECT_TRUE(found);
}

} // namespace
} // namespace engine::testing
