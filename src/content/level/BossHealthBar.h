// The level bar in a boss fight: while a boss fights, the bar reads as its health
// (a red bar that the fill of lost health eats from the right) with its name
// under it, and as the fight starts its name comes up big in the middle of the
// view for a moment ("BOSS" over it), pausing nothing. In a normal level the bar
// is the yellow distance bar.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"

namespace fl {

class CanvasGroup;
class Enemy;
class Image;
class Text;

class BossHealthBar : public Behaviour {
 public:
  Image* fill = nullptr;           // the level bar's fill (its amount is the game's to set)
  GameObject* health = nullptr;    // the red bar under the fill, shown in a boss fight
  GameObject* nameplate = nullptr; // the boss's name under the bar
  Text* name = nullptr;
  CanvasGroup* intro = nullptr;    // the big name card, on the view's canvas
  Text* introName = nullptr;
  Color distanceColor{1, 0.8f, 0.1f, 1};     // the fill in a normal level
  Color lostColor{0.16f, 0.1f, 0.22f, 1};    // the fill in a boss fight: health lost
  float introSeconds = 1.8f;       // the card's time on screen, fade in and out included
  float introFade = 0.25f;         // seconds of its fade in and of its fade out

  void OnEnable() override { wasPlaying_ = false; }  // shown again by Play: a fight may start
  void OnDisable() override;                          // the card goes with the bar
  void Update() override;

  // The name a boss kind is shown by: "Boss_ElderCentipede" reads "ELDER CENTIPEDE".
  static std::string DisplayName(const std::string& className);

 private:
  void ShowBoss(const Enemy* boss);
  const Enemy* shown_ = nullptr;   // the boss the bar reads for (null: distance)
  bool wasPlaying_ = false;        // the stage was Play last frame
  float introLeft_ = 0;            // seconds of the card left
};

}  // namespace fl
