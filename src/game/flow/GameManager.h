// The progress store: the stored level number, the equipped hand's index and the
// vibration switch, read and written through the stored settings. One instance,
// kept across scene loads, created before the level builder (which reads the level
// through it).
#pragma once

#include <cstdint>

#include "platform/scene/GameObject.h"

namespace fl {

class GameManager : public Behaviour {
 public:
  static inline GameManager* ins = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // "level" <-> CreateaMaps::ins->level (1 when absent).
  void SaveLevel();
  void LoadLevel();
  // The stored index into the hand list of the equipped hand (0 when absent).
  int32_t LoadIdHandSelected();
  // Vibrates once when "vibrate" (default 1) is not 0: the player's death.
  void VibrateOn();
};

}  // namespace fl
