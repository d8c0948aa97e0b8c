// The level progress bar: the level number, the keys held, and how far the level
// has come (distance along the track, or the boss's lost health).
#pragma once

#include <vector>

#include "platform/scene/Component.h"

namespace fl {

class Image;
class Text;
class GameObject;

class UI_ProcessMoveMap : public Behaviour {
 public:
  static inline UI_ProcessMoveMap* ins = nullptr;

  Image* fill = nullptr;                 // fill amount 0..1 is the progress
  Text* level = nullptr;                 // the level number
  std::vector<GameObject*> keyActive;    // one key icon each

  void Awake() override;
  void Update() override;  // only while the stage is Play
  void OnDestroy() override;

  void UpdateLevel();      // level number and key icons
};

}  // namespace fl
