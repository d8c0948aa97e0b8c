// The chest room: its opening, the key icons, the advertisement for keys, leaving.
#include "game/screens/PopupChest.h"

#include "game/ManagerInstance.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameController.h"
#include "game/flow/PopupManager.h"
#include "game/screens/Chest.h"
#include "game/screens/Rewarded.h"
#include "game/screens/ScreenSteps.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace fl {

void PopupChest::Awake() { RegisterInstance(ins, this); }

void PopupChest::OnDestroy() { UnregisterInstance(ins, this); }

void PopupChest::Show(bool value) {
  ControlUI::Show(value);
  if (!value) return;
  if (ManagerAds::Ins) ManagerAds::Ins->ShowInterstitial("openchest", nullptr, nullptr);
  canWatchAds = true;
  GameController* gc = GameController::ins;
  if (gc) {
    gc->gs = GameStage::Wait;
    // A visit always starts with three; the cut is stored by the first chest opened.
    gc->countKey = keysPerVisit;
  }
  for (Chest* c : listChest)
    if (c) c->OnStart();
  CheckActiveKey();
  SetShown(btnAds, false);
}

void PopupChest::CheckActiveKey() {
  const int keys = GameController::ins ? GameController::ins->countKey : 0;
  for (size_t i = 0; i < keyActive.size(); ++i) SetShown(keyActive[i], static_cast<int>(i) < keys);
}

void PopupChest::Btn_Ads() {
  PlayClick();
  ShowRewarded("addkey_openchest", [](bool earned) {
    PopupChest* room = PopupChest::ins;
    if (!earned || !room) return;  // the button stays
    SetShown(room->btnAds, false);
    // Not stored here: the next chest opened stores its own count.
    if (GameController::ins) GameController::ins->countKey = keysPerVisit;
    room->CheckActiveKey();
    if (Log::Tracing()) Log::Trace("chestKeys", {{"keys", keysPerVisit}});
  });
}

void PopupChest::Btn_Back() {
  PlayClick();
  if (PopupManager::ins) PopupManager::ins->ShowPopup(MenuPopup::EndGame);
}

}  // namespace fl
