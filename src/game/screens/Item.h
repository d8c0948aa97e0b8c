// One cell of the hand shop: a hand's picture, its lock cover, the selection frame
// and, for a Progress hand, the gauge that winning levels fills.
#pragma once

#include <cstdint>

#include "game/player/TypeHand.h"
#include "platform/scene/GameObject.h"

namespace fl {

class Image;
class Text;

class Item : public Behaviour {
 public:
  int32_t id = 0;                   // the hand's id
  bool unLock = false;              // the hand is owned
  TypeHand th = TypeHand::Money;
  float progress = 0;               // 0 to 1
  GameObject* select = nullptr;     // the selection frame; scene data
  GameObject* isLock = nullptr;     // the lock cover, hidden for owned hands; scene data
  GameObject* pro = nullptr;        // the progress gauge, shown for Progress hands; scene data
  Image* fill = nullptr;            // the gauge's fill; scene data
  Text* cost = nullptr;             // not used by the logic; scene data
  Image* img = nullptr;             // the hand picture; scene data

  // The cell from its copied hand state: frame hidden, gauge filled, lock gone when owned.
  void OnStart();
  void CheckUnlock();
  // The cell's button: an owned hand becomes the selection; either way the
  // selection is applied again.
  void OnClick();
};

}  // namespace fl
