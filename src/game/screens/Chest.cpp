// A chest: closing it for a new visit, and opening it with a key.
#include "game/screens/Chest.h"

#include "game/audio/AudioManager.h"
#include "game/flow/GameController.h"
#include "game/level/UI_ProcessMoveMap.h"
#include "game/screens/PopupChest.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace fl {

void Chest::OnStart() {
  if (anim) anim->SetEnabled(true);
  Opened = false;
  if (open) open->SetActive(false);
}

void Chest::Open() {
  GameController* gc = GameController::ins;
  if (!gc || gc->countKey <= 0 || Opened) return;
  if (anim) anim->SetEnabled(false);
  PlaySound("Gold_Reward");
  gc->countKey -= 1;
  if (UI_ProcessMoveMap::ins) UI_ProcessMoveMap::ins->UpdateLevel();
  gc->SaveKey();
  if (PopupChest::ins) PopupChest::ins->CheckActiveKey();
  Opened = true;
  if (open) open->SetActive(true);
  amount = static_cast<float>(Random::Range(amountMin, amountEnd));
  if (txtMoney) txtMoney->text = GameController::FloatText(amount);
  // The counter runs up by what was found while the balance grows and is stored.
  gc->money = amount;
  gc->UpdateMoney(amount);
  if (Log::Tracing()) Log::Trace("chest", {{"amount", amount}, {"keys", gc->countKey}});
  PopupChest* room = PopupChest::ins;
  if (gc->countKey == 0 && room && room->canWatchAds) {
    room->canWatchAds = false;
    if (room->btnAds) room->btnAds->SetActive(true);
  }
}

}  // namespace fl
