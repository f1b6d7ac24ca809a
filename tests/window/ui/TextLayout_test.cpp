#include "window/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using Align = engine::Text::Alignment;

// The font is baked once for the whole suite: it takes a moment.
class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { font_ = new window::FontAtlas(IRONSHIFT_FONT_FILE); }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    // Handed out as const because the tests share one atlas. It is valid only between the suite's
    // set-up and tear-down; outside that the pointer is null.
    static const window::FontAtlas& font() { return *font_; }

    static window::FontAtlas* font_;
};
window::FontAtlas* TextLayoutTest::font_ = nullptr;

struct AlignCase {
    Align alignment;
    float expectedLeftGap; // share of the spare width left of the line
};

TEST_F(TextLayoutTest, AlignsEachLineInItsRectangle) {
    const glm::vec4 rect{100, 50, 600, 100};
    for (const AlignCase c : {AlignCase{Align::Left, 0.0f}, AlignCase{Align::Center, 0.5f},
                              AlignCase{Align::Right, 1.0f}}) {
        const auto layout = window::layoutText(font(), rect, "PLAY", 40.0f, c.alignment);
        ASSERT_EQ(layout.lines.size(), 1u);
        const glm::vec4 line = layout.lines[0];
        // Aligned inside the padding, which keeps even left-aligned text off the edge.
        const glm::vec4 inner = window::paddedRect(rect, 40.0f);
        EXPECT_GT(inner.x, rect.x + 5.0f);
        const float spare = inner.z - line.z;
        EXPECT_GT(spare, 300.0f); // a short word at 40 leaves most of 600 free
        EXPECT_NEAR(line.x - inner.x, spare * c.expectedLeftGap, 0.5f)
            << static_cast<int>(c.alignment);
        // Vertically centred whatever the alignment.
        EXPECT_NEAR(line.y - rect.y, rect.w - (line.y - rect.y) - line.w, 0.5f);
    }
}

TEST_F(TextLayoutTest, KeepsTheAskedSizeWhenItFitsAndPlacesGlyphsInOrder) {
    const auto layout = window::layoutText(font(), {0, 0, 800, 200}, "Rate us", 40.0f, Align::Left);
    EXPECT_FLOAT_EQ(layout.size, 40.0f);
    // "Rate us" has seven characters, so six glyphs remain and a glyph's index is not its index in
    // the text.
    ASSERT_EQ(layout.glyphs.size(), 6u); // the space has no pixels
    for (std::size_t i = 1; i < layout.glyphs.size(); ++i)
        EXPECT_GT(layout.glyphs[i].rect.x, layout.glyphs[i - 1].rect.x);
    // A capital is 0.73 em high in DejaVu Sans and stands on the baseline.
    const glm::vec4 r = layout.glyphs[0].rect;
    // 0.73 of 40 is 29.2; the tolerance allows for glyph edges falling on whole pixels or being
    // padded.
    EXPECT_NEAR(r.w, 29.0f, 3.0f);
    EXPECT_NEAR(r.y + r.w, layout.lines[0].y + font().ascent(40.0f), 1.5f);
}

TEST_F(TextLayoutTest, WrapsLongTextInsideTheRectangle) {
    const glm::vec4 rect{620, 340, 680, 300};
    const std::string body = "Ironshift: one robot, three forms, one city to keep safe.";
    const auto layout = window::layoutText(font(), rect, body, 60.0f, Align::Left);
    EXPECT_GE(layout.lines.size(), 2u);
    // The lines must stay left of 620 + 680 = 1300 and above 340 + 300 = 640. The 0.01 absorbs
    // float rounding.
    for (const glm::vec4 line : layout.lines) {
        EXPECT_GE(line.x, rect.x - 0.01f);
        EXPECT_LE(line.x + line.z, rect.x + rect.z + 0.01f);
    }
    EXPECT_GE(layout.lines.front().y, rect.y - 0.01f);
    EXPECT_LE(layout.lines.back().y + layout.lines.back().w, rect.y + rect.w + 0.01f);
    for (std::size_t i = 1; i < layout.lines.size(); ++i)
        EXPECT_GT(layout.lines[i].y, layout.lines[i - 1].y);
}

TEST_F(TextLayoutTest, ShrinksWhatDoesNotFit) {
    struct Case {
        const char* text;
        glm::vec4 rect;
    };
    // Too wide for one word, too tall for the lines.
    for (const Case c : {Case{"Settings", {60, 900, 120, 120}},
                         Case{"one two three four five six seven", {0, 0, 300, 60}}}) {
        const auto layout = window::layoutText(font(), c.rect, c.text, 40.0f, Align::Center);
        EXPECT_LT(layout.size, 40.0f) << c.text;
        EXPECT_GE(layout.size, window::kSmallestTextSize) << c.text;
        // The line heights are summed, because lines that each fit in width can still be too tall
        // together: the second case has just 60 units for all of its lines.
        float height = 0.0f;
        for (const glm::vec4 line : layout.lines) {
            EXPECT_LE(line.z, c.rect.z + 0.01f) << c.text;
            height += line.w;
        }
        EXPECT_LE(height, c.rect.w + 0.01f) << c.text;
    }
}

// A label sized to its control (as scenes often give them) keeps clear of every edge.
TEST_F(TextLayoutTest, LabelInkStaysOffTheControlsEdges) {
    struct Case {
        const char* text;
        glm::vec4 rect;
        float size;
        Align alignment;
    };
    for (const Case c : {Case{"SETTINGS", {700, 600, 240, 110}, 72.0f, Align::Center},
                         Case{"Mission complete", {0, 0, 300, 60}, 48.0f, Align::Left},
                         Case{"Yes", {100, 100, 120, 40}, 40.0f, Align::Right}}) {
        const auto layout = window::layoutText(font(), c.rect, c.text, c.size, c.alignment);
        ASSERT_FALSE(layout.glyphs.empty()) << c.text;
        const float gap = 0.05f * layout.size;
        for (const window::GlyphQuad& g : layout.glyphs) {
            EXPECT_GE(g.rect.x, c.rect.x + gap) << c.text;
            EXPECT_LE(g.rect.x + g.rect.z, c.rect.x + c.rect.z - gap) << c.text;
            EXPECT_GE(g.rect.y, c.rect.y) << c.text;
            EXPECT_LE(g.rect.y + g.rect.w, c.rect.y + c.rect.w) << c.text;
        }
    }
}

// On a small screen the smallest size is set in screen pixels: text that would shrink below
// it keeps it, and what then does not fit is cut with an ellipsis instead of spilling out.
TEST_F(TextLayoutTest, NeverBelowTheSmallestSizeAndCutRatherThanSpill) {
    const glm::vec4 rect{0, 0, 200, 40};
    const std::string text = "Collect every crate before the timer runs out to win";
    const float smallest = 14.0f / 0.375f; // 14 pixels at a 720-pixel-wide screen's scale
    const auto layout = window::layoutText(font(), rect, text, 30.0f, Align::Left, smallest);
    EXPECT_FLOAT_EQ(layout.size, smallest);
    EXPECT_TRUE(layout.cut);
    ASSERT_EQ(layout.lines.size(), 1u);
    for (const window::GlyphQuad& g : layout.glyphs)
        EXPECT_LE(g.rect.x + g.rect.z, rect.x + rect.z) << "spills past the right edge";
    // The last character drawn is the ellipsis.
    const auto dots = window::layoutText(font(), {0, 0, 400, 100}, "\u2026", 40.0f, Align::Left);
    ASSERT_EQ(dots.glyphs.size(), 1u);
    EXPECT_EQ(layout.glyphs.back().uv, dots.glyphs[0].uv);
    // Text that fits is never cut.
    EXPECT_FALSE(
        window::layoutText(font(), {0, 0, 800, 200}, "Play", 40.0f, Align::Left, smallest).cut);
}

TEST_F(TextLayoutTest, FitLineCutsOnlyWhatIsTooWide) {
    EXPECT_EQ(window::fitLine(font(), "Jump: Space", 30.0f, 600.0f), "Jump: Space");
    const std::string longLine = "Fire: Left mouse, Right trigger, J, K, L, Enter, Numpad 0";
    const std::string cut = window::fitLine(font(), longLine, 30.0f, 300.0f);
    EXPECT_LT(cut.size(), longLine.size());
    EXPECT_EQ(cut.substr(cut.size() - 3), "\u2026");
    EXPECT_EQ(longLine.rfind(cut.substr(0, cut.size() - 3), 0), 0u); // keeps the start
    const auto layout = window::layoutText(font(), {0, 0, 10000, 100}, cut, 30.0f, Align::Left);
    EXPECT_LE(layout.lines[0].z, 300.0f);
}

TEST_F(TextLayoutTest, NewlineStartsALine) {
    const auto layout =
        window::layoutText(font(), {0, 0, 1000, 400}, "Level\nComplete", 40.0f, Align::Left);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lines[0].x, layout.lines[1].x);
    // The distance from one line's top to the next is exactly the font's line height at that size,
    // with no extra gap.
    EXPECT_NEAR(layout.lines[1].y - layout.lines[0].y, font().lineHeight(40.0f), 0.01f);
}

// The three bytes after "a" are one character, so three glyphs are expected and not five. The
// literal is split before "b" because b is a hex digit and would otherwise be read as part of the
// escape.
TEST_F(TextLayoutTest, EmptyTextAndMissingCharacters) {
    EXPECT_TRUE(window::layoutText(font(), {0, 0, 100, 100}, "", 40, Align::Left).glyphs.empty());
    // A character the atlas lacks takes the place of a '?'.
    const auto missing = window::layoutText(font(), {0, 0, 400, 100},
                                            "a\xe4\xb8\x80"
                                            "b",
                                            40, Align::Left);
    const auto asked = window::layoutText(font(), {0, 0, 400, 100}, "a?b", 40, Align::Left);
    ASSERT_EQ(missing.glyphs.size(), 3u);
    ASSERT_EQ(asked.glyphs.size(), 3u);
    // Equal uv means both glyphs are cut from the same spot in the atlas.
    EXPECT_EQ(missing.glyphs[1].uv, asked.glyphs[1].uv);
    EXPECT_FLOAT_EQ(missing.lines[0].z, asked.lines[0].z);
}

// Two ways to fail: a path that does not exist, and a file that can be read but is not a font.
TEST(FontAtlasTest, BadFontFileThrows) {
    EXPECT_THROW(window::FontAtlas("/nonexistent/font.ttf"), std::runtime_error);
    EXPECT_THROW(window::FontAtlas(IRONSHIFT_TEST_DATA "/../CMakeLists.txt"), std::runtime_error);
}

TEST(Utf8Test, DecodesAndEncodesBothWays) {
    struct Case {
        std::string bytes;
        std::u32string chars;
    };
    // One case for each UTF-8 length from one to four bytes. For two bytes, c3 a9 gives 3 * 64 +
    // 41 = 233, which is U+00E9.
    for (const Case& c :
         {Case{"Ab", U"Ab"}, Case{"\xc3\xa9", U"\u00e9"}, Case{"\xe2\x9c\x93", U"\u2713"},
          Case{"\xf0\x9f\x99\x82", U"\U0001F642"}}) {
        EXPECT_EQ(window::decodeUtf8(c.bytes), c.chars);
        std::string back;
        for (char32_t ch : c.chars)
            back += window::encodeUtf8(ch);
        EXPECT_EQ(back, c.bytes);
    }
    // A stray continuation byte and a cut-off sequence read as replacement characters.
    EXPECT_EQ(window::decodeUtf8("a\x80"
                                 "b"),
              U"a\uFFFDb");
    // The cut-off sequence yields one replacement per leftover byte, not one for the whole
    // sequence.
    EXPECT_EQ(window::decodeUtf8("a\xe2\x9c"), U"a\uFFFD\uFFFD");
}

} // namespace
