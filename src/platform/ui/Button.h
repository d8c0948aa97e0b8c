// A pressable element: clicks when a press on it is released over it; while held
// its graphic darkens and sinks (chunky buttons with a darker bottom edge), and
// it is greyed out when not interactable. Presses come from the EventSystem.
#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"

namespace fl {

// A list of callbacks called in the order they were added.
class UiEvent {
 public:
  void AddListener(std::function<void()> call) { calls_.push_back(std::move(call)); }
  void RemoveAllListeners() { calls_.clear(); }
  // Calls a copy of the list, so a callback may change the listeners.
  void Invoke() const;
  int listenerCount() const { return static_cast<int>(calls_.size()); }

 private:
  std::vector<std::function<void()>> calls_;
};

class Button : public Behaviour {
 public:
  UiEvent onClick;
  bool interactable = true;
  Graphic* targetGraphic = nullptr;           // null: the Graphic on this object
  Color normalColor{1, 1, 1, 1};              // tints multiplied into the target's colour
  Color pressedColor{0.82f, 0.82f, 0.82f, 1};
  Color disabledColor{0.55f, 0.55f, 0.55f, 0.75f};
  float pressedOffset = 0;                    // canvas units the target sinks while held (its edge height, for chunky ones)

  bool pressed() const { return pressed_; }
  // Is interactable, active, enabled and not under a non-interactable CanvasGroup.
  bool IsInteractable() const;
  Graphic* graphic() const;
  // The EventSystem's calls.
  void SetPressed(bool value);
  void Click();
  // Puts the tint and the sink on the target graphic (the UI system, every frame).
  void ApplyLook();

  void OnDisable() override;

 private:
  bool pressed_ = false;
};

}  // namespace fl
