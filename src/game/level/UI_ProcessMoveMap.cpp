// The level progress bar (see UI_ProcessMoveMap.h).
#include "game/level/UI_ProcessMoveMap.h"

#include <string>

#include "game/ManagerInstance.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameController.h"
#include "game/level/CreateaMaps.h"
#include "game/player/Player.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fl {

void UI_ProcessMoveMap::Awake() { RegisterInstance(ins, this); }

void UI_ProcessMoveMap::OnDestroy() { UnregisterInstance(ins, this); }

void UI_ProcessMoveMap::Update() {
  // Outside Play the bar keeps its last fill.
  if (!fill || !GameController::ins || GameController::ins->gs != GameStage::Play) return;
  CreateaMaps* maps = CreateaMaps::ins;
  if (!maps) return;
  float progress = 0;
  if (maps->wave == Wave::Boss) {
    // A boss level shows the boss's lost health.
    if (maps->listBoss.empty() || !maps->listBoss[0]) return;
    const Enemy& boss = *maps->listBoss[0];
    // Full health gives 0 and no health gives 1; a base of 0 leaves the bar empty instead of
    // dividing by it.
    if (boss.baseHealt > 0) progress = (boss.baseHealt - boss.Healt) / boss.baseHealt;
  } else {
    if (!maps->player) return;
    // Player::Update sets distance to the base length minus what is left along z: 400 long with
    // 100 to go is 300 / 400, or 0.75.
    if (maps->player->baseDistance > 0) progress = maps->player->distance / maps->player->baseDistance;
  }
  fill->fillAmount = progress;
}

void UI_ProcessMoveMap::UpdateLevel() {
  if (level && CreateaMaps::ins) level->text = std::to_string(CreateaMaps::ins->level);
  // Without a controller no key counts as held. With 2 keys and 3 icons, icons 0 and 1 are on and
  // icon 2 is off.
  const int keys = GameController::ins ? GameController::ins->countKey : 0;
  for (int i = 0; i < static_cast<int>(keyActive.size()); ++i)
    if (keyActive[i]) keyActive[i]->SetActive(i < keys);
}

}  // namespace fl
