// The revive screen: its opening, the countdown, revive, decline and restart.
#include "game/screens/Popup_Revive.h"

#include <cmath>
#include <string>

#include "game/ManagerInstance.h"
#include "game/audio/AudioManager.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameController.h"
#include "game/flow/PopupManager.h"
#include "game/level/CreateaMaps.h"
#include "game/level/ManagerPool.h"
#include "game/player/Player.h"
#include "game/screens/Rewarded.h"
#include "game/screens/ScreenSteps.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fl {

namespace {
// Whole seconds, the nearer one, halves to even (4.5 reads 4).
std::string Seconds(float t) { return std::to_string(static_cast<long long>(std::nearbyint(t))); }
}  // namespace

void Popup_Revive::Awake() { RegisterInstance(ins, this); }

void Popup_Revive::OnDestroy() { UnregisterInstance(ins, this); }

void Popup_Revive::Show(bool value) {
  ControlUI::Show(value);
  if (!value) return;
  CreateaMaps* maps = CreateaMaps::ins;
  GameController* gc = GameController::ins;
  // Every death is reported as a loss, also one that a revive follows.
  SendLevelFinish("lose");
  if (ManagerAds::Ins) ManagerAds::Ins->ShowInterstitial("revive", nullptr, nullptr);
  if (gc) gc->gs = GameStage::Wait;
  // The boss stops closing in behind the screen; its revive decides later whether it goes on.
  if (maps && maps->wave == Wave::Boss && !maps->listBoss.empty() && maps->listBoss[0])
    DOPause(maps->listBoss[0]->transform);
  PlaySound("lose");
  SetShown(bar, true);
  const bool offer = gc && gc->canRevive;
  time = offer ? reviveTime : gameOverTime;
  if (txtTime) txtTime->text = Seconds(time);
  if (fill) fill->fillAmount = time / fillSpan;
  if (txt) txt->text = offer ? "TRY AGAIN?" : "GAME OVER!";
  SetShown(btnRevive, offer);
  SetShown(btnNo, offer);
}

void Popup_Revive::Update() {
  bool ran = false;
  if (time > 0) {
    time -= Time::deltaTime;
    if (fill) fill->fillAmount = time / fillSpan;
    if (txtTime) txtTime->text = Seconds(time);
    ran = true;
  }
  // A countdown that lands on exactly 0 has run out too; otherwise it would stand
  // there for ever with no way home.
  if (time < 0 || (ran && time == 0)) {
    time = 0;  // the countdown is over: home once
    if (GameController::ins) GameController::ins->BackHome();
  }
}

void Popup_Revive::Btn_Revive() {
  PlayClick();
  ShowRewarded("revive", [](bool earned) {
    if (!earned) return;  // the countdown goes on
    GameController* gc = GameController::ins;
    if (gc) {
      SetShown(gc->cam, true);
      gc->canRevive = false;
      gc->waitResume = true;
      if (Player* p = gc->player) {
        SetShown(p->effectDead, false);
        p->isDead = false;
      }
    }
    if (Log::Tracing()) Log::Trace("revive", {{"level", CreateaMaps::ins ? CreateaMaps::ins->level : 0}});
    // Closing hides this screen too, which stops its countdown; play goes on at the next touch.
    if (PopupManager::ins) PopupManager::ins->Close();
  });
}

void Popup_Revive::Btn_No() {
  PlayClick();
  SetShown(bar, false);
  SetShown(btnRevive, false);
  SetShown(btnNo, false);
  // The level's objects vanish; the countdown still runs unseen and ends at home.
  if (ManagerPool::ins) ManagerPool::ins->ReLoad();
}

void Popup_Revive::Btn_Restart() {
  PlayClick();
  if (PopupManager::ins) PopupManager::ins->ShowPopup(MenuPopup::Close);
  if (GameController::ins) GameController::ins->RestartLevel();
}

// Play goes on after a revive: the same resume the controller runs at a touch.
void Popup_Revive::OnClick() {
  if (GameController::ins) GameController::ins->OnClick();
}

void Popup_Revive::Delay() {
  PlaySound("CountDown");
}

}  // namespace fl
