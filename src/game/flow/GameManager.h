// The progress store: the hand table with its stored state (the save file
// "DataHand.fun"), the daily allowance of shop advertisements, and the stored level
// number, equipped hand and vibration switch. One instance, kept across scene
// loads, created before the level builder (which reads the level through it).
#pragma once

#include <cstdint>
#include <vector>

#include "game/flow/DataHand.h"
#include "platform/sdk/Device.h"
#include "platform/scene/GameObject.h"

namespace fl {

class Hand;

class GameManager : public Behaviour {
 public:
  static inline GameManager* ins = nullptr;

  std::vector<Hand*> listHand;           // every hand; a hand's id is its index; scene data
  std::vector<Hand*> listHandProgress;   // the Progress hands, in listHand order; scene data
  std::vector<Hand*> listHandNormal;     // the Money hands, in listHand order (they come first); scene data
  std::vector<DataHand> listDataHand;    // stored state per hand, same order; authored = fresh install; scene data
  std::vector<int> listSpriteHand;       // picture (UI texture id) per hand id; scene data
  int32_t countWatchAds = 5;             // shop advertisements for money left today; stored under "countads"

  static constexpr int32_t adsPerDay = 5;

  // Loads the hands, does the daily reset and reads the allowance.
  void Awake() override;
  // Developer shortcuts: S saves the hands, L loads them.
  void Update() override;
  void OnDestroy() override;

  // The save file: written from listHand; read into listDataHand.
  void SaveH();
  void LoadH();
  // LoadH, then the stored state copied into listHand.
  void GetDataHand();
  // Five shop advertisements again when the day of the month has changed.
  void NewDay();
  // "level" <-> CreateaMaps::ins->level (1 when absent).
  void SaveLevel();
  void LoadLevel();
  // "idhandselected" = the shop's selected hand (PopupShop::ins->idSelect).
  void SaveIdHandSelected();
  // The stored index into the hand list of the equipped hand (0 when absent).
  int32_t LoadIdHandSelected();
  // Vibrates once when "vibrate" (default 1) is not 0: the full buzz for the
  // player's death, a short one for a kill.
  void VibrateOn(int milliseconds = Device::fullVibration);
  // Authoring: listHandNormal and listHandProgress filled from listHand by kind.
  void AddList();
  // A paid shop draw that never stored its hand (the game ended mid-draw) gives
  // its price back; run at creation.
  void SettleUnfinishedDraw();
};

}  // namespace fl
