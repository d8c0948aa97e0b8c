// The home screen: Play, the hand shop, the slide-in settings panel with its three
// switches (sound, music, vibration), and a decorative segment with idle enemies.
// Shown at the start and on every return home; it hides itself when a level starts.
#pragma once

#include <vector>

#include "game/flow/ControlUI.h"
#include "platform/seq/Sequence.h"

namespace fl {

class Cube;
class Enemy;
class RectTransform;

class PopupHome : public ControlUI {
 public:
  static inline PopupHome* ins = nullptr;

  Cube* cube = nullptr;                 // the decorative segment behind the screen; scene data
  std::vector<Enemy*> list;             // the idle enemies placed on `cube`
  bool sound = true;
  bool music = true;
  bool vibra = true;
  GameObject* soundOff = nullptr;       // each switch's look when off; scene data
  GameObject* musicOff = nullptr;
  GameObject* vibraOff = nullptr;
  GameObject* soundOn = nullptr;        // each switch's look when on; scene data
  GameObject* musicOn = nullptr;
  GameObject* vibraOn = nullptr;
  RectTransform* panelSound = nullptr;  // the settings panel: anchored (0, 0) open, (0, 200) closed
  bool onSetting = false;               // the panel is open, as far as the toggle knows

  static constexpr float panelOpenY = 0;
  static constexpr float panelClosedY = 200;
  static constexpr float panelSlideTime = 0.5f;  // seconds

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Show(bool value) override;
  void BtnSMV(int value);
  void Btn_Setting();
  void Btn_Play();
  void Btn_Skin();
  void CheckSound();
  void SaveSMV();
  void LoadSMV();
  virtual void CreateEnemy();
  Routine ReSpawn();
};

}  // namespace fl
