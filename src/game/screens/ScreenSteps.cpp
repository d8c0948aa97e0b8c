// The screens' shared steps (see ScreenSteps.h).
#include "game/screens/ScreenSteps.h"

#include "game/analytics/LevelEvents.h"
#include "game/analytics/SendEventManager.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameController.h"
#include "game/level/CreateaMaps.h"

namespace fl {

// Reports the level as CreateaMaps holds it at the call, so callers must send it before changing
// the level number; without an event manager or map nothing is sent.
void SendLevelFinish(const std::string& result) {
  CreateaMaps* maps = CreateaMaps::ins;
  if (!SendEventManager::ins || !maps) return;
  const float time = GameController::ins ? GameController::ins->timePlayPerLevel : 0.0f;
  SendEventManager::ins->SendEventBuffer(LevelEvents::Finish(WaveName(maps->wave), maps->level, result, time));
}

}  // namespace fl
