// A canvas: the root of a screen's UI tree, on a root object beside its
// RectTransform. Its rect is the window's safe area in canvas units (the whole
// window but for a phone's notch, rounded corners and system bars, Input's safe-area
// insets), so what is anchored to its edges stays in sight and reach, and nothing
// past them is drawn or hit; an element marked `fullScreen` (a backdrop) is laid
// out and drawn over the whole window instead. A
// CanvasScaler beside it picks the canvas units (720 x 1280 reference, fitted by
// width or height, to the whole window).
// A CanvasGroup fades and blocks a subtree.
#pragma once

#include <string>

#include "platform/core/CanvasSpace.h"
#include "platform/core/Math.h"

#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace fl {

class Canvas : public Component {
 public:
  int sortingOrder = 0;  // canvases with a higher order draw later and are hit first

  // Window pixels per canvas unit: the scaler's factor, or 1 without a scaler.
  float scaleFactor() const;
  // The canvas size in canvas units (window size / scaleFactor).
  Vector2 size() const;
  // The whole window, (0, 0) to size(), and its safe area, in canvas units.
  Rect screenRect() const { return {0, 0, size().x, size().y}; }
  Rect safeRect() const;
  uint64_t order() const { return order_; }  // made-order, ties of sortingOrder

 protected:
  void OnAttached() override;
  void OnBeforeDestroy() override;

 private:
  uint64_t order_ = 0;
};

// Fits the reference resolution to the window (CanvasSpace::ScaleFor): the factor
// is a blend in log space between the width ratio and the height ratio, by
// matchWidthOrHeight (0 = width).
class CanvasScaler : public Component {
 public:
  Vector2 referenceResolution{CanvasSpace::referenceWidth, CanvasSpace::referenceHeight};  // canvas units
  float matchWidthOrHeight = 0;            // 0 fits by width, 1 by height, between blends

  float ScaleFor(int screenWidth, int screenHeight) const;
};

// Multiplies the alpha of every graphic below it; can switch off presses below it.
class CanvasGroup : public Component {
 public:
  float alpha = 1;             // 0..1
  bool interactable = true;    // buttons below take no clicks when false
  bool blocksRaycasts = true;  // graphics below are not hit when false
};

// Makes a root object with a Canvas, a CanvasScaler (the reference canvas, match 0) and a
// stretched RectTransform; and a child UI object with a RectTransform.
class Scene;
class GameObject;
class Transform;
GameObject* CreateCanvas(Scene& scene, const std::string& name, int sortingOrder = 0);
GameObject* CreateUiObject(const std::string& name, Transform* parent);

}  // namespace fl
