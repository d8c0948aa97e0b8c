// Trap costs, as shares of a 1/60 s frame: one game frame with none or eight homing traps
// (rockets and drones, each adding tweens every frame without ending the earlier
// ones) after they have flown for five seconds, and shattering a glass cup.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/Game.h"
#include "game/level/ManagerPool.h"
#include "game/player/Player.h"
#include "game/traps/Trap.h"
#include "platform/fracture/MeshFracture.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/pool/Pool.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "FrameShare.h"

namespace fl {
namespace {

struct TrapScene {
  TempDataFolder data;
  std::unique_ptr<Engine> engine;
  GameSetup game;

  TrapScene() {
    Log::SetStderr(false);
    PlayerPrefs::Reload();
    engine = std::make_unique<Engine>(EngineOptions{3, true, true});
    game = CreateGame(engine->scene);
    engine->RunFrames(1);
    AddPlayPress(engine->script, game, engine->frame() + 1);
    engine->RunFrames(4);
    DOKill(game.player->transform);
    ManagerPool::ins->trapPool->DespawnAll();
    ManagerPool::ins->enemyPool->DespawnAll();
  }
  ~TrapScene() {
    engine.reset();
    Log::SetStderr(true);
  }
  Trap* Place(const char* name, float ahead, float x) {
    const Template& t = engine->scene.templates.Get(name);
    Transform* tr = ManagerPool::ins->trapPool->Spawn(
        t, game.player->transform->position() + Vector3(x, t.localPosition.y, ahead), t.localRotation);
    Trap* trap = tr->GetComponent<Trap>();
    trap->OnStart();
    return trap;
  }
};

void BM_HomingTrapsFrame(benchmark::State& state) {
  TrapScene s;
  for (int i = 0; i < state.range(0); ++i) {
    s.Place("Trap_TenLua", 900 + 40.0f * i, 0);
    s.Place("Trap_Droid", 900 + 40.0f * i, 2);
  }
  s.engine->RunFrames(300);  // five seconds of tweens piling up
  MeasureFrames(state, [&] { s.engine->Frame(1.0f / 60.0f); });
}
BENCHMARK(BM_HomingTrapsFrame)->UseRealTime()->Arg(0)->Arg(4)->Iterations(120);  // no traps, then four of each

void BM_ShatterGlassCup(benchmark::State& state) {
  TrapScene s;
FL_BUDGET(BM_HomingTrapsFrame, 0.6);  // a frame of homing traps: 0.1 ms
  Trap* cup = s.Place("Trap_CocThuyTinh", 50, 0);
  FractureSettings shards;
  shards.piecesPerMesh = 8;
  MeasureFrames(state, [&] {
    cup->gameObject->SetActive(true);
    GameObject* root = MeshFracture::Shatter(*cup->gameObject, shards);
    Destroy(root);
    s.engine->scene.FlushDestroyed();
  });
}
BENCHMARK(BM_ShatterGlassCup)->UseRealTime();
FL_BUDGET(BM_ShatterGlassCup, 0.6);  // one glass cup shattered: 0.1 ms

}  // namespace
}  // namespace fl
