/*
 * Bakes a font's glyphs into one bitmap at a single size and answers layout questions at any other
 * size by scaling. The constructor does all the reading and packing; afterwards advance, ascent,
 * lineHeight and quad work from the stored metrics, and only the kerning cache still grows.
 * Characters outside the glyph table are measured and drawn as '?', so the two agree. The UTF-8
 * functions are independent of the atlas and convert between bytes and the code points it takes.
 */
#include "window/ui/FontAtlas.h"

#include <stb_truetype.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unordered_map>

namespace window {
namespace {

struct Range {
    char32_t first;
    int count;
};
// Printable ASCII and Latin-1 cover every text the game's content shows; the few symbols are
// for the window's own panels.
constexpr Range kRanges[] = {{0x20, 95},  {0xA0, 96},  {0x2026, 1}, {0x2190, 4},
                             {0x2713, 4}, {0x25B6, 1}, {0x25C0, 1}};

} // namespace

// stb_truetype keeps a pointer into the font data inside `info`, so `file` must stay unchanged for
// as long as `info` is used. The keys of `glyphs` decide what has() accepts.
struct FontAtlas::Font {
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    float bakeScale = 1.0f; // font units to baked pixels
    std::unordered_map<char32_t, stbtt_packedchar> glyphs;
    // The font's kerning of each pair met so far, in font units: the font's own tables are
    // searched pair by pair, and every label is laid out again every frame.
    std::unordered_map<std::uint64_t, int> kerning;
};

FontAtlas::FontAtlas(const std::string& fontFile) : font_(std::make_unique<Font>()) {
    std::ifstream in(fontFile, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the font " + fontFile);
    font_->file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const unsigned char* data = font_->file.data();
    // The empty check comes first so that the parser never reads from an empty buffer. A negative
    // offset means the data holds no font at that index.
    if (font_->file.empty() || stbtt_GetFontOffsetForIndex(data, 0) < 0 ||
        !stbtt_InitFont(&font_->info, data, stbtt_GetFontOffsetForIndex(data, 0)))
        throw std::runtime_error("not a TrueType font: " + fontFile);
    font_->bakeScale = stbtt_ScaleForMappingEmToPixels(&font_->info, kBakeSize);

    pixels_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels_.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr))
        throw std::runtime_error("cannot start the font atlas");
    bool packed = true;
    for (const Range& range : kRanges) {
        std::vector<stbtt_packedchar> chars(static_cast<std::size_t>(range.count));
        // The call stands before `&& packed` so that a failed range does not short-circuit the
        // later ones; the failure is reported after PackEnd has released the packer's memory.
        // STBTT_POINT_SIZE makes the size an em size, matching bakeScale; a plain 64 would mean
        // the height from ascender to descender.
        packed =
            stbtt_PackFontRange(&pack, data, 0, STBTT_POINT_SIZE(kBakeSize),
                                static_cast<int>(range.first), range.count, chars.data()) != 0 &&
            packed;
        for (int i = 0; i < range.count; ++i)
            font_->glyphs[range.first + static_cast<char32_t>(i)] = chars[static_cast<size_t>(i)];
    }
    stbtt_PackEnd(&pack);
    if (!packed)
        throw std::runtime_error("the font atlas is too small for " + fontFile);
    // Characters the font itself lacks fall back like any other missing one.
    for (auto it = font_->glyphs.begin(); it != font_->glyphs.end();)
        it = it->first != U' ' &&
                     stbtt_FindGlyphIndex(&font_->info, static_cast<int>(it->first)) == 0
                 ? font_->glyphs.erase(it)
                 : std::next(it);
}

// Defined here because unique_ptr needs the complete Font to delete it, and the header only
// declares it.
FontAtlas::~FontAtlas() = default;

bool FontAtlas::has(char32_t c) const {
    return font_->glyphs.count(c) != 0;
}

float FontAtlas::advance(char32_t previous, char32_t c, float size) const {
    if (!has(c))
        c = U'?';
    const float toSize = size / kBakeSize;
    float advance = font_->glyphs.at(c).xadvance * toSize;
    if (previous != 0) {
        if (!has(previous))
            previous = U'?';
        // The order of the two characters matters, so each has its own half of the key: 'A' then
        // 'V' is 0x4100000056, and 'V' then 'A' is another entry.
        const std::uint64_t pair = (static_cast<std::uint64_t>(previous) << 32) | c;
        auto [kern, isNew] = font_->kerning.try_emplace(pair, 0);
        if (isNew)
            kern->second = stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(previous),
                                                         static_cast<int>(c));
        // Two scalings: font units to baked pixels, then to the asked size. With 1000 units to the
        // em, a kern of -100 is -6.4 baked pixels and -3.2 at size 32.
        advance += static_cast<float>(kern->second) * font_->bakeScale * toSize;
    }
    return advance;
}

float FontAtlas::ascent(float size) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font_->info, &ascent, &descent, &gap);
    return static_cast<float>(ascent) * font_->bakeScale * size / kBakeSize;
}

float FontAtlas::lineHeight(float size) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font_->info, &ascent, &descent, &gap);
    // Descent is normally negative, below the baseline, so subtracting it adds to the height: 900,
    // -200 and a gap of 100 make 1200 units.
    return static_cast<float>(ascent - descent + gap) * font_->bakeScale * size / kBakeSize;
}

bool FontAtlas::quad(char32_t c, glm::vec2 pen, float size, GlyphQuad& out) const {
    if (!has(c))
        c = U'?';
    const stbtt_packedchar& g = font_->glyphs.at(c);
    if (g.x1 <= g.x0 || g.y1 <= g.y0)
        return false;
    const float toSize = size / kBakeSize;
    // The offsets run from the pen in baked pixels with y downwards, so a glyph above the baseline
    // has a negative yoff: -48 at size 32 puts the top 24 above the pen.
    out.rect = {pen.x + g.xoff * toSize, pen.y + g.yoff * toSize, (g.xoff2 - g.xoff) * toSize,
                (g.yoff2 - g.yoff) * toSize};
    const float texel = 1.0f / static_cast<float>(kAtlasSize);
    out.uv = {g.x0 * texel, g.y0 * texel, g.x1 * texel, g.y1 * texel};
    return true;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80           ? 0
                    : (lead >> 5) == 0x6  ? 1
                    : (lead >> 4) == 0xE  ? 2
                    : (lead >> 3) == 0x1E ? 3
                                          : -1;
        char32_t c = extra == 0   ? lead
                     : extra == 1 ? lead & 0x1F
                     : extra == 2 ? lead & 0x0F
                                  : lead & 0x07;
        // The last continuation byte must lie inside the text, so a sequence cut off at the end
        // counts as malformed and nothing is read past it.
        bool good = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; good && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            good = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!good) {
            out.push_back(U'\uFFFD');
            // Only the lead byte is skipped, so a good character after it survives: C3 41 reads as
            // U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// The lead byte carries the length and the top bits, each later byte six more: U+20AC becomes E2
// 82 AC. The value is not checked, so it has to be a valid code point.
std::string encodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace window
