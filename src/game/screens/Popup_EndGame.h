// The end-of-level screen, shown after a won level: it reports the win, advances
// and stores the level number, shows the money won and the key of a boss level,
// fills the bar of the hand being earned (a tenth a win, two more for the double
// reward) and shows a hand that the bar completes. Its buttons: double the reward
// through a rewarded advertisement, decline that, and go on to the next level.
#pragma once

#include <cstdint>
#include <vector>

#include "game/flow/ControlUI.h"

namespace fl {

class Hand;
class Image;
class Text;

class Popup_EndGame : public ControlUI {
 public:
  Image* fill = nullptr;                 // the hand bar; fill amount = progress 0..1; scene data
  Text* txtFill = nullptr;               // the progress as a whole percentage and "%"; scene data
  Text* txtMoney = nullptr;              // the money this level earned; scene data
  GameObject* btnAds = nullptr;          // the double-reward button; scene data
  GameObject* btnNo = nullptr;           // the decline button; scene data
  GameObject* bar = nullptr;             // the hand bar's group, shown while a hand is earned; scene data
  std::vector<Image*> listFillProgress;  // one picture per progress hand; child 0 carries its fill; scene data
  GameObject* panelUnlock = nullptr;     // announces a newly unlocked hand; scene data
  Image* handUnlock = nullptr;           // the unlocked hand's picture on that panel; scene data
  bool whileProgress = false;            // a hand is being earned now
  Hand* handProgress = nullptr;          // the hand being earned; null when none
  GameObject* keyAdd = nullptr;          // the key a boss level earned; scene data
  int32_t id = 0;                        // position of handProgress in the progress-hand list

  static constexpr float progressPerWin = 0.1f;    // a won level's share of a hand
  static constexpr float progressPerReward = 0.2f;  // the double reward's extra share

  void Show(bool value) override;
  void Btn_Ads();
  void Btn_No();
  void Btn_Next();
  void BtnBackEndGame();
  void CheckOpenProgress();
  void UnlockProgress();

  // The wins that start each progress hand, in listHandProgress order.
  static constexpr int32_t milestoneLevels[] = {20, 40, 60, 80};
  // The milestone a won level starts a hand at (its place in milestoneLevels), or -1.
  static int32_t MilestoneFor(int32_t level);

 private:
  void StartMilestone(int32_t level);  // the opening's milestone step
  void AddProgress(float share);       // progress, its display, and the unlock at a full bar
  void SaveHands();
};

}  // namespace fl
