// Icons drawn into UiTextures at start-up (there are no image files): white shapes
// with soft grey shading, tinted by an Image's colour. Looked up by name and drawn
// on first use; game code may add its own drawn by a shape function.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiDrawList.h"

namespace fl {

class UiSprites {
 public:
  // The built-in names: "circle", "ring", "rounded" (a circle kept for rounded
  // corners), "star", "heart", "coin", "key", "lock", "play", "pause", "check",
  // "cross", "arrow", "gear", "video", "hand", "skull", "gem", "chest", "shield".
  static const std::vector<std::string>& Names();
  // The texture id of a sprite, drawn on first use; 0 (white) with a log line
  // when the name is unknown.
  static int Get(const std::string& name);
  static bool Known(const std::string& name);
  // Registers a sprite drawn by `shade` over `size` x `size` pixels: it gets a
  // point in [-1, 1]^2 (y up) and returns the RGBA there (straight alpha).
  static int Draw(const std::string& name, int size, const std::function<Color(Vector2)>& shade);
  // Coverage of a signed distance (negative inside) `d` in pixels: anti-aliased edge.
  static float Coverage(float d, float pixel);
};

}  // namespace fl
