// The level's scene data, in one entry point the game's start-up calls after it has
// made the progress store (the builder reads the stored level when it is created).
#pragma once

#include "platform/scene/Scene.h"

namespace fl {

class CreateaMaps;
class ManagerPool;
class Player;
class UI_ProcessMoveMap;

struct LevelContent {
  CreateaMaps* maps = nullptr;
  ManagerPool* pools = nullptr;
  UI_ProcessMoveMap* progress = nullptr;
};

// Registers the segment, decoration, building, enemy, trap, boss and effect
// templates; builds the pool manager (its six pools preloaded), the level builder
// with all its scene data, and the progress bar under `canvas` (a canvas of its own
// when null), hidden until play starts. `player` may be null and set later on the
// builder (`CreateaMaps::ins->player`).
LevelContent CreateLevelContent(Scene& scene, Player* player, Transform* canvas = nullptr);

}  // namespace fl
