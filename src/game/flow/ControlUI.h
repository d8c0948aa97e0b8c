// Base of every screen: showing a screen shows its own object, hiding it hides it.
// Screens override Show, run this base step first, then do their own opening work.
#pragma once

#include "platform/scene/GameObject.h"

namespace fl {

class ControlUI : public Behaviour {
 public:
  virtual void Show(bool value) { gameObject->SetActive(value); }
  // The same base step; no screen overrides it and the game does not call it.
  virtual void ShowMainmenu(bool value) { gameObject->SetActive(value); }
};

}  // namespace fl
