// The canvas fit.
#include "platform/core/CanvasSpace.h"

#include <cmath>

namespace fl::CanvasSpace {

float ScaleFor(int screenWidth, int screenHeight, Vector2 reference, float match) {
  if (screenWidth <= 0 || screenHeight <= 0 || !(reference.x > 0) || !(reference.y > 0)) return 1;
  // Blending the logarithms keeps a half-way match fair: a window twice as wide
  // and half as tall as the reference keeps a factor of 1.
  const float w = std::log2(screenWidth / reference.x);
  const float h = std::log2(screenHeight / reference.y);
  return std::exp2(Mathf::Lerp(w, h, match));
}

}  // namespace fl::CanvasSpace
