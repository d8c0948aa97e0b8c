// Font: a glyph atlas baked with stb_truetype into a UiTextures image.
#include "platform/ui/Font.h"

// The library's font packer places glyphs with stb_rect_pack: its rectangle type first.
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/ui/UiDrawList.h"

namespace fl {

namespace {

// What the game's texts use: ASCII, Latin-1, dashes, quotes, bullets, arrows,
// stars, hearts, ticks and the euro sign.
struct Range {
  uint32_t first, last;
};
constexpr Range ranges[] = {{32, 126},         {160, 255},       {0x2013, 0x2026}, {0x20AC, 0x20AC},
                            {0x2190, 0x2193}, {0x2605, 0x2606}, {0x2665, 0x2665}, {0x2713, 0x2717}};

}  // namespace

Font& Font::Default() {
  static Font font;
  static uint64_t tried = ~uint64_t{0};
  uint64_t generation = UiTextures::Instance().generation();
  if (tried != generation) {  // first use, or the images were reset
    tried = generation;
    font.Load(defaultPath);
  }
  return font;
}

namespace {

// In one read: a byte at a time, the font's 700 KB cost a browser's start-up about
// ten milliseconds.
std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size <= 0 || !in.seekg(0)) return {};
  std::vector<unsigned char> data(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(data.data()), size)) return {};
  return data;
}

// One range's glyphs as the atlas holds them, from stb's packed characters.
void Record(const stbtt_fontinfo& info, const Range& r, const std::vector<stbtt_packedchar>& chars, int width,
            int height, std::unordered_map<uint32_t, Glyph>& glyphs) {
  for (uint32_t cp = r.first; cp <= r.last; ++cp) {
    if (stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0) continue;  // not in this font
    const stbtt_packedchar& c = chars[cp - r.first];
    Glyph g;
    g.advance = c.xadvance;
    g.x0 = c.xoff;
    g.x1 = c.xoff2;
    g.y0 = -c.yoff2;  // stb measures down from the baseline; ours is y up
    g.y1 = -c.yoff;
    g.u0 = c.x0 / static_cast<float>(width);
    g.v0 = c.y0 / static_cast<float>(height);
    g.u1 = c.x1 / static_cast<float>(width);
    g.v1 = c.y1 / static_cast<float>(height);
    glyphs[cp] = g;
  }
}

// Packs every range's glyphs of `ttf` into `alpha` (width x height, zeros) and,
// when `glyphs` is given, records their boxes there. False when packing cannot
// start; `full` is set when some glyph did not fit. The same font, size and atlas
// pack the same way every time, so the pixels can be packed again later. The
// packer puts each glyph at the lowest place it fits whatever the atlas's height,
// so an atlas cut to the height its glyphs reached packs them where they were.
bool Pack(const std::vector<unsigned char>& ttf, const stbtt_fontinfo& info, float bakeSize, int width, int height,
          unsigned char* alpha, std::unordered_map<uint32_t, Glyph>* glyphs, bool& full) {
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, alpha, width, height, 0, 2, nullptr)) return false;
  full = false;
  for (const Range& r : ranges) {
    int count = static_cast<int>(r.last - r.first + 1);
    std::vector<stbtt_packedchar> chars(static_cast<size_t>(count));
    if (!stbtt_PackFontRange(&pack, ttf.data(), 0, bakeSize, static_cast<int>(r.first), count, chars.data()))
      full = true;
    if (glyphs) Record(info, r, chars, width, height, *glyphs);
  }
  stbtt_PackEnd(&pack);
  return true;
}

// The boxes Pack records, without drawing a pixel: stb's packing steps up to the
// drawing, then the box of each packed glyph as stb's drawing step writes it (at
// one sample a pixel its offsets are the glyph's whole-pixel bitmap box). Packed
// in an atlas `atlasSize` square; `height` is set to the rows the glyphs take (the
// texture needs no more), and the uvs are recorded for an atlas of that height.
bool MeasureBoxes(const stbtt_fontinfo& info, float bakeSize, int atlasSize, std::unordered_map<uint32_t, Glyph>& glyphs,
                  bool& full, int& height) {
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, nullptr, atlasSize, atlasSize, 0, 2, nullptr)) return false;
  full = false;
  int bottom = 0;  // the lowest packed row, padding included
  std::vector<std::vector<stbtt_packedchar>> packed;
  const float scale = stbtt_ScaleForPixelHeight(&info, bakeSize);
  const float recip = 1.0f / 1, shift = static_cast<float>(-(1 - 1)) / (2.0f * 1.0f);  // one sample a pixel
  for (const Range& r : ranges) {
    const int count = static_cast<int>(r.last - r.first + 1);
    std::vector<stbtt_packedchar> chars(static_cast<size_t>(count));
    std::vector<stbrp_rect> rects(static_cast<size_t>(count));
    stbtt_pack_range range{};
    range.font_size = bakeSize;
    range.first_unicode_codepoint_in_range = static_cast<int>(r.first);
    range.num_chars = count;
    range.chardata_for_range = chars.data();
    const int n = stbtt_PackFontRangesGatherRects(&pack, &info, &range, 1, rects.data());
    stbtt_PackFontRangesPackRects(&pack, rects.data(), n);
    int missing = -1;
    for (int j = 0; j < count; ++j) {
      stbrp_rect& rect = rects[static_cast<size_t>(j)];
      stbtt_packedchar& c = chars[static_cast<size_t>(j)];
      if (rect.was_packed && rect.w != 0 && rect.h != 0) {
        const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(r.first) + j);
        const auto pad = static_cast<stbrp_coord>(pack.padding);
        rect.x += pad;
        rect.y += pad;
        rect.w -= pad;
        rect.h -= pad;
        int advance = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &lsb);
        stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        c.x0 = static_cast<unsigned short>(static_cast<short>(rect.x));
        c.y0 = static_cast<unsigned short>(static_cast<short>(rect.y));
        c.x1 = static_cast<unsigned short>(static_cast<short>(rect.x + rect.w));
        c.y1 = static_cast<unsigned short>(static_cast<short>(rect.y + rect.h));
        c.xadvance = scale * static_cast<float>(advance);
        c.xoff = static_cast<float>(x0) * recip + shift;
        c.yoff = static_cast<float>(y0) * recip + shift;
        c.xoff2 = static_cast<float>(x0 + rect.w) * recip + shift;
        c.yoff2 = static_cast<float>(y0 + rect.h) * recip + shift;
        bottom = std::max(bottom, rect.y + rect.h + pack.padding);
        if (glyph == 0) missing = j;
      } else if (rect.was_packed && rect.w == 0 && rect.h == 0 && missing >= 0) {
        c = chars[static_cast<size_t>(missing)];
      } else {
        full = true;
      }
    }
    packed.push_back(std::move(chars));
  }
  stbtt_PackEnd(&pack);
  height = std::clamp(bottom, 1, atlasSize);
  for (size_t i = 0; i < packed.size(); ++i) Record(info, ranges[i], packed[i], atlasSize, height, glyphs);
  return true;
}

bool Open(const std::vector<unsigned char>& ttf, stbtt_fontinfo& info) {
  return !ttf.empty() && stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0));
}

}  // namespace

bool Font::Load(const std::string& path) {
  texture_ = 0;
  atlasHeight_ = 0;
  glyphs_.clear();
  const std::vector<unsigned char> data = ReadFile(path);
  stbtt_fontinfo info;
  if (!Open(data, info)) {
    Log::Write(LogLevel::Error, "ui: cannot read the font \"" + path + "\"; texts draw nothing");
    return false;
  }
  float scale = stbtt_ScaleForPixelHeight(&info, bakeSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  ascent_ = ascent * scale;
  descent_ = descent * scale;
  lineGap_ = gap * scale;

  // Only the glyph boxes now: the pixels are packed when the texture is first
  // needed (the headless program never needs them).
  bool full = false;
  if (!MeasureBoxes(info, bakeSize, atlasSize, glyphs_, full, atlasHeight_)) {
    Log::Write(LogLevel::Error, "ui: cannot start the font atlas; texts draw nothing");
    glyphs_.clear();
    return false;
  }
  if (full) Log::Write(LogLevel::Warning, "ui: the font atlas is full; some glyphs are missing");

  // White glyphs at the atlas's alpha: a one-byte coverage image, as tall as its
  // glyphs reach (about half the square: half the pixels to draw and to hold).
  auto draw = [path, bakeSize = bakeSize, width = atlasSize, height = atlasHeight_](std::vector<uint8_t>& pixels) {
    const std::vector<unsigned char> ttf = ReadFile(path);
    stbtt_fontinfo again;
    bool unused = false;
    if (!Open(ttf, again) || pixels.size() < static_cast<size_t>(width) * height ||
        !Pack(ttf, again, bakeSize, width, height, pixels.data(), nullptr, unused))
      Log::Write(LogLevel::Error, "ui: cannot read the font \"" + path + "\" again; texts draw blank");
  };
  texture_ = UiTextures::Instance().AddDeferred(atlasSize, atlasHeight_, true, std::move(draw), 1);
  generation_ = UiTextures::Instance().generation();
  return true;
}

std::unordered_map<uint32_t, Glyph> Font::DrawnGlyphs(const std::string& path) const {
  std::unordered_map<uint32_t, Glyph> glyphs;
  const std::vector<unsigned char> data = ReadFile(path);
  stbtt_fontinfo info;
  if (!Open(data, info)) return glyphs;
  const int height = atlasHeight_ > 0 ? atlasHeight_ : atlasSize;
  std::vector<unsigned char> alpha(static_cast<size_t>(atlasSize) * height);
  bool full = false;
  Pack(data, info, bakeSize, atlasSize, height, alpha.data(), &glyphs, full);
  return glyphs;
}

const Glyph* Font::Find(uint32_t codepoint) const {
  if (!loaded()) return nullptr;
  auto it = glyphs_.find(codepoint);
  if (it == glyphs_.end()) it = glyphs_.find('?');
  return it == glyphs_.end() ? nullptr : &it->second;
}

float Font::Measure(const std::string& utf8, float size) const {
  float width = 0;
  for (size_t i = 0; i < utf8.size();)
    if (const Glyph* g = Find(NextCodepoint(utf8, i))) width += g->advance;
  return width * size / bakeSize;
}

std::vector<uint32_t> Font::Decode(const std::string& utf8) {
  std::vector<uint32_t> out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) out.push_back(NextCodepoint(utf8, i));
  return out;
}

uint32_t Font::NextCodepoint(const std::string& utf8, size_t& i) {
  const size_t n = utf8.size();
  unsigned char c = static_cast<unsigned char>(utf8[i]);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= n) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
    if ((cc >> 6) != 2) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

}  // namespace fl
