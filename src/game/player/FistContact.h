// Counts what a fist's hit box touches, so a punch can tell whether it met
// anything in its live time (one that met nothing was a whiff). The equip puts
// one on each hit box of the worn hand.
#pragma once

#include "platform/scene/Component.h"

namespace fl {

class FistContact : public Behaviour {
 public:
  int touches = 0;  // contacts since the hand was worn

  void OnTriggerEnter(Collider&) override { ++touches; }
};

}  // namespace fl
