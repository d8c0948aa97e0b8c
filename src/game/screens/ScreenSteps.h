// Steps the screens after a level share: showing or hiding one of their objects
// (an absent one is skipped) and the level-finish report of
// the level being left, "win" or "lose".
#pragma once

#include <string>

#include "platform/scene/GameObject.h"

namespace fl {

inline void SetShown(GameObject* o, bool value) {
  if (o) o->SetActive(value);
}

// "level_finish" for the current level: its wave, number, `result` and the play time.
void SendLevelFinish(const std::string& result);

}  // namespace fl
