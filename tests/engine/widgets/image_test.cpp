/*
 * Checks the quads that images produce, without drawing them. The fixture places one 400 by 200
 * image at the centre of the canvas, builds the canvas into a batch and turns each group of four
 * vertices into a rectangle. The tests change the image's type, fill or parents and compare those
 * rectangles, or the colours and clip areas stored in the vertices.
 */
#include "ui_fixture.h"

#include "engine/widgets/groups.h"
#include "engine/widgets/sprite_atlas.h"
#include "engine/widgets/ui_batch.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class ImageTest : public UiTest {
protected:
    ImageTest() {
        // The atlas has no pixel data, since only geometry is examined here.
        auto atlas = std::make_shared<SpriteAtlas>(100, 100, std::vector<uint8_t>{});
        // A 40 by 40 sprite with a border of 10 on each side.
        atlas->AddSprite("frame", {0, 0, 40, 40}, {10, 10, 10, 10});
        canvas.SetSprites(atlas);
        image = Panel(root, "Image", {0, 0}, {400, 200}).GetComponent<Image>();
        image->SetSprite("frame");
    }
    /// The quads' outline: lowest and highest corner, relative to the image's lower-left corner.
    std::vector<Rect> Quads() {
        UiBatch batch;
        canvas.Build(batch);
        // The image's lower-left corner while it is 400 by 200. It stays fixed when a test resizes
        // the image, so after that only the quads' sizes are meaningful.
        const glm::vec2 origin{562.5f - 200, 1125 - 100};
        std::vector<Rect> quads;
        for (size_t i = 0; i < batch.Vertices().size(); i += 4) {
            Rect r{batch.Vertices()[i].position - origin, batch.Vertices()[i].position - origin};
            // Lowest and highest are taken over all four corners, so the order of the vertices
            // does not matter.
            for (size_t k = i; k < i + 4; ++k) {
                r.min = glm::min(r.min, batch.Vertices()[k].position - origin);
                r.max = glm::max(r.max, batch.Vertices()[k].position - origin);
            }
            quads.push_back(r);
        }
        return quads;
    }
    Image* image = nullptr;
};

TEST_F(ImageTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    image->SetType(ImageType::Sliced);
    std::vector<Rect> quads = Quads();
    ASSERT_EQ(quads.size(), 9u);
    // Quad 0 is the lower-left corner, 4 the middle and 8 the upper-right corner.
    EXPECT_EQ(quads[0], (Rect{{0, 0}, {10, 10}}));
    EXPECT_EQ(quads[4], (Rect{{10, 10}, {390, 190}}));
    EXPECT_EQ(quads[8], (Rect{{390, 190}, {400, 200}}));

    // Narrower than its borders, the corners shrink to meet and the middle column goes.
    image->Rect()->SetSizeDelta({12, 200});
    quads = Quads();
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_FLOAT_EQ(quads[0].Size().x, 6);
}

TEST_F(ImageTest, FillsCoverTheirShareFromTheirOrigin) {
    image->SetType(ImageType::Filled);
    struct Case {
        FillMethod method = FillMethod::Horizontal;
        int origin = 0;
        float amount = 0;
        Rect bounds;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {{0, 0}, {100, 200}}},
        {FillMethod::Horizontal, 1, 0.25f, {{300, 0}, {400, 200}}},
        {FillMethod::Vertical, 0, 0.5f, {{0, 0}, {400, 100}}},
        {FillMethod::Vertical, 1, 0.5f, {{0, 100}, {400, 200}}},
        // A quarter clockwise from the top covers the upper-right quarter.
        {FillMethod::Radial360, 2, 0.25f, {{200, 100}, {400, 200}}},
        // Half clockwise from the bottom covers the left half.
        {FillMethod::Radial360, 0, 0.5f, {{0, 0}, {200, 200}}},
        {FillMethod::Radial360, 0, 1.0f, {{0, 0}, {400, 200}}},
    };
    for (const auto& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        const std::vector<Rect> quads = Quads();
        ASSERT_FALSE(quads.empty());
        // A fill may consist of several quads, so their common bounds are compared. A quarter of
        // 400, for example, has to span 100.
        Rect all = quads[0];
        for (const auto& q : quads) {
            all.min = glm::min(all.min, q.min);
            all.max = glm::max(all.max, q.max);
        }
        EXPECT_NEAR(all.min.x, c.bounds.min.x, 1e-3f) << static_cast<int>(c.method) << " " << c.origin;
        EXPECT_NEAR(all.min.y, c.bounds.min.y, 1e-3f) << static_cast<int>(c.method) << " " << c.origin;
        EXPECT_NEAR(all.max.x, c.bounds.max.x, 1e-3f) << static_cast<int>(c.method) << " " << c.origin;
        EXPECT_NEAR(all.max.y, c.bounds.max.y, 1e-3f) << static_cast<int>(c.method) << " " << c.origin;
    }
    // A negative amount counts as empty and yields no quads.
    image->SetFillAmount(-1);
    EXPECT_TRUE(Quads().empty());
}

TEST_F(ImageTest, GroupAlphaMultipliesAndMasksClip) {
    Object& group = Box(root, "Group", {0, 0}, {1125, 2250});
    // The group covers the whole canvas around the same centre, so the image stays where it was.
    image->GetObject().SetParent(&group, false);
    group.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    // Inner spans x from 662.5 to 1062.5, but the image that masks it ends at 762.5.
    Object& inner = Box(image->GetObject(), "Inner", {300, 0}, {400, 100});
    inner.AddComponent<Image>().SetColour({1, 0, 0, 0.5f});
    image->GetObject().AddComponent<Mask>();
    UiBatch batch;
    canvas.Build(batch);
    ASSERT_EQ(batch.QuadCount(), 2u);
    // Vertex 4 opens the second quad, which is Inner's. Its own alpha of 0.5 times the group's 0.5
    // gives 0.25.
    EXPECT_EQ(batch.Vertices()[4].colour, UiBatch::PackColour({1, 0, 0, 0.25f}));
    EXPECT_EQ(batch.Vertices()[4].clip, glm::vec4(362.5f, 1025, 762.5f, 1225));
    // x = 1012.5 lies inside Inner but beyond the mask, and the group has no graphic to catch the
    // ray.
    EXPECT_EQ(canvas.RaycastTopmost({562.5f + 450, 1125}), nullptr) << "clipped away";
}

} // namespace
} // namespace engine::testing
