// Fits the canvas to the screen's shape: screens as wide as the reference (720 x
// 1280) or wider fit the canvas to their height, narrower (taller) ones to their
// width, so the layout always fits across.
#pragma once

#include "platform/scene/Component.h"

namespace fl {

class CanvasScaler;

class ScalerUI : public Behaviour {
 public:
  float baseWidth = 720;             // reference width, pixels
  float baseHeight = 1280;           // reference height, pixels
  CanvasScaler* scaler = nullptr;    // the canvas scaler on the same object
  float ratio = 0;                   // the match chosen: 1 fits the height, 0 the width

  void Awake() override;
  // A desktop window can change shape while the game runs: the match follows it.
  void Update() override;

  // (baseHeight / screen height) / (baseWidth / screen width): above 1 on screens
  // wider than the reference, below 1 on narrower ones.
  static float AspectRatio(float baseWidth, float baseHeight, int screenWidth, int screenHeight);

 private:
  void Apply();
  int width_ = 0, height_ = 0;  // the screen size the match was chosen for
};

}  // namespace fl
