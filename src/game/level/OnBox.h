// Switches on the box collider of its own object; scene data binds it (an animation
// event or a template's start).
#pragma once

#include "platform/scene/Component.h"

namespace fl {

class OnBox : public Behaviour {
 public:
  void On();
};

}  // namespace fl
