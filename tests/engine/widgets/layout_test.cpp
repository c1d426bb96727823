/*
 * Tests the layout and scrolling arithmetic directly, with no world, canvas or frames. The layout
 * tests pass in a parent area with sizes and compare the returned rectangles, where y points up
 * and columns therefore fill from high y to low. The scroll tests drive a motion by hand in steps
 * of a sixtieth of a second, through small helpers that drag it and let it glide.
 */
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/scroll_motion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

TEST(RectLayout, AnchorsPivotsAndOffsetsPlaceTheRectangle) {
    const Rect parent{{0, 0}, {1000, 2000}};
    // A placement lists the lower anchor, upper anchor, pivot, offset and size delta. The size is
    // the anchors' span plus the delta, so a full stretch over 1000 with a delta of -100 is 900
    // wide.
    struct Case {
        RectPlacement placement;
        glm::vec2 min, max;
    };
    const Case cases[] = {
        // Centred, fixed size.
        {{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, {400, 950}, {600, 1050}},
        // Top-left corner with the pivot at its own top-left, moved in by 10 and down by 20.
        {{{0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 100}}, {10, 1880}, {210, 1980}},
        // Stretched across the parent with a 50 margin on each side.
        {{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}}, {50, 50}, {950, 1950}},
        // A stretched bar along the bottom, 80 high, pivot at the bottom.
        {{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}}, {0, 0}, {1000, 80}},
        // A stretched band with an off-centre pivot and an offset: the offset moves the pivot.
        {{{0.25f, 0}, {0.75f, 0}, {0, 0}, {5, 5}, {0, 10}}, {255, 5}, {755, 15}},
    };
    for (const auto& c : cases)
        ExpectRect(PlaceRect(c.placement, parent), c.min, c.max);

    RectPlacement stretched{{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 40}};
    // Axis 0 is the width. With anchors stretched over 1000, a width of 300 means a size delta of
    // -700.
    SetPlacedSize(stretched, 0, 300, parent.Size());
    EXPECT_FLOAT_EQ(PlacedSize(stretched, parent.Size()).x, 300);
}

TEST(RectLayout, ColumnStacksChildrenFromTheTopWithSpacingAndPadding) {
    LineLayout column;
    // The order is left, right, top, bottom: the first child starts at 500 - 20 = 480.
    column.padding = {10, 10, 20, 0};
    column.spacing = 5;
    column.alignment = ChildAlignment::UpperCenter;
    const Rect area{{0, 0}, {200, 500}};
    // Default sizes are enough, because a column that controls neither axis keeps the children's
    // current sizes.
    const std::vector<LayoutSizes> sizes(3);
    const std::vector<glm::vec2> current{{100, 50}, {60, 30}, {100, 50}};
    const auto rects = ArrangeLine(column, area, sizes, current);
    ASSERT_EQ(rects.size(), 3u);
    ExpectRect(rects[0], {50, 430}, {150, 480});
    ExpectRect(rects[1], {70, 395}, {130, 425});
    ExpectRect(rects[2], {50, 340}, {150, 390});
    // Width is the widest child plus padding, 100 + 20. Height is 50 + 30 + 50, two gaps of 5 and
    // 20 of padding, 160 in all.
    EXPECT_EQ(PreferredLineSize(column, sizes, current), glm::vec2(120, 160));
}

TEST(RectLayout, RowControllingWidthSharesSpareRoomAndCentresVertically) {
    LineLayout row;
    row.axis = LayoutAxis::Horizontal;
    row.spacing = 10;
    row.controlWidth = true;
    row.expandWidth = true;
    row.alignment = ChildAlignment::MiddleLeft;
    const Rect area{{0, 0}, {310, 100}};
    // Of 310, the gap takes 10 and the first child asks for 100. The remaining 200 is shared
    // equally, giving widths of 200 and 100. The current widths of 1 are ignored, while the
    // heights of 40 and 60 are kept and centred on 50.
    const std::vector<LayoutSizes> sizes{{{100, 0}, {0, 0}}, {{0, 0}, {0, 0}}};
    const std::vector<glm::vec2> current{{1, 40}, {1, 60}};
    const auto rects = ArrangeLine(row, area, sizes, current);
    ExpectRect(rects[0], {0, 30}, {200, 70});
    ExpectRect(rects[1], {210, 20}, {310, 80});
}

TEST(RectLayout, GridFillsRowsAndCountsColumnsThatFit) {
    GridLayout grid;
    grid.cellSize = {100, 50};
    grid.spacing = {10, 10};
    grid.padding = {5, 5, 5, 5};
    const Rect area{{0, 0}, {340, 400}};
    // Inside the padding 330 is free. Three columns need 320 and four would need 430, so the
    // fourth cell starts a new row.
    const auto rects = ArrangeGrid(grid, area, 5);
    ASSERT_EQ(rects.size(), 5u);
    ExpectRect(rects[0], {5, 345}, {105, 395});
    ExpectRect(rects[2], {225, 345}, {325, 395});
    ExpectRect(rects[3], {5, 285}, {105, 335});
    EXPECT_EQ(PreferredGridSize(grid, 340, 5), glm::vec2(330, 120));
    grid.columns = 2;
    // Two columns put five cells into three rows: 150 + 20 + 10 = 180 high.
    EXPECT_EQ(PreferredGridSize(grid, 340, 5), glm::vec2(220, 180));
    // With no cells only the padding remains.
    EXPECT_EQ(PreferredGridSize(grid, 340, 0), glm::vec2(10, 10));
}

// With the default sizes the largest position is 2000 - 500 = 1500.
ScrollMotion List(float content = 2000, float view = 500) {
    ScrollMotion motion;
    motion.contentSize = content;
    motion.viewSize = view;
    return motion;
}

// Drags evenly and lets go. Each drag is followed by a time step so that a speed can be measured:
// 10 per step is 600 a second.
void Fling(ScrollMotion& motion, float perStep, int steps) {
    motion.BeginDrag();
    for (int i = 0; i < steps; ++i) {
        motion.Drag(perStep);
        motion.Advance(1 / 60.0f);
    }
    motion.EndDrag();
}

float Glide(ScrollMotion& motion, float seconds) {
    for (float t = 0; t < seconds; t += 1 / 60.0f)
        motion.Advance(1 / 60.0f);
    return motion.Position();
}

TEST(ScrollMotion, AFlingGlidesOnAndSlowsToRest) {
    ScrollMotion motion = List();
    Fling(motion, 10, 20);
    EXPECT_NEAR(motion.Position(), 200, 1e-3f);
    EXPECT_NEAR(motion.Velocity(), 600, 60);
    const float after = Glide(motion, 0.25f);
    EXPECT_GT(after, 300);
    const float rest = Glide(motion, 10.0f);
    EXPECT_EQ(motion.Velocity(), 0);
    // Speed falls to 0.135 of itself each second, so a start at 600 can cover at most 600 / ln(1 /
    // 0.135), about 300, before it stops.
    EXPECT_LT(rest - after, 600 / std::log(1 / 0.135f));
    EXPECT_EQ(Glide(motion, 1.0f), rest);

    motion.inertia = false;
    Fling(motion, 10, 20);
    // Without inertia just the 20 drags of 10 count. The result is still short of 1500, so no end
    // interferes.
    EXPECT_EQ(Glide(motion, 1.0f), rest + 200);
}

TEST(ScrollMotion, PastTheEndsItStretchesLessAndSpringsBack) {
    ScrollMotion motion = List();
    motion.BeginDrag();
    motion.Drag(-200);
    const float stretched = motion.Position();
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -200);
    motion.Drag(-200);
    EXPECT_GT(stretched - motion.Position(), -400 - stretched);
    motion.EndDrag();
    EXPECT_NEAR(Glide(motion, 1.0f), 0, 1e-3f);

    // 3000 of dragging overshoots the end at 1500, and the spring has to bring it back there.
    Fling(motion, 100, 30);
    EXPECT_NEAR(Glide(motion, 3.0f), motion.MaxPosition(), 1e-3f);

    motion.movement = ScrollMovement::Clamped;
    Fling(motion, 100, 5);
    // Clamped movement has no stretch, so the position equals the end without any gliding.
    EXPECT_EQ(motion.Position(), motion.MaxPosition());
}

TEST(ScrollMotion, WheelAndNormalisedPositionsStayInRange) {
    ScrollMotion motion = List();
    motion.Scroll(-50);
    EXPECT_EQ(motion.Position(), 0);
    motion.Scroll(5000);
    EXPECT_EQ(motion.Position(), 1500);
    motion.SetNormalised(0.5f);
    EXPECT_EQ(motion.Position(), 750);
    EXPECT_EQ(motion.Normalised(), 0.5f);
    // Content smaller than the view leaves nothing to scroll, and the normalised position is then
    // 0 instead of a division by zero.
    ScrollMotion fits = List(300, 500);
    fits.Scroll(100);
    EXPECT_EQ(fits.Position(), 0);
    EXPECT_EQ(fits.Normalised(), 0);
}

} // namespace
} // namespace engine
