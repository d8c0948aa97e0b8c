// A scroll view: a viewport (clipped by a scissor rect) over a larger content that
// the pointer drags vertically and/or horizontally, clamped so the content never
// leaves the viewport, gliding on after a flick when inertia is on.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace fl {

class ScrollRect : public Behaviour {
 public:
  RectTransform* content = nullptr;   // moved by its anchoredPosition
  RectTransform* viewport = nullptr;  // null: this object's rect
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;    // share of the glide speed kept after one second
  float scrollSensitivity = 1;
  Vector2 velocity{0, 0};             // canvas units per second, while gliding

  bool dragging() const { return dragging_; }
  RectTransform* viewRect() const;
  // 0 = bottom/left end of the content in view, 1 = top/right.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);

  // The EventSystem's calls: `delta` is the pointer's move in canvas units.
  void BeginDrag();
  void Drag(Vector2 delta);
  void EndDrag();
  // Glide and clamp (the UI system, every frame; `dt` unscaled seconds).
  void Step(float dt);
  // The offset that brings the content back inside the clamp (canvas units).
  Vector2 ClampOffset() const;

 private:
  bool dragging_ = false;
  Vector2 frameDelta_{0, 0};  // dragged since the last Step, canvas units
};

}  // namespace fl
