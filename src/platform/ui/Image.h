// A coloured rectangle or sprite: rounded corners, a darker bottom edge for chunky
// buttons, and fills (horizontal, vertical or a radial fan) for bars and timers.
#pragma once

#include "platform/ui/Graphic.h"

namespace fl {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Where a fill starts: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
// Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

class Image : public Graphic {
 public:
  int sprite = 0;                 // UiTextures id; 0 is plain white (see UiSprites for icons)
  float cornerRadius = 0;         // canvas units; rounds a plain (sprite 0) rectangle
  float edgeHeight = 0;           // canvas units of a darker edge drawn below the rect
  Color edgeColor{0, 0, 0, 0};    // alpha 0: the colour darkened to 60 %
  bool preserveAspect = false;    // keeps the sprite's aspect, centred in the rect
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;           // 0..1 of the fill shown
  int fillOrigin = 0;             // see FillOrigin
  bool fillClockwise = true;      // radial fills turn clockwise on screen
  static constexpr int radialSegments = 64;  // fan triangles of a full turn

  void Populate(UiMesh& mesh, const Rect& rect) override;
  // The rect the sprite is drawn in (aspect kept when asked).
  Rect DrawRect(const Rect& rect) const;
};

}  // namespace fl
