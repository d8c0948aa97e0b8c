// The chest room, opened instead of the end-of-level screen when a boss win brings
// the keys to three: each tap on a closed chest spends a key and pays; once the
// keys are gone one rewarded advertisement a visit refills them to three. Back
// leads on to the end-of-level screen.
#pragma once

#include <vector>

#include "game/flow/ControlUI.h"

namespace fl {

class Chest;

class PopupChest : public ControlUI {
 public:
  static inline PopupChest* ins = nullptr;

  bool canWatchAds = false;             // this visit's one advertisement is still to come
  std::vector<Chest*> listChest;        // the room's chests; scene data
  std::vector<GameObject*> keyActive;   // key icons: icon i shows while i < keys held; scene data
  GameObject* btnAds = nullptr;         // the advertisement button; scene data

  static constexpr int keysPerVisit = 3;  // a visit starts with (and refills to) three keys

  void Awake() override;
  void OnDestroy() override;

  void Show(bool value) override;
  void CheckActiveKey();
  void Btn_Ads();
  void Btn_Back();
};

}  // namespace fl
