// Fits an overlay screen's body between the banner's strip and the play HUD's
// band at the top (the level bar, the balance and its change): what its children
// span is centred in that room, and shrunk to fit when the window is too short
// for it (a 3:4 window has a sixth less height in canvas units than 9:16).
#pragma once

#include <algorithm>
#include <cmath>

#include "content/screens/ScaleIn.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace fl {

class FitBody : public Behaviour {
 public:
  static constexpr float hudBand = 170;  // canvas units from the top kept for the HUD: the bar ends 145 down
  static constexpr float padding = 12;   // canvas units kept above and below the children

  // After the banner inset (added before it): the room it leaves is known.
  void LateUpdate() override { Fit(); }
  void OnEnable() override { Fit(); }

  float scale() const { return scale_; }

 private:
  void Fit() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const Rect own = rect->rect();
    const float centre = own.y + own.height * 0.5f;
    float top = -1e9f, bottom = 1e9f;
    for (int i = 0; i < transform->childCount(); ++i) {
      const auto* child = transform->GetChild(i)->GetComponent<RectTransform>();
      if (!child) continue;
      const Rect r = child->RectIn(own);
      // A tilted title reaches higher and lower than its box: by half its width
      // times the sine of the tilt, less what the cosine takes off its height.
      const Quaternion q = child->transform->localRotation;
      const float tilt = 2 * std::atan2(q.z, q.w);
      const float reach = 0.5f * (r.width * std::fabs(std::sin(tilt)) + r.height * std::fabs(std::cos(tilt)));
      const float middle = r.y + r.height * 0.5f - centre;
      top = std::max(top, middle + reach);
      bottom = std::min(bottom, middle - reach);
    }
    if (top < bottom) return;
    top += padding;
    bottom -= padding;
    const float s = std::min(1.0f, own.height / (top - bottom));
    scale_ = s;
    // Scaled about the room's centre, then moved so the children's middle is there.
    transform->localPosition = {0, -s * (top + bottom) * 0.5f, 0};
    if (auto* in = GetComponent<ScaleIn>()) in->Resize(s);
    else transform->localScale = {s, s, 1};
  }
  float scale_ = 1;
};

}  // namespace fl
