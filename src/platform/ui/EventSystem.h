// The event system: turns the pointer's press, hold and release into button
// presses, clicks, scroll drags and the selected element. A press on a button
// selects it; a press anywhere else clears the selection; a release over the
// pressed button clicks it; the selection stays after the click (the game checks
// "nothing selected" before it treats a tap as a punch).
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Scene.h"

namespace fl {

class Button;
class Graphic;
class ScrollRect;
class UiSystem;

class EventSystem : public SceneSystem {
 public:
  explicit EventSystem(Scene& scene);
  ~EventSystem() override;

  static inline EventSystem* current = nullptr;  // the latest made (the running scene's)
  float dragThreshold = 10;                      // window pixels before a press becomes a scroll drag

  GameObject* currentSelectedGameObject() const { return selected_; }
  void SetSelectedGameObject(GameObject* object) { selected_ = object; }
  // The pointer is over a raycast target of an active canvas.
  bool IsPointerOverUi() const;
  bool IsPointerOverGameObject() const { return IsPointerOverUi(); }
  Button* pressedButton() const { return pressed_; }

  // Reads this frame's pointer from Input and acts on it (the UI system calls it).
  void Process();
  void OnObjectDestroyed(GameObject& object) override;

 private:
  Scene& scene_;
  GameObject* selected_ = nullptr;
  Button* pressed_ = nullptr;       // the button the current press went down on
  ScrollRect* scroll_ = nullptr;    // the scroll view under the current press
  bool dragging_ = false;
  Vector2 pressPosition_{0, 0};
  Vector2 lastPosition_{0, 0};
};

// EventSystem::current's answer, false when there is none.
bool IsPointerOverUi();

}  // namespace fl
