#pragma once
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace window {

// One glyph placed on the screen: where (x, y, width, height in the caller's units, from the top
// left) and which part of the atlas (u0, v0, u1, v1).
struct GlyphQuad {
    glm::vec4 rect{0.0f};
    glm::vec4 uv{0.0f};
};

// A TrueType font baked once into a single-channel coverage atlas, with the metrics to lay out
// text at any size. Display-free: the pixels are uploaded by whoever draws. One thread at a
// time: it keeps the kerning it has looked up.
class FontAtlas {
public:
    static constexpr int kAtlasSize = 1024;
    // Sizes are em sizes, as type designers give them.
    static constexpr float kBakeSize = 64.0f; // em size of the baked glyphs, in pixels

    // Throws std::runtime_error when the file cannot be read, is no font or does not fit.
    explicit FontAtlas(const std::string& fontFile);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    int width() const { return kAtlasSize; }
    int height() const { return kAtlasSize; }
    const std::vector<unsigned char>& pixels() const { return pixels_; }

    // Whether the atlas holds the character; others are drawn as '?'.
    bool has(char32_t c) const;
    // Horizontal pen advance of `c` at `size`, kerning with the character before it included.
    float advance(char32_t previous, char32_t c, float size) const;
    float ascent(float size) const;     // above the baseline
    float lineHeight(float size) const; // baseline to baseline
    // The glyph with its pen on the baseline at `pen`; false for a glyph with no pixels (space).
    bool quad(char32_t c, glm::vec2 pen, float size, GlyphQuad& out) const;

private:
    struct Font;
    std::unique_ptr<Font> font_;
    std::vector<unsigned char> pixels_;
};

// The characters of UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(char32_t c);

} // namespace window
