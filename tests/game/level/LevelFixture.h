// A headless game scene with the progress store, the game controller, the player
// and the level's scene data, for the level builder's tests.
#pragma once

#include <gtest/gtest.h>

#include "content/level/LevelContent.h"
#include "game/bosses/Boss.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/level/CreateaMaps.h"
#include "game/level/Cube.h"
#include "game/level/ManagerPool.h"
#include "game/level/PointsMove.h"
#include "game/level/UI_ProcessMoveMap.h"
#include "game/player/Player.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/pool/Pool.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fl {

class LevelFixture : public ::testing::Test {
 protected:
  TempDataFolder data;
  Engine engine;
  MemorySink log;
  ScopedSink logScope{log};
  GameController* gc = nullptr;
  Player* player = nullptr;
  CreateaMaps* maps = nullptr;
  ManagerPool* pools = nullptr;
  UI_ProcessMoveMap* bar = nullptr;

  // Makes the scene; a stored level, when given, is written first so the builder
  // reads it when it is created.
  void Make(const int* storedLevel = nullptr) {
    Log::SetStderr(false);
    if (storedLevel) PlayerPrefs::SetInt("level", *storedLevel);
    Scene& s = engine.scene;
    s.CreateGameObject("GameManager")->AddComponent<GameManager>();
    player = s.CreateGameObject("Player")->AddComponent<Player>();
    {
      BuildScope scope(s);
      gc = s.CreateGameObject("GameController")->AddComponent<GameController>();
      gc->player = player;
      gc->cam = s.CreateGameObject("cam");
    }
    const LevelContent content = CreateLevelContent(s, player);
    maps = content.maps;
    pools = content.pools;
    bar = content.progress;
  }
  void SetUp() override { Make(); }
  void TearDown() override { Log::SetStderr(true); }

  void Build(int level) {
    maps->level = level;
    maps->Onstart();
  }
  // A normal track with these counts, built the way Onstart builds one.
  void BuildNormal(int countCube, int countEnemy, int countTrap) {
    pools->ReLoad();
    maps->listCube.clear();
    maps->listEnemy.clear();
    player->listPoints.clear();
    maps->wave = Wave::Normal;
    maps->countCube = countCube;
    maps->countEnemy = countEnemy;
    maps->countTrap = countTrap;
    maps->CreateMap();
  }
  float Z(const Component* c) const { return c->transform->position().z; }
};

}  // namespace fl
