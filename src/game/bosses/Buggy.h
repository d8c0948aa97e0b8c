// The buggy's split and rejoin for display: the same two forms and animations as
// the boss, with no fight attached. Nothing in the game starts them on its own.
#pragma once

#include "platform/scene/Component.h"
#include "platform/seq/Sequence.h"

namespace fl {

class Animator;

class Buggy : public Behaviour {
 public:
  GameObject* buggy1 = nullptr;  // the whole form; scene data
  GameObject* buggy2 = nullptr;  // the split form; scene data
  Animator* b1 = nullptr;        // animator of the whole form; scene data
  Animator* b2 = nullptr;        // animator of the split form; scene data

  void Update() override {}
  // The pieces fly together, then the whole form drives on.
  Routine Hop();
  // The whole form bursts into its pieces.
  Routine Tach();
};

}  // namespace fl
