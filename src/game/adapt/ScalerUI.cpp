// The canvas fit (see ScalerUI.h).
#include "game/adapt/ScalerUI.h"

#include "game/adapt/Helper.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace fl {

float ScalerUI::AspectRatio(float baseWidth, float baseHeight, int screenWidth, int screenHeight) {
  const float b = baseHeight / static_cast<float>(screenHeight);
  const float a = baseWidth / static_cast<float>(screenWidth);
  // A 1080 x 2400 screen against 720 x 1280 gives about 0.533 / 0.667 = 0.8, which Apply turns
  // into match 0.
  return b / a;
}

void ScalerUI::Awake() {
  scaler = Helper::Cast<CanvasScaler>(gameObject);
  Apply();
}

void ScalerUI::Update() {
  if (Input::screenWidth() != width_ || Input::screenHeight() != height_) Apply();
}

void ScalerUI::Apply() {
  // Without a scaler the size is not recorded either, so Update keeps calling Apply and it keeps
  // returning here.
  if (!scaler) return;
  width_ = Input::screenWidth();
  height_ = Input::screenHeight();
  // A screen of exactly the reference shape counts as wide and fits the height.
  ratio = AspectRatio(baseWidth, baseHeight, width_, height_) >= 1 ? 1.0f : 0.0f;
  scaler->matchWidthOrHeight = ratio;
}

}  // namespace fl
