// ContentSizeFitter: the rect's width follows its label (see ContentSizeFitter.h).
#include "platform/ui/ContentSizeFitter.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fl {

void ContentSizeFitter::LateUpdate() { Fit(); }

void ContentSizeFitter::Fit() {
  auto* rect = GetComponent<RectTransform>();
  if (!rect || !text) return;
  float width = std::max(minWidth, text->preferredWidth() + padding);
  if (maxWidth > 0) width = std::min(width, maxWidth);
  rect->sizeDelta.x = width;
}

}  // namespace fl
