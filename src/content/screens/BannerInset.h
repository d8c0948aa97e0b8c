// Keeps a screen's body clear of the advertisement banner's strip along the
// bottom, at every window shape: the strip's height in window pixels (the ad
// canvas is fitted by width) turned into this canvas's units (fitted by width or
// by height). On a 3:4 window the strip is a third more units than on a 9:16 one.
#pragma once

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace fl {

class BannerInset : public Behaviour {
 public:
  // The strip in the units of `canvas` (none: units are pixels).
  static float StripUnits(const Canvas* canvas) {
    const float scale = canvas ? canvas->scaleFactor() : 1;
    return AdOverlay::BannerStripPixels(Input::screenWidth(), Input::screenHeight()) / scale;
  }

  void OnEnable() override {
    canvas_ = GetComponentInParent<Canvas>();
    Apply();
  }
  // Before the frame's layout: a window that changed shape moves the body at once.
  void LateUpdate() override { Apply(); }

 private:
  void Apply() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const float units = StripUnits(canvas_);
    if (units == applied_) return;
    applied_ = units;
    rect->SetOffsetMin({rect->offsetMin().x, units});
  }
  float applied_ = -1;       // the inset set last, in canvas units
  const Canvas* canvas_ = nullptr;  // the canvas it lies on
};

}  // namespace fl
