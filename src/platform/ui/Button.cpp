// Button: its clicks, and the pressed and disabled looks of its graphic.
#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace fl {

// Clicks and looks both pass through IsInteractable, so a button that cannot be clicked neither
// runs its callbacks nor looks pressed, whatever pressed_ says.
void UiEvent::Invoke() const {
  auto calls = calls_;
  for (auto& call : calls)
    if (call) call();
}

Graphic* Button::graphic() const { return targetGraphic ? targetGraphic : GetComponent<Graphic>(); }

bool Button::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // The walk starts at the button's own object, so a CanvasGroup beside it blocks too.
  for (Transform* t = transform; t; t = t->parent())
    if (auto* group = t->gameObject->GetComponent<CanvasGroup>(); group && !group->interactable) return false;
  return true;
}

void Button::SetPressed(bool value) { pressed_ = value; }

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::ApplyLook() {
  Graphic* g = graphic();
  if (!g) return;
  bool live = IsInteractable();
  g->tint = !live ? disabledColor : pressed_ ? pressedColor : normalColor;
  if (RectTransform* rt = g->rectTransform()) rt->sink = live && pressed_ ? pressedOffset : 0;
}

void Button::OnDisable() {
  // Cleared first, so the button does not come back looking held when enabled again.
  pressed_ = false;
  ApplyLook();
}

}  // namespace fl
