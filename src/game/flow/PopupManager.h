// The screen manager: at most one of the four overlay screens (revive, end of
// level, shop, chest room) is shown; every switch calls Show on all four. It also
// runs the return home, which builds the current level behind the home screen.
#pragma once

#include "game/flow/ControlUI.h"
#include "game/flow/MenuPopup.h"

namespace fl {

class PopupHome;

class PopupManager : public Behaviour {
 public:
  static inline PopupManager* ins = nullptr;

  // The overlay screens (Popup_Revive, Popup_EndGame, PopupShop, PopupChest), each a
  // ControlUI; scene data. An absent screen is skipped.
  ControlUI* rv = nullptr;
  ControlUI* end = nullptr;
  PopupHome* home = nullptr;
  ControlUI* shop = nullptr;
  ControlUI* chest = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowPopup(MenuPopup menu);
  void Home();
  void OpenRevive();
  void OpenEndGame();
  void OpenChest();
  void OpenShop();
  void OpenHome();
  void Close();
};

}  // namespace fl
