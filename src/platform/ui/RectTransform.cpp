// RectTransform: anchors, pivot and size to a rect, and the rect to window pixels.
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace fl {

// The right-hand map acts first, so its translation passes through this map's linear part:
// Scale({2, 2}) * Translate({3, 0}) sends x = 1 to 8, not 5.
Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
          a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  // A zero scale on either axis makes the determinant 0; returning identity avoids dividing by it.
  if (std::fabs(det) < 1e-12f) return {};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine2 Affine2::Rotate(float degrees) {
  float r = degrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

// The size shrinks by the edge's move and the pivot shifts by its share, so offsetMax() is
// unchanged. With pivot 0.5, size 100 and position 0, moving the edge from -50 to -30 gives size
// 80 and position 10; the other edge stays at 50.
void RectTransform::SetOffsetMin(Vector2 value) {
  Vector2 offset = value - offsetMin();
  sizeDelta -= offset;
  anchoredPosition += offset * (Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
  Vector2 offset = value - offsetMax();
  sizeDelta += offset;
  anchoredPosition += offset * pivot;
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform ? transform->parent() : nullptr;
  return p ? p->gameObject->GetComponent<RectTransform>() : nullptr;
}

// With equal anchors the span is zero and sizeDelta is the size itself. Stretched across a 720
// wide parent with sizeDelta -40, position 0 and pivot 0.5, the width is 680 and x starts 20 in
// from the parent's edge.
Rect RectTransform::RectIn(const Rect& parent) const {
  Vector2 lo = parent.min() + anchorMin * parent.size();
  Vector2 hi = parent.min() + anchorMax * parent.size();
  Vector2 size = (hi - lo) + sizeDelta;
  Vector2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
  Vector2 min = pivotAt - size * pivot;
  return {min.x, min.y, size.x, size.y};
}

Affine2 RectTransform::LocalMap(const Rect& own) const {
  Vector2 p = own.min() + own.size() * pivot;
  Vector3 s = transform ? transform->localScale : Vec3::one;
  Vector3 offset = transform ? transform->localPosition : Vec3::zero;
  float angle = 0;
  if (transform && (transform->localRotation.x != 0 || transform->localRotation.y != 0 || transform->localRotation.z != 0))
    angle = transform->localEulerAngles().z;
  Affine2 m = Affine2::Translate(p + Vector2{offset.x, offset.y - sink});
  if (angle != 0) m = m * Affine2::Rotate(angle);
  // Read right to left: the pivot goes to the origin, scale and then rotation act there, and m's
  // translation puts it back with the offset and sink added.
  return m * Affine2::Scale({s.x, s.y}) * Affine2::Translate(-p);
}

Rect RectTransform::rect() const {
  if (RectTransform* p = parentRect()) {
    if (fullScreen) {
      const RectTransform* top = p;
      while (RectTransform* up = top->parentRect()) top = up;
      if (Canvas* c = top->gameObject->GetComponent<Canvas>()) return RectIn(c->screenRect());
    }
    return RectIn(p->rect());
  }
  // A root canvas takes its rect from the safe area, so its own anchors and sizeDelta have no
  // effect.
  if (Canvas* c = gameObject->GetComponent<Canvas>()) return c->safeRect();
  return RectIn(Rect{});
}

Affine2 RectTransform::localToScreen() const {
  // The parent's map applies last, so children inherit its scale, rotation and sink.
  if (RectTransform* p = parentRect()) return p->localToScreen() * LocalMap(rect());
  if (Canvas* c = gameObject->GetComponent<Canvas>()) {
    float f = c->scaleFactor();
    return Affine2::Scale({f, f});
  }
  return LocalMap(rect());
}

Rect RectTransform::screenRect() const {
  Rect r = rect();
  Affine2 m = localToScreen();
  // Rotation can make any corner the extreme one, so all four are mapped.
  Vector2 corners[4] = {m.Apply(r.min()), m.Apply({r.xMax(), r.y}), m.Apply(r.max()), m.Apply({r.x, r.yMax()})};
  Vector2 lo = corners[0], hi = corners[0];
  for (const Vector2& p : corners) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect::MinMax(lo, hi);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  // Testing in layout space keeps the hit exact for a rotated rect, whose screenRect() is larger
  // than the element.
  return rect().Contains(localToScreen().Inverse().Apply(screen));
}

}  // namespace fl
