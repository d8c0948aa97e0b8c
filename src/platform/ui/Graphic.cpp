// Graphic: the colour a drawn element shows.
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"

namespace fl {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

RectTransform* Graphic::rectTransform() const { return gameObject->GetComponent<RectTransform>(); }

Color Graphic::drawColor() const { return Multiply(color, tint); }

}  // namespace fl
