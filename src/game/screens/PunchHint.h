// The first-run hint of level 1: a hand pointer and "Tap an enemy to punch" on the
// first enemy that comes into the punch's reach, kept on it (or on the next one in
// reach) until a punch first lands. Then the stored "hintPunch" = 1 says it was
// learnt, and it never shows again. It only shows; the run goes on under it.
#pragma once

#include "platform/scene/GameObject.h"

namespace fl {

class Enemy;
class RectTransform;

class PunchHint : public Behaviour {
 public:
  static constexpr const char* storedKey = "hintPunch";  // 1 once a punch has landed with the hint on
  static constexpr int hintLevel = 1;                     // the level a first-time player starts on

  GameObject* pointer = nullptr;  // the hand and its label; its rect's pivot goes on the enemy; scene data
  RectTransform* words = nullptr; // the label inside it, slid sideways to stay on the screen; scene data
  float aimHeight = 0.5f;         // of the body's half height above its middle: the chest, where a tap lands
  float bob = 14;                 // canvas units the hand bobs up and down, so the eye finds it
  float bobHz = 1.6f;             // bobs a second

  Enemy* target = nullptr;        // the enemy the hint points at; none when none is in reach
  bool learnt = false;            // a punch has landed: the hint is done for good

  void Start() override;
  void LateUpdate() override;  // after the camera has followed: the enemy's place on screen is this frame's

 private:
  bool Shows() const;
  bool PunchLanded() const;
  bool InReach(const Enemy& e) const;
  Enemy* FirstInReach() const;
  void PointAt(const Enemy& e);
};

}  // namespace fl
