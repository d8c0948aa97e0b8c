// The screen manager: switching the overlay screens and the return home.
#include "game/flow/PopupManager.h"

#include "game/ManagerInstance.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameController.h"
#include "game/level/CreateaMaps.h"
#include "game/level/ManagerPool.h"
#include "game/screens/PopupHome.h"
#include "platform/pool/Pool.h"

namespace fl {

namespace {
void ShowIf(ControlUI* screen, bool value) {
  if (screen) screen->Show(value);
}
void SetStage(GameStage stage) {
  if (GameController::ins) GameController::ins->gs = stage;
}
}  // namespace

void PopupManager::Awake() { RegisterInstance(ins, this); }

void PopupManager::Start() { Home(); }

void PopupManager::OnDestroy() { UnregisterInstance(ins, this); }

void PopupManager::ShowPopup(MenuPopup menu) {
  // All four hear every switch, so the meant one runs its opening work again.
  ShowIf(rv, menu == MenuPopup::Revive);
  ShowIf(end, menu == MenuPopup::EndGame);
  ShowIf(shop, menu == MenuPopup::Shop);
  ShowIf(chest, menu == MenuPopup::Chest);
}

void PopupManager::Home() {
  SetStage(GameStage::Wait);
  if (AudioManager* am = AudioManager::instance) {
    am->StopAllSound();
    if (!am->sounds.empty()) am->PlayBackGround(am->sounds[0].name);
  }
  if (CreateaMaps::ins) CreateaMaps::ins->Onstart();
  if (home) home->Show(true);
  ShowPopup(MenuPopup::Close);
}

void PopupManager::OpenRevive() {
  ShowPopup(MenuPopup::Revive);
  // No shot flies on behind the revive screen.
  if (ManagerPool::ins && ManagerPool::ins->bulletPool) ManagerPool::ins->bulletPool->DespawnAll();
}

void PopupManager::OpenEndGame() { ShowPopup(MenuPopup::EndGame); }

void PopupManager::OpenChest() { ShowPopup(MenuPopup::Chest); }

void PopupManager::OpenShop() {
  if (GameController::ins && GameController::ins->gs == GameStage::Wait) ShowPopup(MenuPopup::Shop);
}

void PopupManager::OpenHome() {
  SetStage(GameStage::Wait);
  ShowPopup(MenuPopup::Home);
}

void PopupManager::Close() { ShowPopup(MenuPopup::Close); }

}  // namespace fl
