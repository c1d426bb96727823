/*
 * Tests the packing of pictures onto pages, then the whole path from a folder of SVG icons to a
 * finished atlas. The packer tests call PackPictures directly with sizes and check the placements.
 * The folder tests write pictures and an icons.txt into a temporary directory, run BuildAtlas on
 * it and load the result back with the engine's own SpriteAtlas. What is checked there is
 * therefore what a reader of the atlas gets, down to single pixels.
 */
#include "atlas_builder.h"
#include "atlas_packer.h"

#include "core/random.h"
#include "core/safe_file.h"
#include "engine/widgets/sprite_atlas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Holds the edges of a padded cell, with x1 and y1 just past the last pixel, so two cells that
// touch share an edge value without overlapping.
struct Rect {
    int x0, y0, x1, y1;
};

TEST(AtlasPacker, PicturesWithTheirPaddingNeverOverlapAndStayOnTheirPage) {
    // A fixed seed makes the sizes the same on each run. They average about 72, or 76 with
    // padding, so 300 of them need roughly 1.7 million pixels, while a page of 1024 x 1024 has
    // about one million.
    core::Random::Seed(7);
    std::vector<pack::Size> sizes;
    sizes.reserve(300);
    for (int i = 0; i < 300; ++i)
        sizes.push_back({core::Random::Range(4, 140), core::Random::Range(4, 140)});
    const int padding = 2;
    auto packing = pack::PackPictures(sizes, padding, 1024);
    ASSERT_TRUE(packing);
    EXPECT_GT(packing->pages.size(), 1u) << "the set should need a second page";

    std::vector<Rect> cells;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const pack::Placement& at = packing->places[i];
        // The placement is the corner of the picture itself, so the cell is grown by the padding
        // on all four sides. As whole cells must not overlap, neighbouring pictures end up at
        // least 4 pixels apart.
        const Rect cell{at.x - padding, at.y - padding, at.x + sizes[i].width + padding,
                        at.y + sizes[i].height + padding};
        const pack::Size page = packing->pages[at.page];
        ASSERT_GE(cell.x0, 0);
        ASSERT_GE(cell.y0, 0);
        ASSERT_LE(cell.x1, page.width);
        ASSERT_LE(cell.y1, page.height);
        for (size_t j = 0; j < cells.size(); ++j)
            if (packing->places[j].page == at.page) {
                // Two cells overlap when they do so in both x and y. The comparisons are strict,
                // so a shared edge passes. Cells are stored in the order of the pictures, which is
                // why j indexes both lists.
                ASSERT_FALSE(cell.x0 < cells[j].x1 && cells[j].x0 < cell.x1 && cell.y0 < cells[j].y1 &&
                             cells[j].y0 < cell.y1)
                    << "pictures " << j << " and " << i << " overlap";
            }
        cells.push_back(cell);
    }

    // The same input must give the same places, or an unchanged set of icons would yield a
    // different atlas.
    auto again = pack::PackPictures(sizes, padding, 1024);
    ASSERT_TRUE(again);
    for (size_t i = 0; i < sizes.size(); ++i)
        EXPECT_TRUE(again->places[i].x == packing->places[i].x &&
                    again->places[i].y == packing->places[i].y &&
                    again->places[i].page == packing->places[i].page);
}

TEST(AtlasPacker, APageIsNoTallerThanItsPictures) {
    auto packing = pack::PackPictures({{100, 10}, {20, 6}}, 2, 1024);
    ASSERT_TRUE(packing);
    ASSERT_EQ(packing->pages.size(), 1u);
    // With 2 pixels of padding on each side the cells are 104 x 14 and 24 x 10. Side by side they
    // fill 104 + 24 = 128 exactly, and the taller one sets the height of 14.
    EXPECT_EQ(packing->pages[0].width, 128);
    EXPECT_EQ(packing->pages[0].height, 14);
}

TEST(AtlasPacker, RefusesAPictureLargerThanAPage) {
    // Padding counts towards the limit: 1022 + 4 = 1026 is too wide, while 1020 + 4 = 1024 below
    // just fits. A picture with no width is refused as well.
    EXPECT_FALSE(pack::PackPictures({{10, 10}, {1022, 8}}, 2, 1024));
    EXPECT_FALSE(pack::PackPictures({{0, 10}}, 2, 1024));
    EXPECT_TRUE(pack::PackPictures({{1020, 1020}}, 2, 1024));
}

/// A folder of pictures and an icon list, removed again after the test.
class AtlasFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture's address and the test's name keep folders of different tests apart.
        // Anything left under the same name is removed first, so that no old icon or atlas is
        // picked up.
        dir_ = fs::temp_directory_path() /
               ("marrowby_atlas_" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "icons");
        settings_.iconDir = (dir_ / "icons").string();
        settings_.outputDir = (dir_ / "out").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A square in one colour whose top-left pixel is another, so that the extrusion of each edge can be told.
    void Square(const std::string& name, int side, const char* colour) {
        // The viewBox equals the size in pixels, so one unit is one pixel and the blue rectangle
        // covers exactly the top-left one.
        const std::string s = std::to_string(side);
        Write("icons/" + name + ".svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s +
                  "\" viewBox=\"0 0 " + s + " " + s + "\"><rect width=\"" + s + "\" height=\"" + s +
                  "\" fill=\"" + colour + "\"/><rect width=\"1\" height=\"1\" fill=\"#0000ff\"/></svg>");
    }
    // ASSERT_TRUE needs a function returning void. A failure marks the test as failed but leaves
    // just this helper, and the caller goes on.
    void Write(const std::string& file, const std::string& text) {
        ASSERT_TRUE(core::WriteFileSafely((dir_ / file).string(), text));
    }
    // Returns the mistakes found, so an empty list means the atlas was built.
    std::vector<std::string> Build() { return pack::BuildAtlas(settings_); }

    fs::path dir_;
    pack::AtlasSettings settings_;
};

// Pixels are stored row by row from the top, four bytes each. In an image 128 wide, (3, 2) starts
// at byte (2 * 128 + 3) * 4 = 1036. The coordinates must lie inside the image.
std::array<uint8_t, 4> Pixel(const engine::SpriteAtlas& atlas, int x, int y) {
    const uint8_t* p = &atlas.Pixels()[(static_cast<size_t>(y) * atlas.Width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST_F(AtlasFolder, SpritesShareAPictureAndTheirEdgesAreExtrudedIntoThePadding) {
    Square("red", 16, "#ff0000");
    // Two sprites come from one SVG: "red" at its own size of 16 with a border, and "red_big"
    // drawn at 32 x 32.
    Write("icons/icons.txt", "# test\nred border=4 4 4 4\nred_big from=red size=32x32\n");
    ASSERT_EQ(Build(), std::vector<std::string>{});

    auto atlas =
        engine::SpriteAtlas::Load(settings_.outputDir + "/atlas.png", settings_.outputDir + "/atlas.txt");
    ASSERT_TRUE(atlas);
    const engine::Sprite* small = atlas->Find("red");
    const engine::Sprite* big = atlas->Find("red_big");
    ASSERT_TRUE(small && big);
    EXPECT_EQ(small->Size(), glm::vec2(16, 16));
    EXPECT_EQ(big->Size(), glm::vec2(32, 32));
    EXPECT_EQ(small->border, glm::vec4(4, 4, 4, 4));

    const int x = small->rect.x, y = small->rect.y, w = small->rect.w, h = small->rect.h;
    const std::array<uint8_t, 4> red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_EQ(Pixel(*atlas, x - 1, y - 1), blue) << "the corner is repeated diagonally";
    // Row 5 lies below the blue pixel, so the left edge there is red. Together with the checks to
    // the right and below, this looks at the second padding pixel, where an extrusion of just one
    // would fail.
    EXPECT_EQ(Pixel(*atlas, x - 2, y + 5), red);
    EXPECT_EQ(Pixel(*atlas, x + w + 1, y + h - 1), red);
    EXPECT_EQ(Pixel(*atlas, x + 5, y + h + 1), red);
}

TEST_F(AtlasFolder, SpritesDrawnAlikeTakeOnePlaceAndOthersTheirOwn) {
    Square("red", 16, "#ff0000");
    Write("icons/icons.txt", "step_1 from=red size=32x32\nstep_2 from=red size=32x32\n"
                             "step_3 from=red size=24x24\nstep_4 from=red size=32x32 border=4 4 4 4\n");
    ASSERT_EQ(Build(), std::vector<std::string>{});

    auto atlas =
        engine::SpriteAtlas::Load(settings_.outputDir + "/atlas.png", settings_.outputDir + "/atlas.txt");
    ASSERT_TRUE(atlas);
    const engine::Sprite* first = atlas->Find("step_1");
    const engine::Sprite* second = atlas->Find("step_2");
    const engine::Sprite* smaller = atlas->Find("step_3");
    const engine::Sprite* sliced = atlas->Find("step_4");
    ASSERT_TRUE(first && second && smaller && sliced);
    EXPECT_EQ(second->rect.x, first->rect.x);
    EXPECT_EQ(second->rect.y, first->rect.y);
    EXPECT_EQ(second->Size(), glm::vec2(32, 32));
    // Both coordinates are folded into one number, so it differs as soon as either does; (2, 38)
    // gives 20038. This holds while y stays below 10000.
    EXPECT_NE(smaller->rect.x * 10000 + smaller->rect.y, first->rect.x * 10000 + first->rect.y);
    // The picture is the same as step_1, but a border is enough to give it a place of its own.
    EXPECT_NE(sliced->rect.x * 10000 + sliced->rect.y, first->rect.x * 10000 + first->rect.y);
    EXPECT_EQ(sliced->border, glm::vec4(4, 4, 4, 4));
    EXPECT_EQ(second->border, glm::vec4(0, 0, 0, 0));
}

TEST_F(AtlasFolder, MistakesInTheListAreReportedWithFileAndLine) {
    Square("used", 8, "#00ff00");
    Square("forgotten", 8, "#00ff00");
    struct Case {
        const char* list;
        const char* expected;
    };
    // Apart from the case about the unused picture, each list names both squares, so the mistake
    // under test is not mixed with a message about a forgotten file. In the border case 6 + 6 = 12
    // exceeds the width of 8.
    const Case cases[] = {
        {"used\nforgotten\nmissing\n", "icons.txt:3: there is no missing.svg"},
        {"used\n", "forgotten.svg is not used"},
        {"used border=6 0 6 0\nforgotten\n", "icons.txt:1: the borders of used are wider than it"},
        {"used size=8\nforgotten\n", "icons.txt:1: size= needs WIDTHxHEIGHT"},
        {"used\nforgotten\nused\n", "icons.txt:3: used is listed twice"},
        {"used shade=3\nforgotten\n", "icons.txt:1: unknown option shade=3"},
        {"used emoji=Ж\nforgotten\n", "icons.txt:1: no emoji glyph for Ж"},
    };
    for (const Case& c : cases) {
        Write("icons/icons.txt", c.list);
        const std::vector<std::string> errors = Build();
        bool found = false;
        // Looking for a part of the message leaves room for a path before it and for other
        // messages beside it.
        for (const std::string& e : errors)
            found = found || e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << "list \"" << c.list << "\" should report \"" << c.expected << "\"";
        EXPECT_FALSE(fs::exists(settings_.outputDir + "/atlas.txt")) << "nothing is written with a mistake";
    }
}

TEST_F(AtlasFolder, AnEmojiIsDrawnOverTheMiddleOfItsPicture) {
    Square("tile", 64, "#ffffff");
    Write("icons/icons.txt", "tile emoji=🍔\n");
    ASSERT_EQ(Build(), std::vector<std::string>{});
    auto atlas =
        engine::SpriteAtlas::Load(settings_.outputDir + "/atlas.png", settings_.outputDir + "/atlas.txt");
    ASSERT_TRUE(atlas);
    const engine::Sprite* tile = atlas->Find("tile");
    ASSERT_TRUE(tile);
    // The tile is 64 wide, so (32, 32) is its middle and must no longer be white. The point 2
    // pixels from the left edge must still be, which shows that the emoji does not cover the whole
    // tile.
    EXPECT_NE(Pixel(*atlas, tile->rect.x + 32, tile->rect.y + 32),
              (std::array<uint8_t, 4>{255, 255, 255, 255}));
    EXPECT_EQ(Pixel(*atlas, tile->rect.x + 2, tile->rect.y + 32),
              (std::array<uint8_t, 4>{255, 255, 255, 255}));
}

} // namespace
