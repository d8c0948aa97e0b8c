// Image: plain, rounded or sprite rectangles, chunky edges and fills.
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/UiMesh.h"
#include "platform/ui/UiSprites.h"

namespace fl {

namespace {

// A rounded rect in nine pieces around the quarter circles of the "rounded" image,
// each cut to `limit` so bars fill with round ends.
void RoundedRect(UiMesh& mesh, const Rect& r, float radius, Color color, const Rect& limit) {
  int tex = UiSprites::Get("rounded");
  // The radius is capped at half the shorter side so the cuts below never cross: a 100 x 20 bar
  // asking for 16 gets 10, and its middle row has no height.
  float rr = std::min({radius, r.width * 0.5f, r.height * 0.5f});
  float xs[4] = {r.x, r.x + rr, r.xMax() - rr, r.xMax()};
  float ys[4] = {r.y, r.y + rr, r.yMax() - rr, r.yMax()};
  // Both inner cuts sit at uv 0.5, so the corner pieces each carry a quarter circle while the
  // middle row and column stretch the centre of the image.
  float us[4] = {0, 0.5f, 0.5f, 1};
  float vs[4] = {1, 0.5f, 0.5f, 0};  // image rows run top to bottom
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      mesh.QuadClipped(tex, Rect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}), {us[i], vs[j + 1], us[i + 1], vs[j]},
                       color, limit);
}

// Where the ray from the rect's centre at `degrees` leaves the rect.
Vector2 Boundary(const Rect& r, float degrees) {
  float a = degrees * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // The ray meets a vertical side after hw / |cs| and a horizontal one after hh / |sn|, and the
  // nearer is where it leaves. A ray parallel to a side gets 1e30 instead of a division by zero.
  // For 200 x 100 at 45 degrees that is min(141.4, 70.7), so the point is (50, 50) from the
  // centre.
  float t = std::min(std::fabs(cs) > 1e-6f ? hw / std::fabs(cs) : 1e30f, std::fabs(sn) > 1e-6f ? hh / std::fabs(sn) : 1e30f);
  return r.center() + Vector2{cs, sn} * t;
}

}  // namespace

Rect Image::DrawRect(const Rect& rect) const {
  if (!preserveAspect || sprite == 0) return rect;
  const UiImage* img = UiTextures::Instance().Peek(sprite);
  // A missing image or an empty rect keeps the full rect, which also protects the divisions below.
  if (!img || img->width <= 0 || img->height <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  float aspect = static_cast<float>(img->width) / img->height;
  Rect r = rect;
  // A rect wider than the image loses width, otherwise height: a square image in 200 x 100 becomes
  // 100 x 100, moved 50 to the right.
  if (rect.width / rect.height > aspect) {
    r.width = rect.height * aspect;
    r.x = rect.x + (rect.width - r.width) * 0.5f;
  } else {
    r.height = rect.width / aspect;
    r.y = rect.y + (rect.height - r.height) * 0.5f;
  }
  return r;
}

void Image::Populate(UiMesh& mesh, const Rect& rect) {
  Color c = drawColor();
  Rect r = DrawRect(rect);
  bool rounded = sprite == 0 && cornerRadius > 0;
  // An id without an image falls back to texture 0. Rounding was decided from `sprite` itself, so
  // such an id still draws square corners.
  int tex = UiTextures::Instance().Peek(sprite) ? sprite : 0;
  const Vector4 fullUv{0, 0, 1, 1};
  // A limit far larger than the layout, so the unfilled cases can share RoundedRect without being
  // cut.
  const Rect everywhere{-1e9f, -1e9f, 2e9f, 2e9f};

  // The darker bottom edge stays put while the face sinks onto it.
  float sink = rectTransform() ? rectTransform()->sink : 0;
  // LocalMap already lowers the whole element by `sink`, so the edge shrinks by the same amount:
  // with height 8 and sink 3 it is drawn 5 below the face, still 8 below the resting rect. It is
  // emitted before the face, which covers its upper part.
  float drop = std::max(0.0f, edgeHeight - sink);
  if (edgeHeight > 0 && drop > 0) {
    Color e = edgeColor.a > 0 ? edgeColor : Color{c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a};
    e.a *= tint.a;
    Rect er{r.x, r.y - drop, r.width, r.height};
    if (rounded) RoundedRect(mesh, er, cornerRadius, e, everywhere);
    else mesh.Quad(tex, er, fullUv, e);
  }

  float amount = Mathf::Clamp01(fillAmount);
  switch (fillMethod) {
    case FillMethod::None:
      if (rounded) RoundedRect(mesh, r, cornerRadius, c, everywhere);
      else mesh.Quad(tex, r, fullUv, c);
      break;
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
      if (amount <= 0) break;
      // Only the limit shrinks and `r` stays whole, so corners and uvs are not squeezed. At 0.25
      // of a 200 wide bar the limit is 50 wide, starting at r.x, or at r.x + 150 for origin 1.
      Rect limit = r;
      if (fillMethod == FillMethod::Horizontal) {
        limit.width = r.width * amount;
        if (fillOrigin == 1) limit.x = r.xMax() - limit.width;
      } else {
        limit.height = r.height * amount;
        if (fillOrigin == 1) limit.y = r.yMax() - limit.height;
      }
      if (rounded) RoundedRect(mesh, r, cornerRadius, c, limit);
      else mesh.QuadClipped(tex, r, fullUv, c, limit);
      break;
    }
    case FillMethod::Radial360: {
      if (amount <= 0 || r.width <= 0 || r.height <= 0) break;
      static const float origins[4] = {-90, 0, 90, 180};  // bottom, right, top, left
      float start = origins[std::clamp(fillOrigin, 0, 3)];
      // Angles grow counter-clockwise with y up, so a clockwise fill steps through negative ones.
      float dir = fillClockwise ? -1.0f : 1.0f;
      float sweep = amount * 360;
      // Steps of the fan plus the rect's corners, so the fan's edge follows the rect exactly.
      std::vector<float> steps;
      // A step is 360 / 64 = 5.625 degrees. The end of the sweep is added separately because it
      // rarely falls on a step.
      for (int i = 0; i * 360.0f / radialSegments < sweep; ++i) steps.push_back(i * 360.0f / radialSegments);
      steps.push_back(sweep);
      float cornerAngle = std::atan2(r.height, r.width) * Mathf::Rad2Deg;
      for (float corner : {cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle}) {
        // Turns a corner's angle into the distance the fan travels to reach it. Starting at -90
        // clockwise, the 45 degree corner gives -135, which wraps to 225. Corners beyond the sweep
        // are left out.
        float s = Mathf::Repeat((corner - start) * dir, 360);
        if (s > 0 && s < sweep) steps.push_back(s);
      }
      std::sort(steps.begin(), steps.end());
      // std::unique drops only neighbours, so the sort must come first. On a square the corners
      // fall on regular steps and would otherwise add empty triangles.
      steps.erase(std::unique(steps.begin(), steps.end(), [](float a, float b) { return std::fabs(a - b) < 1e-4f; }),
                  steps.end());
      std::vector<Vector2> points, uvs;
      for (float s : steps) {
        Vector2 p = Boundary(r, start + dir * s);
        points.push_back(p);
        // The uv follows the point's place in the rect, so the fan uncovers the sprite without
        // distorting it; v is flipped because image rows run downwards.
        uvs.push_back({(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height});
      }
      mesh.Fan(tex, r.center(), {0.5f, 0.5f}, points, uvs, c);
      break;
    }
  }
}

}  // namespace fl
