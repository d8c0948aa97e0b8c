// UI tweens on DOTo: anchored positions, sizes, colours, fades and fills.
#include "platform/ui/UiTween.h"

#include <memory>

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace fl {

// Each function hands DOTo an owner, a getter, a setter, an end value and a duration, and returns
// its handle. The callbacks hold the raw component pointer, so the component must be alive
// whenever they run. DOColor alone tweens a progress instead of the value itself.
TweenHandle DOAnchorPos(RectTransform* t, Vector2 to, float duration) {
  return DOTo(
      t, std::function<Vector2()>([t] { return t->anchoredPosition; }),
      std::function<void(Vector2)>([t](Vector2 v) { t->anchoredPosition = v; }), to, duration);
}

// Writes x alone, so it can run beside DOAnchorPosY; DOAnchorPos sets both axes and would
// overwrite either.
TweenHandle DOAnchorPosX(RectTransform* t, float to, float duration) {
  return DOTo(
      t, std::function<float()>([t] { return t->anchoredPosition.x; }),
      std::function<void(float)>([t](float v) { t->anchoredPosition.x = v; }), to, duration);
}

TweenHandle DOAnchorPosY(RectTransform* t, float to, float duration) {
  return DOTo(
      t, std::function<float()>([t] { return t->anchoredPosition.y; }),
      std::function<void(float)>([t](float v) { t->anchoredPosition.y = v; }), to, duration);
}

TweenHandle DOSizeDelta(RectTransform* t, Vector2 to, float duration) {
  return DOTo(
      t, std::function<Vector2()>([t] { return t->sizeDelta; }),
      std::function<void(Vector2)>([t](Vector2 v) { t->sizeDelta = v; }), to, duration);
}

// Red, green and blue stay as they are, but DOColor on the same graphic writes alpha too, and the
// later write wins.
TweenHandle DOFade(Graphic* g, float toAlpha, float duration) {
  return DOTo(
      g, std::function<float()>([g] { return g->color.a; }),
      std::function<void(float)>([g](float v) { g->color.a = v; }), toAlpha, duration);
}

TweenHandle DOColor(Graphic* g, Color to, float duration) {
  // Colours blend as rgba 4-vectors through a 0..1 progress.
  auto from = std::make_shared<Color>();
  return DOTo(
      g, std::function<float()>([g, from] {
        *from = g->color;
        // Reading the start progress also stores the start colour, so this getter must run before
        // the setter; another call midway would blend from the colour reached by then.
        return 0.0f;
      }),
      std::function<void(float)>([g, from, to](float t) {
        // Unclamped, a progress past 1 overshoots: red from 0.2 to 0.6 at t = 1.1 gives 0.64.
        g->color = {Mathf::LerpUnclamped(from->r, to.r, t), Mathf::LerpUnclamped(from->g, to.g, t),
                    Mathf::LerpUnclamped(from->b, to.b, t), Mathf::LerpUnclamped(from->a, to.a, t)};
      }),
      1.0f, duration);
}

TweenHandle DOFade(CanvasGroup* g, float toAlpha, float duration) {
  return DOTo(
      g, std::function<float()>([g] { return g->alpha; }),
      std::function<void(float)>([g](float v) { g->alpha = v; }), toAlpha, duration);
}

// The setter stores fillAmount as it comes, with no clamp to 0..1 here.
TweenHandle DOFillAmount(Image* image, float to, float duration) {
  return DOTo(
      image, std::function<float()>([image] { return image->fillAmount; }),
      std::function<void(float)>([image](float v) { image->fillAmount = v; }), to, duration);
}

}  // namespace fl
