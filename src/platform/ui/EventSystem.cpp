// EventSystem: pointer to presses, clicks, scroll drags and the selection.
#include "platform/ui/EventSystem.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"

namespace fl {

namespace {
// The nearest live handler of type T at or above the hit graphic.
template <class T> T* HandlerOf(Graphic* hit) {
  for (Transform* t = hit ? hit->transform : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject->components())
      if (T* h = ComponentAs<T>(c.get()); h && h->isActiveAndEnabled()) return h;
  return nullptr;
}
}  // namespace

EventSystem::EventSystem(Scene& scene) : scene_(scene) { current = this; }

EventSystem::~EventSystem() {
  if (current == this) current = nullptr;
}

bool EventSystem::IsPointerOverUi() const {
  UiSystem* ui = scene_.FindSystem<UiSystem>();
  return ui && ui->Raycast(Input::mousePosition()) != nullptr;
}

bool IsPointerOverUi() { return EventSystem::current && EventSystem::current->IsPointerOverUi(); }

void EventSystem::Process() {
  UiSystem& ui = scene_.System<UiSystem>();
  Vector2 pos = Input::mousePosition();
  bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);

  if (down) {
    Graphic* hit = ui.Raycast(pos);
    Button* button = HandlerOf<Button>(hit);
    // A press on anything but a live button clears the selection; a greyed-out
    // button still takes the press away from what lies beneath it.
    pressed_ = button && button->IsInteractable() ? button : nullptr;
    selected_ = pressed_ ? pressed_->gameObject : nullptr;
    if (pressed_) pressed_->SetPressed(true);
    scroll_ = HandlerOf<ScrollRect>(hit);
    if (scroll_) scroll_->velocity = {0, 0};  // a touch catches a glide
    dragging_ = false;
    pressPosition_ = lastPosition_ = pos;
  }

  if (scroll_ && (Input::GetMouseButton(0) || up)) {
    if (!dragging_ && glm::length(pos - pressPosition_) >= dragThreshold) {
      // The press became a scroll: the button under it will not click. The
      // content then follows the finger from where it went down.
      dragging_ = true;
      scroll_->BeginDrag();
      if (pressed_) {
        pressed_->SetPressed(false);
        pressed_ = nullptr;
      }
    }
    if (dragging_ && pos != lastPosition_) {
      Affine2 toView{};
      if (RectTransform* view = scroll_->viewRect()) toView = view->localToScreen().Inverse();
      scroll_->Drag(toView.Apply(pos) - toView.Apply(lastPosition_));
      lastPosition_ = pos;
    }
  }

  if (up) {
    if (Button* button = pressed_) {
      pressed_ = nullptr;
      button->SetPressed(false);
      Button* under = HandlerOf<Button>(ui.Raycast(pos));
      if (under == button && button->IsInteractable()) button->Click();
    }
    if (scroll_ && dragging_) scroll_->EndDrag();
    scroll_ = nullptr;
    dragging_ = false;
  }
}

void EventSystem::OnObjectDestroyed(GameObject& object) {
  if (selected_ == &object) selected_ = nullptr;
  if (pressed_ && pressed_->gameObject == &object) pressed_ = nullptr;
  if (scroll_ && scroll_->gameObject == &object) {
    scroll_ = nullptr;
    dragging_ = false;
  }
}

}  // namespace fl
