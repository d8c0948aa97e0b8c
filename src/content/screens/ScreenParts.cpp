// The screens' building blocks (see ScreenParts.h).
#include "content/screens/ScreenParts.h"

#include "content/screens/BannerInset.h"
#include "content/screens/FitBody.h"
#include "content/screens/ScaleIn.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSprites.h"

namespace fl {

// Relies on CreateUiObject giving the new object a RectTransform, which is used unchecked here;
// Icon, ChunkyButton and Panel all get their placement through this call.
GameObject* UiChild(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* o = CreateUiObject(name, parent);
  o->GetComponent<RectTransform>()->Place(anchor, position, size);
  return o;
}

Text* Label(Transform* parent, const std::string& text, float size, Vector2 anchor, Vector2 position, Vector2 box) {
  GameObject* o = CreateUiObject("label", parent);
  auto* rt = o->GetComponent<RectTransform>();
  // Only the width is tested: a box of zero width stretches over the parent even if it has a
  // height, and `anchor` and `position` are then ignored.
  if (box.x == 0)
    rt->Stretch();
  else
    rt->Place(anchor, position, box);
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->bestFit = true;
  // Best fit may shrink the text to half the asked size and no further, so a 100 label stops at
  // 50.
  t->minSize = size * 0.5f;
  return t;
}

Image* Icon(Transform* parent, const std::string& sprite, Vector2 anchor, Vector2 position, float size, Color color) {
  // The sprite's name doubles as the object's name.
  GameObject* o = UiChild(sprite, parent, anchor, position, {size, size});
  auto* image = o->AddComponent<Image>();
  image->sprite = UiSprites::Get(sprite);
  image->color = color;
  image->preserveAspect = true;
  // Icons sit on top of buttons, so a press on one has to reach the button beneath.
  image->raycastTarget = false;
  return image;
}

GameObject* ChunkyButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                         Color color, float radius) {
  GameObject* o = UiChild(name, parent, anchor, position, size);
  auto* image = o->AddComponent<Image>();
  image->color = color;
  image->cornerRadius = radius;
  image->edgeHeight = buttonEdge;
  auto* button = o->AddComponent<Button>();
  // The same value as the edge's height, so the face drops 12 units, just covering its edge. The
  // caller adds the onClick listener.
  button->pressedOffset = buttonEdge;
  return o;
}

GameObject* Panel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                  Color color, float radius) {
  GameObject* o = UiChild(name, parent, anchor, position, size);
  auto* image = o->AddComponent<Image>();
  image->color = color;
  image->cornerRadius = radius;
  image->edgeHeight = 10;
  return o;
}

GameObject* Backdrop(Transform* parent) {
  GameObject* o = CreateUiObject("backdrop", parent);
  auto* rt = o->GetComponent<RectTransform>();
  rt->Stretch();
  rt->fullScreen = true;  // dims the notch's corners too, not just the safe area the screen's parts stand in
  // raycastTarget keeps its default here, unlike in Icon, since this image has to catch presses.
  // Callers may recolour it through its Image, as the revive screen and the shop do.
  o->AddComponent<Image>()->color = ScreenColors::backdrop;
  return o;
}

GameObject* OverlayBody(Transform* root) {
  GameObject* body = CreateUiObject("body", root);
  auto* rt = body->GetComponent<RectTransform>();
  rt->Stretch();
  rt->SetOffsetMin({0, AdOverlay::bannerHeight});
  // Offsets run from the stretched edges, so the top one is negative to move down into the parent.
  rt->SetOffsetMax({0, -FitBody::hudBand});
  body->AddComponent<BannerInset>();
  // ScaleIn rewrites localScale from its own `size` at every enable, so a lasting change of the
  // body's scale must go through Resize; one set directly on the transform is lost at the next
  // showing.
  body->AddComponent<ScaleIn>();
  body->AddComponent<FitBody>();
  return body;
}

}  // namespace fl
