/*
 * Turns a UTF-8 string and a rectangle into positioned glyph quads. layoutText pads the rectangle,
 * then wraps and measures again at each smaller size until the block fits or the smallest size is
 * reached, where lines are cut instead. Only then are glyphs placed, from the same per-pair
 * advances that widthOf summed, so measured and drawn widths agree. fitLine shares the measuring
 * and ellipsis steps but does no padding, wrapping or shrinking.
 */
#include "window/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace window {
namespace {

constexpr char32_t kEllipsis = U'\u2026';
constexpr float kSidePadding = 0.3f;  // of the text size, left and right
constexpr float kEndPadding = 0.08f;  // of the text size, above and below
constexpr float kMostPadding = 0.15f; // of the rectangle's side, at most

// `width` holds for one text at one size, so whoever changes `text` must measure it again.
struct Line {
    std::u32string text;
    float width = 0.0f;
};

// The first character has no predecessor, passed as 0; layoutText starts each line the same way.
float widthOf(const FontAtlas& font, std::u32string_view text, float size) {
    float width = 0.0f;
    char32_t previous = 0;
    for (char32_t c : text) {
        width += font.advance(previous, c, size);
        previous = c;
    }
    return width;
}

// Greedy wrap; false when a single word is wider than `width`.
bool wrap(const FontAtlas& font, const std::u32string& text, float size, float width,
          std::vector<Line>& lines) {
    // The caller reuses one vector for every size it tries, so lines of the last attempt must go.
    lines.clear();
    bool fits = true;
    std::size_t start = 0;
    // `<=` lets a text ending in a newline produce a last empty line, which counts towards the
    // height.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        const std::u32string paragraph = text.substr(start, end - start);
        Line line;
        std::size_t at = 0;
        while (at <= paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(U' ', at), paragraph.size());
            const std::u32string word = paragraph.substr(at, space - at);
            const std::u32string joined = line.text.empty() ? word : line.text + U' ' + word;
            const float joinedWidth = widthOf(font, joined, size);
            // An empty line takes the next word whatever its width, otherwise a word wider than
            // the rectangle would never be placed. Such a word makes `fits` false below, which
            // tells layoutText to try a smaller size.
            if (joinedWidth <= width || line.text.empty()) {
                line.text = joined;
                line.width = joinedWidth;
            } else {
                lines.push_back(line);
                line = Line{word, widthOf(font, word, size)};
            }
            if (line.width > width)
                fits = false;
            at = space + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return fits;
}

// Drops characters from the end until the line and an ellipsis fit in `width`.
void endWithEllipsis(const FontAtlas& font, Line& line, float size, float width) {
    // Each round measures the whole string again, as removing a character also changes the pair
    // before the ellipsis. If not even the ellipsis fits, the line becomes the ellipsis alone.
    std::u32string text = line.text;
    while (!text.empty() && widthOf(font, text + kEllipsis, size) > width)
        text.pop_back();
    // Spaces left at the cut go too, so the ellipsis follows a visible character.
    while (!text.empty() && text.back() == U' ')
        text.pop_back();
    line.text = text + kEllipsis;
    line.width = widthOf(font, line.text, size);
}

// At the smallest size: the lines that fit the height, each no wider than the width.
bool cutToFit(const FontAtlas& font, std::vector<Line>& lines, float size, glm::vec2 area) {
    bool cut = false;
    // At least one line stays, even in a rectangle lower than a line. The small addition keeps
    // rounding from losing a line: a height of 60 with lines of 20 may divide to 2.99999 and must
    // still give 3.
    const auto fitting = static_cast<std::size_t>(
        std::max(1.0f, std::floor(area.y / font.lineHeight(size) + 1e-4f)));
    if (lines.size() > fitting) {
        lines.resize(fitting);
        // The last kept line gets an ellipsis even if it is short, to show that more text
        // followed.
        endWithEllipsis(font, lines.back(), size, area.x);
        cut = true;
    }
    for (Line& line : lines)
        if (line.width > area.x) {
            endWithEllipsis(font, line, size, area.x);
            cut = true;
        }
    return cut;
}

} // namespace

glm::vec4 paddedRect(glm::vec4 rect, float size) {
    // At size 40 a width of 200 gives min(12, 30) = 12 a side and leaves 176; a width of 60 gives
    // min(12, 9) = 9 and leaves 42.
    const float side = std::min(size * kSidePadding, rect.z * kMostPadding);
    const float end = std::min(size * kEndPadding, rect.w * kMostPadding);
    return {rect.x + side, rect.y + end, rect.z - 2.0f * side, rect.w - 2.0f * end};
}

TextLayout layoutText(const FontAtlas& font, glm::vec4 rect, std::string_view text, float size,
                      engine::Text::Alignment alignment, float smallest) {
    TextLayout layout;
    const std::u32string chars = decodeUtf8(text);
    if (chars.empty() || size <= 0.0f)
        return layout;
    smallest = std::max(smallest, kSmallestTextSize);
    // A size asked below the minimum is raised to it, so the loop below starts at or above
    // `smallest`.
    size = std::max(size, smallest);
    // The padding comes from the asked size, so shrinking does not move the text's edges.
    rect = paddedRect(rect, size);
    std::vector<Line> lines;
    // Shrink in small steps: the largest size that fits, as a designer would pick it.
    for (;;) {
        const bool widthFits = wrap(font, chars, size, rect.z, lines);
        const float height = font.lineHeight(size) * static_cast<float>(lines.size());
        if (widthFits && height <= rect.w)
            break;
        // The max() below makes the last step land exactly on `smallest`, so this test is sure to
        // end the loop.
        if (size <= smallest) {
            layout.cut = cutToFit(font, lines, size, {rect.z, rect.w});
            break;
        }
        size = std::max(size * 0.94f, smallest);
    }
    layout.size = size;
    const float lineHeight = font.lineHeight(size);
    const float top = rect.y + (rect.w - lineHeight * static_cast<float>(lines.size())) * 0.5f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        float x = rect.x;
        if (alignment == engine::Text::Alignment::Center)
            x += (rect.z - line.width) * 0.5f;
        else if (alignment == engine::Text::Alignment::Right)
            x += rect.z - line.width;
        const float lineTop = top + lineHeight * static_cast<float>(i);
        layout.lines.push_back({x, lineTop, line.width, lineHeight});
        glm::vec2 pen{x, lineTop + font.ascent(size)};
        char32_t previous = 0;
        for (char32_t c : line.text) {
            // What the pair adds to the plain advance is applied before the quad is made, so that
            // it moves this glyph and not just the next one.
            if (previous != 0)
                pen.x += font.advance(previous, c, size) - font.advance(0, c, size);
            GlyphQuad quad;
            // A character without a quad still moves the pen below.
            if (font.quad(c, pen, size, quad))
                layout.glyphs.push_back(quad);
            pen.x += font.advance(0, c, size);
            previous = c;
        }
    }
    return layout;
}

std::string fitLine(const FontAtlas& font, std::string_view text, float size, float width) {
    // Cutting works on decoded characters, so it cannot split a multi-byte UTF-8 sequence.
    Line line{decodeUtf8(text), 0.0f};
    line.width = widthOf(font, line.text, size);
    if (line.width > width)
        endWithEllipsis(font, line, size, width);
    std::string out;
    for (char32_t c : line.text)
        out += encodeUtf8(c);
    return out;
}

} // namespace window
