// Text: lines laid out from the font atlas, aligned, wrapped or fitted, outlined.
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/UiMesh.h"

namespace fl {

Font& Text::FontUsed() const { return font ? *font : Font::Default(); }

float Text::LineHeight(float size) const {
  const Font& f = FontUsed();
  // descent is negative, so subtracting it adds the part below the baseline.
  return (f.ascent() - f.descent() + f.lineGap()) * size / f.bakeSize * lineSpacing;
}

std::vector<Text::Line> Text::Layout(float size, float maxWidth) const {
  const Font& f = FontUsed();
  float scale = size / f.bakeSize;
  auto advance = [&](uint32_t cp) {
    const Glyph* g = f.Find(cp);
    return g ? g->advance * scale : 0.0f;
  };
  // Starts with one line, so even empty text yields a line and callers can subtract 1 from the
  // count.
  std::vector<Line> lines(1);
  bool wrapping = wrap && maxWidth > 0;
  size_t wordStart = 0;  // index in the current line where the current word begins
  float wordStartWidth = 0;
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = Font::NextCodepoint(text, i);
    if (cp == '\n') {
      lines.emplace_back();
      wordStart = 0;
      wordStartWidth = 0;
      continue;
    }
    Line& line = lines.back();
    float a = advance(cp);
    // A space never starts a new line. It may run past maxWidth, since trailing spaces are trimmed
    // at the end.
    if (cp == ' ') {
      line.codepoints.push_back(cp);
      line.width += a;
      wordStart = line.codepoints.size();
      wordStartWidth = line.width;
      continue;
    }
    // With letters 20 wide, spaces 10 and maxWidth 100, "abc def" reaches 90 at "d", and "e" would
    // make 110. So "d" moves down with width 90 - 70 = 20 and "e" follows it. The empty check lets
    // a single glyph wider than maxWidth have its own line.
    if (wrapping && line.width + a > maxWidth && !line.codepoints.empty()) {
      Line next;
      // Without a space in the line wordStart is 0: `next` stays empty and the word is split
      // before this character.
      if (wordStart > 0) {
        // Move the word being written down to a new line; the spaces before it stay behind.
        next.codepoints.assign(line.codepoints.begin() + static_cast<long>(wordStart), line.codepoints.end());
        next.width = line.width - wordStartWidth;
        line.codepoints.resize(wordStart);
        line.width = wordStartWidth;
      }
      lines.push_back(std::move(next));
      wordStart = 0;
      wordStartWidth = 0;
    }
    // Uses lines.back() because push_back above may have moved the vector's storage, leaving
    // `line` dangling.
    lines.back().codepoints.push_back(cp);
    lines.back().width += a;
  }
  for (Line& line : lines)  // trailing spaces do not count for alignment
    while (!line.codepoints.empty() && line.codepoints.back() == ' ') {
      line.width -= advance(' ');
      line.codepoints.pop_back();
    }
  return lines;
}

// The widest line unwrapped, measured as Layout measures it but without building
// the lines: a ContentSizeFitter asks for it every frame.
float Text::preferredWidth() const {
  const Font& f = FontUsed();
  const float scale = fontSize / f.bakeSize;
  auto advance = [&](uint32_t cp) {
    const Glyph* g = f.Find(cp);
    return g ? g->advance * scale : 0.0f;
  };
  float widest = 0, width = 0;
  int trailingSpaces = 0;
  auto endLine = [&] {
    // Counts down to zero, so the next line starts with no spaces pending.
    for (; trailingSpaces > 0; --trailingSpaces) width -= advance(' ');  // trailing spaces do not count
    widest = std::max(widest, width);
    width = 0;
  };
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = Font::NextCodepoint(text, i);
    if (cp == '\n') {
      endLine();
      continue;
    }
    width += advance(cp);
    // Any other character resets the count, so spaces inside a line keep their width.
    trailingSpaces = cp == ' ' ? trailingSpaces + 1 : 0;
  }
  endLine();
  return widest;
}

float Text::preferredHeight() const {
  const Font& f = FontUsed();
  // A maxWidth of 0 turns wrapping off, so only explicit line breaks add height.
  auto lines = Layout(fontSize, 0);
  // The last line adds only its ascent and descent, not a full line height: three lines take two
  // line heights plus one glyph height.
  return LineHeight(fontSize) * static_cast<float>(lines.size() - 1) + (f.ascent() - f.descent()) * fontSize / f.bakeSize;
}

float Text::FitSize(const Rect& rect) const {
  if (!bestFit) return fontSize;
  const Font& f = FontUsed();
  auto fits = [&](float size) {
    // Wrapping depends on the size, so each trial lays the text out again. The 0.01 slack below
    // absorbs rounding when the text fits exactly.
    auto lines = Layout(size, rect.width);
    float h = LineHeight(size) * static_cast<float>(lines.size() - 1) + (f.ascent() - f.descent()) * size / f.bakeSize;
    if (h > rect.height + 0.01f) return false;
    for (const Line& l : lines)
      if (l.width > rect.width + 0.01f) return false;
    return true;
  };
  if (fits(fontSize)) return fontSize;
  // `hi` is always a size that failed, while `lo` is one that fitted or the untested minimum. When
  // nothing fits the result is therefore the minimum, and the text overflows.
  float lo = std::min(minSize, fontSize), hi = fontSize;
  for (int i = 0; i < 12; ++i) {  // to within fontSize / 4096
    float mid = (lo + hi) * 0.5f;
    if (fits(mid)) lo = mid;
    else hi = mid;
  }
  return lo;
}

void Text::Emit(UiMesh& mesh, const Rect& rect, float size, Vector2 offset, Color c) const {
  const Font& f = FontUsed();
  float scale = size / f.bakeSize;
  auto lines = Layout(size, rect.width);
  float lineHeight = LineHeight(size);
  float block = lineHeight * static_cast<float>(lines.size() - 1) + (f.ascent() - f.descent()) * scale;
  // The alignment value counts row by row through a 3 x 3 grid from the top left: 5 gives column 2
  // and row 1, right and middle.
  int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + block * 0.5f : rect.y + block;
  // Glyph boxes are measured from the baseline, which lies one ascent below the top of the block.
  float baseline = top - f.ascent() * scale;
  for (const Line& line : lines) {
    float x = column == 0 ? rect.x : column == 1 ? rect.center().x - line.width * 0.5f : rect.xMax() - line.width;
    for (uint32_t cp : line.codepoints) {
      const Glyph* g = f.Find(cp);
      if (!g) continue;
      // A glyph with an empty box emits no quad, but the pen still advances past it.
      if (g->x1 > g->x0 && g->y1 > g->y0)
        mesh.Quad(f.texture(),
                  {x + g->x0 * scale + offset.x, baseline + g->y0 * scale + offset.y, (g->x1 - g->x0) * scale,
                   (g->y1 - g->y0) * scale},
                  {g->u0, g->v0, g->u1, g->v1}, c);
      x += g->advance * scale;
    }
    baseline -= lineHeight;
  }
}

void Text::Populate(UiMesh& mesh, const Rect& rect) {
  // Set before the early return, so sizeUsed_ follows the rect even when nothing is drawn.
  sizeUsed_ = FitSize(rect);
  if (text.empty() || !FontUsed().loaded()) return;
  Color c = drawColor();
  Color e = effectColor;
  // The effect takes on the face's alpha, so both fade together.
  e.a *= c.a;
  if (effect == TextEffect::Shadow) {
    Emit(mesh, rect, sizeUsed_, effectDistance, e);
  } else if (effect == TextEffect::Outline) {
    // Eight offset copies beneath the face make an outline thick enough for bright skies.
    float dx = std::fabs(effectDistance.x), dy = std::fabs(effectDistance.y);
    const Vector2 around[8] = {{-dx, -dy}, {0, -dy}, {dx, -dy}, {-dx, 0}, {dx, 0}, {-dx, dy}, {0, dy}, {dx, dy}};
    for (Vector2 o : around) Emit(mesh, rect, sizeUsed_, o, e);
  }
  // The face goes in last so it covers the effect. Every Emit lays the text out anew, so outlined
  // text does it nine times here, besides the fitting.
  Emit(mesh, rect, sizeUsed_, {0, 0}, c);
}

}  // namespace fl
