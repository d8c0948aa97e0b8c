// Appends a graphic's triangles to the frame's UiDrawList: vertices are given in the
// graphic's layout space (canvas units) and mapped to window pixels here; runs of
// the same texture and clip share one draw command.
#pragma once

#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

namespace fl {

class UiMesh {
 public:
  explicit UiMesh(UiDrawList& list) : list_(list) {}

  Affine2 toScreen;   // layout space -> window pixels
  float alpha = 1;    // canvas-group alpha multiplied into every colour
  bool clipped = false;
  UiRect clip;        // window pixels, when clipped

  // A quad: `r` in layout space, `uv` as (u0, v0) top-left .. (u1, v1) bottom-right
  // of the image region shown (uv origin top-left of the image).
  void Quad(int texture, const Rect& r, Vector4 uv, Color color);
  // A quad cut to `limit` (layout space), its uvs cut in proportion.
  void QuadClipped(int texture, const Rect& r, Vector4 uv, Color color, const Rect& limit);
  // A triangle fan: `points` around `center`, each with its uv; closed when asked.
  void Fan(int texture, Vector2 center, Vector2 centerUv, const std::vector<Vector2>& points,
           const std::vector<Vector2>& uvs, Color color);

  UiDrawList& list() { return list_; }

 private:
  uint32_t Begin(int texture, uint32_t vertexCount);  // returns the first vertex index
  UiDrawList& list_;
};

}  // namespace fl
