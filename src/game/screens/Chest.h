// One chest of the chest room: a tap spends a key, opens it and pays 40 to 69.
#pragma once

#include "platform/scene/Component.h"

namespace fl {

class Animator;
class GameObject;
class Text;

class Chest : public Behaviour {
 public:
  GameObject* open = nullptr;  // the opened look with the coins; scene data
  bool Opened = false;         // opened during this visit
  Text* txtMoney = nullptr;    // the amount found; scene data
  float amount = 0;            // the amount found
  Animator* anim = nullptr;    // the closed chest's wobble; off once it opens; scene data

  static constexpr int amountMin = 40;  // a chest pays from 40
  static constexpr int amountEnd = 70;  // up to 69: the draw never takes the end

  void OnStart();
  void Open();
};

}  // namespace fl
