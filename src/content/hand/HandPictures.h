// The hands' pictures for the shop's cells and panels, drawn at start-up from each
// hand's look: a fist seen from the back, in its colours, with its trim.
#pragma once

#include "content/hand/HandLooks.h"

namespace fl {

inline constexpr int handPictureSize = 224;  // pixels: sharp in a 200-unit panel, cheap to draw

// The picture of hand `id` (a UI texture id), drawn on first use.
int HandPicture(int id, const HandLook& look);

}  // namespace fl
