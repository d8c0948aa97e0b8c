// A label drawn from the font atlas: aligned in its rect, wrapped or shrunk to fit
// when asked, with a dark outline or shadow drawn beneath for readability.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace fl {

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };
enum class TextEffect { None, Outline, Shadow };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }  // labels do not block presses unless asked

  std::string text;                            // UTF-8; '\n' breaks lines
  float fontSize = 40;                         // canvas units, ascent to descent
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = false;                           // breaks lines at the rect's width
  bool bestFit = false;                        // shrinks (down to minSize) until the text fits its rect
  float minSize = 10;                          // canvas units, the smallest best fit goes
  float lineSpacing = 1;                       // times the font's line height
  TextEffect effect = TextEffect::Outline;
  Color effectColor{0.08f, 0.06f, 0.12f, 0.9f};  // dark outline, as the art asks
  Vector2 effectDistance{3, -3};               // canvas units: outline thickness or shadow offset
  Font* font = nullptr;                        // null: Font::Default()

  // Unwrapped size of the text at fontSize (canvas units).
  float preferredWidth() const;
  float preferredHeight() const;
  // The size drawn last (best fit may shrink it).
  float fontSizeUsed() const { return sizeUsed_; }

  struct Line {
    std::vector<uint32_t> codepoints;
    float width = 0;
  };
  // The lines laid out at `size`, wrapped at `maxWidth` when wrap is on.
  std::vector<Line> Layout(float size, float maxWidth) const;
  float LineHeight(float size) const;

  void Populate(UiMesh& mesh, const Rect& rect) override;

 private:
  Font& FontUsed() const;
  float FitSize(const Rect& rect) const;
  void Emit(UiMesh& mesh, const Rect& rect, float size, Vector2 offset, Color c) const;
  float sizeUsed_ = 0;
};

}  // namespace fl
