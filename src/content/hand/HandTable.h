// The hand table in the scene: one kept object per hand carrying its `Hand` (the
// live shop state), a template per hand that the player's copy is built from, the
// authored fresh-install state, and the pictures drawn at start-up.
#pragma once

#include <memory>
#include <vector>

#include "content/hand/HandModel.h"
#include "game/flow/DataHand.h"

namespace fl {

class GameManager;
class Hand;
class Scene;

struct HandTableContent {
  std::vector<Hand*> hands;
  std::vector<DataHand> data;
  std::vector<int> pictures;
  std::shared_ptr<HandRest> rest;  // filled once the play camera is placed
};

HandTableContent CreateHandTable(Scene& scene);
// The progress store's scene data: the lists, the stored state's defaults, the pictures.
void FillHandLists(GameManager& manager, const HandTableContent& table);

}  // namespace fl
