/*
 * Fits text into a rectangle and yields the glyph quads to draw. The text is decoded to code
 * points, wrapped and measured, and wrapped again at a smaller size while it is too wide or too
 * tall; only then are the lines aligned and the glyphs placed. Measuring and placing add up the
 * same font advances, so a line ends where its measured width says.
 */
#include "window/ui/TextLayout.h"

#include <algorithm>

namespace window {
namespace {

struct Line {
    std::u32string text;
    float width = 0.0f;
};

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
    lines.clear();
    bool fits = true;
    std::size_t start = 0;
    // The <= lets a final newline yield an empty line: "a\n" has size 2, so a last pass with start
    // at 2 adds one.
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
            // The first word is taken however wide it is, and the check below then reports the
            // misfit. Leading spaces vanish here, because an empty word leaves the line empty.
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

} // namespace

TextLayout layoutText(const FontAtlas& font, glm::vec4 rect, std::string_view text, float size,
                      engine::Text::Alignment alignment) {
    TextLayout layout;
    const std::u32string chars = decodeUtf8(text);
    if (chars.empty() || size <= 0.0f)
        return layout;
    std::vector<Line> lines;
    size = std::max(size, kSmallestTextSize);
    // Shrink in small steps: the largest size that fits, as a designer would pick it.
    for (;;) {
        const bool widthFits = wrap(font, chars, size, rect.z, lines);
        const float height = font.lineHeight(size) * static_cast<float>(lines.size());
        if ((widthFits && height <= rect.w) || size <= kSmallestTextSize)
            break;
        // From 40 the sizes go 37.6, 35.34 and so on; the max lands the last step exactly on the
        // smallest size, which ends the loop.
        size = std::max(size * 0.94f, kSmallestTextSize);
    }
    layout.size = size;
    const float lineHeight = font.lineHeight(size);
    // A block 60 high in a rectangle 100 high starts 20 below its top. One that is too tall even
    // at the smallest size sticks out equally above and below.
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
            // Only the share of the advance that is due to the pair moves the pen before the glyph
            // is placed; the glyph's own advance follows it.
            if (previous != 0)
                pen.x += font.advance(previous, c, size) - font.advance(0, c, size);
            GlyphQuad quad;
            if (font.quad(c, pen, size, quad))
                layout.glyphs.push_back(quad);
            pen.x += font.advance(0, c, size);
            previous = c;
        }
    }
    return layout;
}

} // namespace window
