// A money hand's authoring helper: the same fields as Hand, for templates rigged
// one bone shallower; only the designer's commands use it.
#pragma once

#include "game/player/Hand.h"

namespace fl {

class HandNormal : public Hand {
 public:
  // Finds the arms, boxes and particle places (descend 3 and 8), then hands the
  // arms and boxes to the player among the parents.
  void OnStart();
  // Applies the presets of `k`, as Hand::CreateHand.
  void CreateHand();
};

}  // namespace fl
