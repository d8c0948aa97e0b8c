// The sand storm's funnel: spins about its own z axis.
#pragma once

#include "platform/scene/Component.h"

namespace fl {

class SandStom : public Behaviour {
 public:
  static constexpr float spin = 50;  // degrees per second

  void Update() override;
};

}  // namespace fl
