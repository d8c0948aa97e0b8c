// The end-of-level screen: its opening, the hand bar, the double reward, decline,
// next level and the unlock panel.
#include "game/screens/Popup_EndGame.h"

#include <cmath>
#include <iterator>
#include <string>

#include "game/audio/AudioManager.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/flow/PopupManager.h"
#include "game/level/CreateaMaps.h"
#include "game/level/UI_ProcessMoveMap.h"
#include "game/player/Hand.h"
#include "game/screens/Rewarded.h"
#include "game/screens/ScreenSteps.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

namespace fl {

// Runs the screen after a won level. Show starts a hand if that level is a milestone, and only
// then raises and saves the level number, so the milestone is matched against the level just won.
// CheckOpenProgress adds the win's tenth, and the rewarded advertisement adds two more through the
// same AddProgress, which unlocks the hand at a full bar. whileProgress, handProgress and id
// describe the hand being earned and carry over from one win to the next until UnlockProgress ends
// it.
int32_t Popup_EndGame::MilestoneFor(int32_t level) {
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(milestoneLevels)); ++i)
    if (milestoneLevels[i] == level) return i;
  return -1;
}

void Popup_EndGame::Show(bool value) {
  ControlUI::Show(value);
  if (!value) return;
  CreateaMaps* maps = CreateaMaps::ins;
  GameController* gc = GameController::ins;
  SendLevelFinish("win");
  if (ManagerAds::Ins) ManagerAds::Ins->ShowInterstitial("end_game", nullptr, nullptr);
  if (gc) gc->gs = GameStage::Wait;
  // Copied before the number goes up, because the key and milestone steps below must work with the
  // level just won.
  const int32_t level = maps ? maps->level : 0;
  // A boss level's key: the bar's key icons follow before the number moves on.
  if (level % 5 == 0) {
    if (UI_ProcessMoveMap::ins) UI_ProcessMoveMap::ins->UpdateLevel();
    SetShown(keyAdd, true);
  } else {
    SetShown(keyAdd, false);
  }
  // This can turn whileProgress on, so it must precede the sound and the bar below; a hand started
  // by this win then shows its bar at once.
  StartMilestone(level);
  if (maps) {
    if (maps->level < CreateaMaps::maxLevel) maps->level += 1;  // the last level is played again
    if (GameManager::ins) GameManager::ins->SaveLevel();
  }
  if (whileProgress) PlaySound("SparkCleaning");
  SetShown(bar, whileProgress);
  SetShown(panelUnlock, false);
  if (txtMoney) txtMoney->text = GameController::FloatText(gc ? gc->money : 0.0f);
  SetShown(btnAds, true);
  SetShown(btnNo, true);
  // This comes last because it may open panelUnlock, which is hidden above. The bar was decided
  // earlier too, so it stays visible, full, on the win that completes a hand.
  CheckOpenProgress();
}

void Popup_EndGame::Btn_Ads() {
  PlayClick();
  ShowRewarded("x2reward_endgame", [this](bool earned) {
    if (!earned) return;  // both buttons stay
    GameController* gc = GameController::ins;
    if (gc) gc->UpdateMoney(gc->money);  // the level's reward a second time
    SetShown(btnAds, false);
    SetShown(btnNo, false);
    // The text is worked out from money again, so UpdateMoney must leave that field as it was:
    // with 50 earned, another 50 is paid and the text reads 100.
    if (txtMoney) txtMoney->text = GameController::FloatText(gc ? 2 * gc->money : 0.0f);
    // If the win itself already completed the hand, no hand is being earned any more and this adds
    // nothing.
    AddProgress(progressPerReward);
    SaveHands();
  });
}

// Declining only removes the two buttons; leaving the screen is up to Btn_Next.
void Popup_EndGame::Btn_No() {
  PlayClick();
  SetShown(btnAds, false);
  SetShown(btnNo, false);
}

void Popup_EndGame::Btn_Next() {
  PlayClick();
  if (GameController::ins) GameController::ins->NextLevel();
  if (PopupManager::ins) PopupManager::ins->ShowPopup(MenuPopup::Close);
}

void Popup_EndGame::BtnBackEndGame() {
  PlayClick();
  SetShown(panelUnlock, false);
}

void Popup_EndGame::StartMilestone(int32_t level) {
  const int32_t milestone = MilestoneFor(level);
  GameManager* gm = GameManager::ins;
  if (milestone < 0) {
    Debug::Log("fale");  // no milestone: a hand being earned stays the one being earned
    return;
  }
  // A milestone without a matching hand changes nothing, so a hand already being earned goes on.
  if (!gm || milestone >= static_cast<int32_t>(gm->listHandProgress.size()) || !gm->listHandProgress[milestone]) {
    Debug::LogWarning("Popup_EndGame: no progress hand " + std::to_string(milestone) + " for level " +
                      std::to_string(level) + "; no hand is earned");
    return;
  }
  // The hand's existing progress is kept, not reset, so the bar carries on from it.
  handProgress = gm->listHandProgress[milestone];
  whileProgress = true;
  id = milestone;
}

void Popup_EndGame::CheckOpenProgress() {
  if (whileProgress && handProgress) {
    // Only the picture at the hand's own position shows; the others are hidden.
    for (size_t i = 0; i < listFillProgress.size(); ++i)
      if (listFillProgress[i]) listFillProgress[i]->gameObject->SetActive(static_cast<int32_t>(i) == id);
    AddProgress(progressPerWin);
  }
  SaveHands();
}

void Popup_EndGame::AddProgress(float share) {
  if (!whileProgress || !handProgress) return;
  // 32-bit sums: ten tenths from 0 make 1.0000001, so ten wins complete a hand.
  handProgress->progress += share;
  const float progress = handProgress->progress;
  // Rounded, not cut off, so a float sum just under a whole percentage, such as 29.999, still
  // reads 30%.
  if (txtFill) txtFill->text = std::to_string(static_cast<long long>(std::nearbyint(progress * 100))) + "%";
  if (fill) fill->fillAmount = progress;
  if (id >= 0 && id < static_cast<int32_t>(listFillProgress.size()) && listFillProgress[id]) {
    Transform* t = listFillProgress[id]->transform;
    if (t->childCount() > 0)
      if (auto* child = t->GetChild(0)->GetComponent<Image>()) child->fillAmount = progress;
  }
  // A step can pass 1 without landing on it: 0.9 plus the double reward's 0.2 gives 1.1, which
  // must unlock as well.
  if (progress >= 1) {
    handProgress->unlock = true;
    // This clears handProgress, so everything that uses the pointer has to come before it.
    UnlockProgress();
  }
}

void Popup_EndGame::UnlockProgress() {
  GameManager* gm = GameManager::ins;
  if (gm && id >= 0 && id < static_cast<int32_t>(gm->listHandProgress.size())) {
    Hand* hand = gm->listHandProgress[id];
    if (hand) {
      // Two different numbers are at work: id is the place among the progress hands, while
      // hand->id picks the picture from the list for all hands.
      if (handUnlock && hand->id >= 0 && hand->id < static_cast<int32_t>(gm->listSpriteHand.size())) {
        // The picture at its own size.
        handUnlock->sprite = gm->listSpriteHand[hand->id];
        if (const UiImage* picture = UiTextures::Instance().Get(handUnlock->sprite))
          if (auto* rt = handUnlock->rectTransform())
            rt->sizeDelta = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
      }
      hand->unlock = true;
    }
  }
  SetShown(panelUnlock, true);
  if (Log::Tracing()) Log::Trace("handUnlock", {{"id", id}});
  // With both cleared, AddProgress ignores further calls until the next milestone sets them again.
  // id keeps its old value, so it means nothing while whileProgress is false.
  handProgress = nullptr;
  whileProgress = false;
}

void Popup_EndGame::SaveHands() {
  if (GameManager::ins) GameManager::ins->SaveH();
}

}  // namespace fl
