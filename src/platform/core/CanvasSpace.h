// The canvas every screen is laid out in, 720 x 1280 units (portrait, origin
// bottom-left, y up), and how it fits a window. The canvas scaler, the pointer's
// way between window pixels and canvas units, and the headless screen all use these.
#pragma once

#include "platform/core/Math.h"

namespace fl::CanvasSpace {

inline constexpr float referenceWidth = 720;    // canvas units
inline constexpr float referenceHeight = 1280;  // canvas units
inline constexpr float referenceAspect = referenceWidth / referenceHeight;

// Window pixels per canvas unit when `reference` is fitted to a window of
// `screenWidth` x `screenHeight` pixels: a blend in log space between the width
// ratio and the height ratio, by `match` (0 fits by width, 1 by height). 1 when
// either size is not positive.
float ScaleFor(int screenWidth, int screenHeight, Vector2 reference = {referenceWidth, referenceHeight},
               float match = 0);

}  // namespace fl::CanvasSpace
