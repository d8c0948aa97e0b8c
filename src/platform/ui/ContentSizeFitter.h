// Sizes its rect's width to a label's unwrapped text, within limits, in the late
// step before the UI is laid out: a badge grows with a long number instead of its
// text shrinking out of sight. Past maxWidth the label's own best fit takes over.
#pragma once

#include "platform/scene/Component.h"

namespace fl {

class Text;

class ContentSizeFitter : public Behaviour {
 public:
  Text* text = nullptr;  // the label whose width is fitted (it may be a child)
  float padding = 24;    // canvas units added to the text's width
  float minWidth = 0;    // canvas units: never narrower
  float maxWidth = 0;    // canvas units: never wider; 0 = no limit

  void LateUpdate() override;
  void Fit();  // now, outside the frame (tests, a layout built mid-frame)
};

}  // namespace fl
