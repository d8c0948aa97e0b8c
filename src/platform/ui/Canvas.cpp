// Canvas, CanvasScaler and the helpers that make UI objects.
#include "platform/ui/Canvas.h"

#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace fl {

namespace {
// Shared by the canvases of every scene and counted up from 1, so an order of 0 means a canvas not
// attached yet.
uint64_t nextCanvasOrder = 1;
}

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
  return CanvasSpace::ScaleFor(screenWidth, screenHeight, referenceResolution, matchWidthOrHeight);
}

// Looks up the scaler and window size at each call, so a resize or a changed scaler counts at
// once.
float Canvas::scaleFactor() const {
  if (auto* scaler = gameObject->GetComponent<CanvasScaler>())
    return scaler->ScaleFor(Input::screenWidth(), Input::screenHeight());
  return 1;
}

Vector2 Canvas::size() const {
  float f = scaleFactor();
  return {Input::screenWidth() / f, Input::screenHeight() / f};
}

Rect Canvas::safeRect() const {
  const ScreenInsets in = Input::safeAreaInsets();
  const Vector2 whole = size();
  const Vector2 lo{in.left * whole.x, in.bottom * whole.y};
  // Insets are fractions of the window: on a 720 x 1280 canvas a top inset of 0.05 puts the upper
  // edge at 1280 - 64 = 1216. The max gives an empty rect, not an inverted one, when opposite
  // insets add up to over 1.
  return Rect::MinMax(lo, glm::max(lo, whole - Vector2{in.right * whole.x, in.top * whole.y}));
}

void Canvas::OnAttached() {
  order_ = nextCanvasOrder++;
  gameObject->scene().System<UiSystem>().AddCanvas(this);
}

void Canvas::OnBeforeDestroy() {
  if (auto* ui = gameObject->scene().FindSystem<UiSystem>()) ui->RemoveCanvas(this);
}

GameObject* CreateCanvas(Scene& scene, const std::string& name, int sortingOrder) {
  GameObject* o = scene.CreateGameObject(name);
  o->AddComponent<RectTransform>()->Stretch();
  o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  o->AddComponent<CanvasScaler>();
  return o;
}

GameObject* CreateUiObject(const std::string& name, Transform* parent) {
  // Without a parent the object goes into the current scene, so there must be one.
  GameObject* o = (parent ? parent->gameObject->scene() : *Scene::Current()).CreateGameObject(name, parent);
  o->AddComponent<RectTransform>();
  return o;
}

}  // namespace fl
