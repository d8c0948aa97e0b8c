// A hand: the skin of the player's pair of fists and its shop data. The component
// sits on a kept template object in the hand table, which carries the live shop
// state (`unlock`, `progress`) for the whole run; the copy on the player is built
// from `model` and is only the visible fists (child 0 the left arm, child 1 the
// right, each with an "attack2" animator and a "NamDam" trigger box below it).
// The remaining fields and the operations below serve the designer's authoring
// commands, which prepare a template from a rigged pair of arms; the game itself
// never runs them.
#pragma once

#include <cstdint>
#include <string>

#include "game/player/TypeHand.h"
#include "platform/scene/GameObject.h"

namespace fl {

class AutoCreate;
class GameController;
class Player;
struct Template;

class Hand : public Behaviour {
 public:
  int32_t id = 0;                        // position in GameManager::listHand and listSpriteHand
  TypeHand th = TypeHand::Money;
  float cost = 0;                        // money, for a Money hand
  bool unlock = false;                   // owned: live state, loaded and saved by the progress store
  std::string name;                      // display name
  float progress = 0;                    // 0 to 1 toward unlocking a Progress hand: live state
  Player* player = nullptr;              // authoring only
  GameObject* tayTrai = nullptr;         // left arm, child 0 (authoring)
  GameObject* tayPhai = nullptr;         // right arm, child 1 (authoring)
  GameObject* boxTrai = nullptr;         // the left fist's hit box deep in the arm (authoring)
  GameObject* boxPhai = nullptr;
  GameObject* parTrai = nullptr;         // the fists' particle objects (authoring)
  GameObject* parPhai = nullptr;
  GameObject* posparTrai = nullptr;      // particle places deep in the arms (authoring)
  GameObject* posparPhai = nullptr;
  Transform* posEffect = nullptr;        // scene data, read by no step (docs/architecture.md)
  GameController* gc = nullptr;          // scene data, read by no step (docs/architecture.md)
  AutoCreate* k = nullptr;               // the preset table of the authoring commands
  const Template* model = nullptr;       // what a copy of this hand is built from; scene data

  // Authoring commands, run on a template by the designer's tools.
  void OnStart();
  void OnStartNormal();
  void SetPlayer();
  void Get();
  void CreateHand();
  void void123();
};

}  // namespace fl
