// The revive screen, shown after the player's character dies: the first death of a
// level offers a revive through a rewarded advertisement during a five-second
// countdown; a later death shows "GAME OVER!" for two seconds. A countdown that
// runs out returns the game home; the restart button starts the level again.
#pragma once

#include "game/flow/ControlUI.h"

namespace fl {

class Image;
class Text;

class Popup_Revive : public ControlUI {
 public:
  static inline Popup_Revive* ins = nullptr;

  Image* fill = nullptr;           // the countdown ring; fill amount = time / 5; scene data
  Text* txtTime = nullptr;         // the remaining whole seconds; scene data
  float time = 0;                  // seconds left of the countdown; 0 when none runs
  GameObject* btnRevive = nullptr;  // the revive button (rewarded advertisement); scene data
  GameObject* btnNo = nullptr;     // the decline button; scene data
  GameObject* bar = nullptr;       // holds the countdown and both buttons; scene data
  Text* txt = nullptr;             // the heading, "TRY AGAIN?" or "GAME OVER!"; scene data

  static constexpr float reviveTime = 5;    // seconds offered for a revive
  static constexpr float gameOverTime = 2;  // seconds "GAME OVER!" shows before home
  static constexpr float fillSpan = 5;      // the ring is full at 5 s in both cases

  void Awake() override;
  void Update() override;  // the countdown, while shown
  void OnDestroy() override;

  void Show(bool value) override;
  void Btn_Revive();
  void Btn_No();
  void Btn_Restart();
  void OnClick();
  void Delay();
};

}  // namespace fl
