// The placement of a UI element inside its parent's rectangle, living beside the
// object's Transform: anchors (fractions of the parent's rect), a pivot, a position
// from the anchors and a size delta, as engines lay out screens. The Transform's
// localScale (x, y) and z rotation act about the pivot, so DOScale scale-ins work;
// localPosition (x, y) is an extra offset in canvas units. Canvas units are the
// canvas scaler's reference units (720 x 1280 reference, origin bottom-left, y up).
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace fl {

// A rectangle, origin bottom-left, y up.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  static Rect MinMax(Vector2 lo, Vector2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
  bool operator==(const Rect&) const = default;
};

// A 2D affine map: p' = (a x + c y + tx, b x + d y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const;  // this after o
  Affine2 Inverse() const;                     // identity when singular
  static Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2 Rotate(float degrees);        // counter-clockwise on screen
};

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};        // fraction of the parent's rect
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};            // fraction of this rect
  Vector2 anchoredPosition{0, 0};       // canvas units: pivot from its anchor point
  Vector2 sizeDelta{100, 100};          // canvas units: size minus the anchors' span
  bool clipChildren = false;            // children are drawn and hit only inside this rect (scroll viewports)
  float sink = 0;                       // canvas units this element and its children are drawn lowered (pressed buttons)
  bool fullScreen = false;              // anchored to and drawn over the canvas's whole window, not its parent's rect or the safe area (a backdrop under a notch)

  // Edges from the anchors (canvas units), as engines expose them; setting one
  // keeps the other edge in place.
  Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2{1, 1} - pivot); }
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);
  // Anchors at both corners of the parent with zero offsets: fills the parent.
  void Stretch();
  // Anchors and pivot at one point of the parent (fractions), with a size.
  void Place(Vector2 anchor, Vector2 position, Vector2 size);

  // The laid-out rect in the parent's layout space (canvas units, before the
  // scale/rotation of any transform). Computed now from the parents up.
  Rect rect() const;
  // Maps this element's layout space to window pixels (origin bottom-left).
  Affine2 localToScreen() const;
  // The axis-aligned bounds of this rect in window pixels.
  Rect screenRect() const;
  // True when the window position falls inside this rect (transforms included).
  bool ContainsScreenPoint(Vector2 screen) const;
  RectTransform* parentRect() const;    // the parent's RectTransform, if any

  // Layout helpers shared with the UI system: `parent` is the parent's rect
  // (layout space), `parentToScreen` its map to window pixels.
  Rect RectIn(const Rect& parent) const;
  Affine2 LocalMap(const Rect& own) const;  // this element's own scale/rotation/offset about its pivot
};

}  // namespace fl
