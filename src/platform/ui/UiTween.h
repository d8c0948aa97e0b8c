// Tweens of UI values, built on DOTo: each belongs to the component it moves, so
// DOKill(rectTransform) or DOKill(image) stops them.
#pragma once

#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace fl {

class Graphic;
class Image;
class CanvasGroup;

TweenHandle DOAnchorPos(RectTransform* t, Vector2 to, float duration);
TweenHandle DOAnchorPosX(RectTransform* t, float to, float duration);
TweenHandle DOAnchorPosY(RectTransform* t, float to, float duration);
TweenHandle DOSizeDelta(RectTransform* t, Vector2 to, float duration);
TweenHandle DOFade(Graphic* g, float toAlpha, float duration);
TweenHandle DOColor(Graphic* g, Color to, float duration);
TweenHandle DOFade(CanvasGroup* g, float toAlpha, float duration);
TweenHandle DOFillAmount(Image* image, float to, float duration);

}  // namespace fl
