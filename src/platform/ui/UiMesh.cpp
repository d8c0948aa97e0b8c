// UiMesh: layout-space shapes to window-pixel triangles, batched by texture and clip.
#include "platform/ui/UiMesh.h"

#include <algorithm>

namespace fl {

// Extends the last draw command when texture and clip state match, otherwise opens a new one
// starting at the current end of the index list. Returns the vertex count so far, which callers
// add to their local indices. It leaves indexCount alone, so Quad and Fan must add the indices
// they push to the last command.
uint32_t UiMesh::Begin(int texture, uint32_t vertexCount) {
  (void)vertexCount;
  bool extend = false;
  if (!list_.commands.empty()) {
    const UiDrawCommand& last = list_.commands.back();
    // The clip rectangle matters only while clipping is on; with both sides unclipped, leftover
    // clip values do not split a batch.
    extend = last.texture == texture && last.clipped == clipped &&
             (!clipped || (last.clip.x == clip.x && last.clip.y == clip.y && last.clip.width == clip.width &&
                           last.clip.height == clip.height));
  }
  if (!extend) {
    UiDrawCommand c;
    c.texture = texture;
    c.firstIndex = static_cast<uint32_t>(list_.indices.size());
    c.clipped = clipped;
    c.clip = clip;
    list_.commands.push_back(c);
  }
  return static_cast<uint32_t>(list_.vertices.size());
}

void UiMesh::Quad(int texture, const Rect& r, Vector4 uv, Color color) {
  if (r.width <= 0 || r.height <= 0) return;
  color.a *= alpha;
  uint32_t base = Begin(texture, 4);
  // Corners go counter-clockwise from the bottom left. Layout y points up while v points down the
  // image, so the bottom corners take uv.w and the top ones uv.y.
  list_.vertices.push_back({toScreen.Apply({r.x, r.y}), {uv.x, uv.w}, color});
  list_.vertices.push_back({toScreen.Apply({r.xMax(), r.y}), {uv.z, uv.w}, color});
  list_.vertices.push_back({toScreen.Apply({r.xMax(), r.yMax()}), {uv.z, uv.y}, color});
  list_.vertices.push_back({toScreen.Apply({r.x, r.yMax()}), {uv.x, uv.y}, color});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(base + i);
  list_.commands.back().indexCount += 6;
}

void UiMesh::QuadClipped(int texture, const Rect& r, Vector4 uv, Color color, const Rect& limit) {
  if (r.width <= 0 || r.height <= 0) return;
  // Overlap of the quad and the limit; when they miss or merely touch, nothing is emitted.
  Vector2 lo = glm::max(r.min(), limit.min()), hi = glm::min(r.max(), limit.max());
  if (hi.x <= lo.x || hi.y <= lo.y) return;
  // Linear map from a layout x to its u. With r.x = 0, width 10 and u from 0 to 1, a limit
  // starting at x = 4 gives u = 0.4.
  auto u = [&](float x) { return uv.x + (x - r.x) / r.width * (uv.z - uv.x); };
  auto v = [&](float y) { return uv.w + (y - r.y) / r.height * (uv.y - uv.w); };  // v grows downwards
  Quad(texture, Rect::MinMax(lo, hi), {u(lo.x), v(hi.y), u(hi.x), v(lo.y)}, color);
}

// Draws n points as n - 1 triangles, each joining the centre to two neighbouring points. Nothing
// links the last point to the first, so a closed shape needs its first point repeated at the end.
// Fewer than two points, or a uv count that differs, draws nothing.
void UiMesh::Fan(int texture, Vector2 center, Vector2 centerUv, const std::vector<Vector2>& points,
                 const std::vector<Vector2>& uvs, Color color) {
  if (points.size() < 2 || uvs.size() != points.size()) return;
  color.a *= alpha;
  uint32_t base = Begin(texture, static_cast<uint32_t>(points.size() + 1));
  list_.vertices.push_back({toScreen.Apply(center), centerUv, color});
  for (size_t i = 0; i < points.size(); ++i) list_.vertices.push_back({toScreen.Apply(points[i]), uvs[i], color});
  // Index base is the centre, so point k sits at base + 1 + k.
  for (uint32_t i = 1; i < points.size(); ++i) {
    list_.indices.push_back(base);
    list_.indices.push_back(base + i);
    list_.indices.push_back(base + i + 1);
  }
  list_.commands.back().indexCount += static_cast<uint32_t>(3 * (points.size() - 1));
}

}  // namespace fl
