// ScrollRect: dragging, gliding and clamping the content inside the viewport.
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/scene/GameObject.h"

namespace fl {

RectTransform* ScrollRect::viewRect() const { return viewport ? viewport : GetComponent<RectTransform>(); }

namespace {
// The content's bounds, grown to the view's size about the content's pivot when
// smaller, so a short list rests where its pivot puts it.
Rect Bounds(const RectTransform& content, const Rect& view) {
  Rect c = content.rect();
  for (int axis = 0; axis < 2; ++axis) {
    float& pos = axis == 0 ? c.x : c.y;
    float& size = axis == 0 ? c.width : c.height;
    float viewSize = axis == 0 ? view.width : view.height;
    if (size < viewSize) {
      float excess = viewSize - size;
      // For a 300 high content in a 500 high view with pivot y 1, the 200 excess goes below, so
      // the top edge is the one that gets aligned with the view.
      pos -= excess * content.pivot[axis];
      size = viewSize;
    }
  }
  return c;
}
}  // namespace

Vector2 ScrollRect::ClampOffset() const {
  RectTransform* view = viewRect();
  if (!content || !view) return {0, 0};
  Rect v = view->rect(), c = Bounds(*content, v);
  Vector2 offset{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal : !vertical) continue;
    // A negative minOffset means a gap before the content's low edge, a positive maxOffset a gap
    // after its high edge. Bounds is at least as large as the view, so the two do not occur
    // together. The 0.001 tolerance keeps rounding noise from counting as a hit on an end.
    float minOffset = v.min()[axis] - c.min()[axis];
    float maxOffset = v.max()[axis] - c.max()[axis];
    if (minOffset < -0.001f) offset[axis] = minOffset;
    else if (maxOffset > 0.001f) offset[axis] = maxOffset;
  }
  return offset;
}

float ScrollRect::verticalNormalizedPosition() const {
  RectTransform* view = viewRect();
  if (!content || !view) return 0;
  Rect v = view->rect(), c = content->rect();
  // Content that fits has no scroll range, and the division below would be by zero or a negative
  // number.
  if (c.height <= v.height) return v.y > c.y ? 1.0f : 0.0f;
  // For a 1000 high content in a 400 high view the range is 600: content starting 600 below the
  // view gives 1, level with it gives 0.
  return (v.y - c.y) / (c.height - v.height);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  RectTransform* view = viewRect();
  if (!content || !view) return;
  Rect v = view->rect(), c = content->rect();
  if (c.height <= v.height) return;
  // Inverts the getter: the content's low edge is placed that share of the range below the view's,
  // and the difference is added to anchoredPosition.
  float wanted = v.y - Mathf::Clamp01(value) * (c.height - v.height);
  content->anchoredPosition.y += wanted - c.y;
  // Ends the glide on this axis, or the next Step would carry the content away from the place just
  // set.
  velocity.y = 0;
}

float ScrollRect::horizontalNormalizedPosition() const {
  RectTransform* view = viewRect();
  if (!content || !view) return 0;
  Rect v = view->rect(), c = content->rect();
  if (c.width <= v.width) return v.x > c.x ? 1.0f : 0.0f;
  return (v.x - c.x) / (c.width - v.width);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  RectTransform* view = viewRect();
  if (!content || !view) return;
  Rect v = view->rect(), c = content->rect();
  if (c.width <= v.width) return;
  float wanted = v.x - Mathf::Clamp01(value) * (c.width - v.width);
  content->anchoredPosition.x += wanted - c.x;
  velocity.x = 0;
}

void ScrollRect::BeginDrag() {
  dragging_ = true;
  velocity = {0, 0};
  frameDelta_ = {0, 0};
}

void ScrollRect::Drag(Vector2 delta) {
  if (!content) return;
  Vector2 move{horizontal ? delta.x * scrollSensitivity : 0, vertical ? delta.y * scrollSensitivity : 0};
  content->anchoredPosition += move;
  Vector2 back = ClampOffset();  // the content never leaves the view, even while held
  content->anchoredPosition += back;
  // The correction is counted too, so pushing against an end builds no speed: a move of 30 pushed
  // back by 30 adds 0.
  frameDelta_ += move + back;
}

void ScrollRect::EndDrag() {
  dragging_ = false;
  if (!inertia) velocity = {0, 0};
}

void ScrollRect::Step(float dt) {
  // Drag distance is divided by `dt` below, so a frame without time is skipped and frameDelta_
  // waits for the next Step.
  if (!content || dt <= 0) return;
  if (dragging_) {
    // The glide speed follows the drag, smoothed over a few frames.
    Vector2 now = frameDelta_ / dt;
    // At 60 frames a second each frame closes about a sixth of the gap, and the clamp stops a long
    // frame from overshooting. Holding still feeds in zeros, so a release after a pause hardly
    // glides.
    velocity = velocity + (now - velocity) * Mathf::Clamp01(dt * 10);
    frameDelta_ = {0, 0};
  } else if (inertia && (velocity.x != 0 || velocity.y != 0)) {
    content->anchoredPosition += Vector2{horizontal ? velocity.x : 0, vertical ? velocity.y : 0} * dt;
    // Raising the rate to `dt` makes the slowdown independent of frame rate: two half-second steps
    // multiply to the same 0.135 as one full second.
    velocity *= std::pow(decelerationRate, dt);
    // The decay alone never reaches zero, so slow glides are cut off here.
    if (glm::length(velocity) < 1) velocity = {0, 0};
  }
  // Runs without a drag or glide as well, so content or a viewport that changed size is brought
  // back into range.
  Vector2 back = ClampOffset();
  content->anchoredPosition += back;
  for (int axis = 0; axis < 2; ++axis)
    if (back[axis] != 0 && !dragging_) velocity[axis] = 0;  // hit an end
}

}  // namespace fl
