/*
 * Checks how marked-up text is parsed into styled runs and how those runs become placed glyphs.
 * The parsing tests feed short strings to ParseRichText with one base style and look at the runs,
 * the plain text and the collected links. The layout tests pass parsed text on to MeasureText or
 * LayoutText with the shared fonts. They mostly compare ratios, counts and tolerances, so the
 * expectations do not hang on exact glyph widths.
 */
#include "engine/render/colour.h"
#include "engine/text/fonts.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The starting style of most cases: opaque white, size 40, not bold. The last value is the link
// index, where -1 means the text belongs to no link.
const TextStyle kBase{{1, 1, 1, 1}, 40, false, -1};

TEST(RichText, TagsChangeStyleUntilTheirClose) {
    // A percentage is taken of the base size, so 50% of 40 gives the 20 expected below. The
    // eight-digit colour carries its alpha in the last two digits: 0x80 is 128, or 128/255.
    RichText text = ParseRichText("a<color=#ff000080>b<size=50%>c</size>d</color><b>e</b>", kBase);
    ASSERT_EQ(text.runs.size(), 5u);
    EXPECT_EQ(text.runs[0].style, kBase);
    EXPECT_EQ(text.runs[1].style.colour, glm::vec4(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(text.runs[2].style.size, 20);
    EXPECT_EQ(text.runs[2].style.colour, text.runs[1].style.colour);
    EXPECT_EQ(text.runs[3].style.size, 40);
    EXPECT_TRUE(text.runs[4].style.bold);
    EXPECT_EQ(text.Plain(), "abcde");
}

TEST(RichText, ClosingAnOuterTagKeepsTheInnerOnesOwnChange) {
    // The tags close in the wrong order on purpose. `</size>` takes away just the size, so "y" is
    // back at 40 but still red, and "z" has the base style again.
    RichText text = ParseRichText("<size=60><color=red>x</size>y</color>z", kBase);
    ASSERT_EQ(text.runs.size(), 3u);
    EXPECT_EQ(text.runs[1].style.size, 40);
    EXPECT_EQ(text.runs[1].style.colour, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(text.runs[2].style, kBase);
}

TEST(RichText, UnreadableTagsStayAsText) {
    struct Case {
        const char* markup;
        const char* plain;
    };
    // A tag that can't be read is kept letter for letter, whether its name is unknown or its value
    // is bad. A known closing tag with nothing open is dropped instead, as in "x</b></color>".
    const Case cases[] = {
        {"<i>x</i>", "<i>x</i>"},
        {"<color=#12>x", "<color=#12>x"},
        {"<size=big>x", "<size=big>x"},
        {"<size=-3>x", "<size=-3>x"},
        {"a < b", "a < b"},
        {"x</b></color>", "x"},
        {"<b=1>x", "<b=1>x"},
        {"2 <3 and 4> 1", "2 <3 and 4> 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseRichText(c.markup, kBase).Plain(), c.plain) << c.markup;
    // With false as the last argument even a well-formed tag stays as text.
    EXPECT_EQ(ParseRichText("<b>x</b>", kBase, false).Plain(), "<b>x</b>");
}

TEST(RichText, LinksCollectTheirIds) {
    RichText text =
        ParseRichText("Read <link=\"privacy\">the policy</link> or <link=terms>terms</link>.", kBase);
    // The id may be quoted or bare. A run's link is an index into this list, so "the policy" has
    // 0, "terms" has 1 and the closing full stop is back at -1.
    ASSERT_EQ(text.links, (std::vector<std::string>{"privacy", "terms"}));
    ASSERT_EQ(text.runs.size(), 5u);
    EXPECT_EQ(text.runs[1].style.link, 0);
    EXPECT_EQ(text.runs[3].style.link, 1);
    EXPECT_EQ(text.runs[4].style.link, -1);
}

TEST(RichText, ColoursAndUtf8) {
    EXPECT_EQ(ParseColour("#fff"), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(ParseColour("#00ff0033"), glm::vec4(0, 1, 0, 0x33 / 255.0f));
    EXPECT_FALSE(ParseColour("00ff00"));
    EXPECT_FALSE(ParseColour("#ggg"));
    // Two bytes give U+00E9 and four give U+1F600, so five code units after the "a" are not
    // expected but two.
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xF0\x9F\x98\x80"), (std::u32string{U'a', 0xE9, 0x1F600}));
    // A sequence cut short becomes one replacement character. The overlong C0 80 becomes two, one
    // for each byte, and not a zero character.
    EXPECT_EQ(DecodeUtf8("\xC3"), std::u32string{0xFFFD});
    EXPECT_EQ(DecodeUtf8("\xC0\x80"), (std::u32string{0xFFFD, 0xFFFD}));
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("h\xC3\xA9llo \xF0\x9F\x98\x80")), "h\xC3\xA9llo \xF0\x9F\x98\x80");
}

TEST(TextLayout, WrapsAtSpacesAndInsideLongWords) {
    Fonts& fonts = Fonts::Shared();
    ASSERT_TRUE(fonts.Ok());
    const TextSettings settings;
    const RichText words = ParseRichText("one two three four", kBase);
    // A width of 0 means no wrapping, which gives the natural size that the limits below are
    // derived from.
    const glm::vec2 oneLine = MeasureText(fonts, words, settings, 0);
    const glm::vec2 wrapped = MeasureText(fonts, words, settings, oneLine.x * 0.6f);
    EXPECT_LE(wrapped.x, oneLine.x * 0.6f);
    EXPECT_NEAR(wrapped.y, oneLine.y * 2, 0.5f);

    const RichText word = ParseRichText("abcdefghijklmnop", kBase);
    // One word of 16 letters has no space to wrap at, so it must be split inside. A third of its
    // width needs at least three lines, and more are allowed because letters need not divide
    // evenly. The glyph count shows that no letter is lost or doubled.
    const TextLayout broken =
        LayoutText(fonts, word, settings, {MeasureText(fonts, word, settings, 0).x / 3, 0});
    EXPECT_GE(broken.lineCount, 3);
    EXPECT_EQ(broken.glyphs.size(), 16u);

    // The empty line between the two breaks counts as a line of its own.
    const TextLayout lines = LayoutText(fonts, ParseRichText("a\n\nb", kBase), settings, {0, 0});
    EXPECT_EQ(lines.lineCount, 3);
}

TEST(TextLayout, AlignsInsideTheBoxAndFindsLinks) {
    Fonts& fonts = Fonts::Shared();
    TextSettings settings;
    settings.horizontal = HorizontalAlign::Right;
    settings.vertical = VerticalAlign::Bottom;
    const RichText text = ParseRichText("go <link=shop>shop</link>", kBase);
    const TextLayout layout = LayoutText(fonts, text, settings, {1000, 500});
    ASSERT_FALSE(layout.glyphs.empty());
    float right = 0;
    // Starts far above any glyph so that the first one replaces it. Since y grows upwards, the
    // smallest min.y is the lowest edge of the text.
    float bottom = 1e9f;
    for (const auto& g : layout.glyphs) {
        right = std::max(right, g.max.x);
        bottom = std::min(bottom, g.min.y);
    }
    EXPECT_NEAR(right, 1000, 5);
    EXPECT_LT(bottom, 20);
    ASSERT_EQ(layout.linkBoxes.size(), 1u);
    const LinkBox& box = layout.linkBoxes[0];
    const glm::vec2 centre = (box.min + box.max) / 2.0f;
    ASSERT_NE(layout.LinkAt(centre), nullptr);
    EXPECT_EQ(*layout.LinkAt(centre), "shop");
    // The text is pushed to the right of a box 1000 wide, so this point near the left edge has no
    // link under it and the result is null.
    EXPECT_EQ(layout.LinkAt({10, 10}), nullptr);
}

TEST(TextLayout, EmojiComeInColourAndOutlinesGoBehind) {
    Fonts& fonts = Fonts::Shared();
    TextSettings settings;
    settings.outlineWidth = 3;
    TextStyle tinted = kBase;
    tinted.colour = {0, 0, 1, 0.5f};
    const TextLayout layout =
        LayoutText(fonts, ParseRichText("A\xF0\x9F\x98\x80", tinted), settings, {0, 0}, 2.0f);
    // Three glyphs for two characters: the outline of "A", then "A" itself, then the emoji, which
    // gets no outline. The outline has to come first to lie behind the letter.
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_EQ(layout.glyphs[0].colour, glm::vec4(0, 0, 0, 0.5f));
    EXPECT_GT(layout.glyphs[0].max.x - layout.glyphs[0].min.x,
              layout.glyphs[1].max.x - layout.glyphs[1].min.x);
    EXPECT_EQ(layout.glyphs[1].colour, tinted.colour);
    EXPECT_TRUE(layout.glyphs[2].colourGlyph);
    // An emoji keeps its own colours, so the blue tint is replaced by white, but the alpha of 0.5
    // still applies and lets it fade with the text.
    EXPECT_EQ(layout.glyphs[2].colour, glm::vec4(1, 1, 1, 0.5f));
    EXPECT_NEAR(layout.glyphs[2].max.y - layout.glyphs[2].min.y, 40, 10);
}

} // namespace
} // namespace engine
