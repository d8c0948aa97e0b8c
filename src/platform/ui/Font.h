// A font atlas baked once with stb_truetype (DejaVu Sans Bold by default) into a
// UiTextures image: the glyph boxes, advances and line metrics at the bake size.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace fl {

struct Glyph {
  float advance = 0;                       // bake pixels to the next pen position
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;    // box from the pen on the baseline, bake pixels, y up
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;    // atlas uvs, origin top-left
};

class Font {
 public:
  static constexpr const char* defaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  float bakeSize = 64;   // pixel height (ascent - descent) the atlas is baked at
  int atlasSize = 1024;  // atlas width, and the most height it may take, pixels

  // The game's font, baked on first use (again after UiTextures was reset).
  static Font& Default();
  // Bakes `path`; false (with a log line) when the file is missing or unreadable,
  // and the font then draws nothing.
  bool Load(const std::string& path);
  bool loaded() const { return texture_ > 0; }
  int texture() const { return texture_; }
  int atlasHeight() const { return atlasHeight_; }  // pixel rows the glyphs take, once loaded
  // Every glyph of the atlas, as measured when it loaded.
  const std::unordered_map<uint32_t, Glyph>& glyphs() const { return glyphs_; }
  // The glyphs a bake of `path` that draws its pixels, in an atlas of the loaded
  // height, records (a check of what Load measures without drawing).
  std::unordered_map<uint32_t, Glyph> DrawnGlyphs(const std::string& path) const;
  // The glyph of a code point; '?' for code points the atlas lacks; null if unloaded.
  const Glyph* Find(uint32_t codepoint) const;
  bool Has(uint32_t codepoint) const { return glyphs_.count(codepoint) > 0; }
  float ascent() const { return ascent_; }    // bake pixels above the baseline
  float descent() const { return descent_; }  // bake pixels below (negative)
  float lineGap() const { return lineGap_; }
  // Pen advance of a UTF-8 string at `size` (canvas units), one line.
  float Measure(const std::string& utf8, float size) const;

  // UTF-8 to code points; bad bytes become U+FFFD.
  static std::vector<uint32_t> Decode(const std::string& utf8);
  // The code point that starts at byte `i` (i < size), with `i` moved past it.
  static uint32_t NextCodepoint(const std::string& utf8, size_t& i);

 private:
  int texture_ = 0;
  int atlasHeight_ = 0;
  uint64_t generation_ = 0;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  std::unordered_map<uint32_t, Glyph> glyphs_;
};

}  // namespace fl
