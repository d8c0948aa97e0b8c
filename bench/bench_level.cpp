// Level generation costs, as shares of a 1/60 s frame: building a level-80 normal
// track (Onstart) and one frame of play on it. Once the pools are warm a build must
// make no new objects: "built" counts the instances the pools made during the timed
// builds (it should stay 0).

#include <benchmark/benchmark.h>

#include <algorithm>

#include "content/level/LevelContent.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/level/CreateaMaps.h"
#include "game/level/ManagerPool.h"
#include "game/player/Player.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/pool/Pool.h"
#include "platform/storage/DataFolder.h"
#include "FrameShare.h"

namespace fl {
namespace {

constexpr int benchLevel = 81;  // the densest band (9..11 segments, 13..21 enemies); 80 itself is a boss level

struct LevelScene {
  TempDataFolder data;
  Engine engine;
  GameController* gc = nullptr;
  Player* player = nullptr;
  LevelContent content;

  LevelScene() {
    Log::SetStderr(false);
    Scene& s = engine.scene;
    s.CreateGameObject("GameManager")->AddComponent<GameManager>();
    player = s.CreateGameObject("Player")->AddComponent<Player>();
    {
      BuildScope scope(s);
      gc = s.CreateGameObject("GameController")->AddComponent<GameController>();
      gc->player = player;
      gc->cam = s.CreateGameObject("cam");
    }
    content = CreateLevelContent(s, player);
    content.maps->level = benchLevel;
  }
  ~LevelScene() { Log::SetStderr(true); }

  int Built() const {
    const ManagerPool& p = *content.pools;
    int n = 0;
    for (const Pool* pool : {p.enemyPool, p.trapPool, p.bulletPool, p.cubePool, p.effectPool, p.decoPool}) n += pool->builtCount();
    return n;
  }
};

void BM_LevelBuild81(benchmark::State& state) {
  LevelScene scene;
  for (int i = 0; i < 3; ++i) scene.content.maps->Onstart();  // a few builds first: the pools are preloaded for the worst draw
  const int before = scene.Built();
  const int objectsBefore = scene.engine.scene.objectCount();
  const uint64_t allocationsBefore = AllocationsSoFar();
  for (auto _ : state) scene.content.maps->Onstart();
  ReportFramePct(state);
  state.counters["built"] = scene.Built() - before;
  state.counters["new_objects"] = scene.engine.scene.objectCount() - objectsBefore;
  state.counters["allocs_per_build"] = static_cast<double>(AllocationsSoFar() - allocationsBefore) /
                                       static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_LevelBuild81)->UseRealTime()->Unit(benchmark::kMicrosecond);
FL_BUDGET(BM_LevelBuild81, 3);  // a warm level build: 0.5 ms

void BM_PlayFrame81(benchmark::State& state) {
  LevelScene scene;
  auto start = [&] {
    scene.content.maps->Onstart();
    scene.gc->gs = GameStage::Play;
    scene.player->OnStart();
  };
  start();
  int frames = 0;
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = AllocationsSoFar();
    scene.engine.Frame(1.0f / 60.0f);
    allocations += AllocationsSoFar() - before;
    if (++frames == 600) {  // ten seconds in: a fresh track, so frames stay mid-level
      state.PauseTiming();
      start();
      frames = 0;
      state.ResumeTiming();
    }
  }
  ReportFramePct(state);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_PlayFrame81)->UseRealTime()->Unit(benchmark::kMicrosecond);
FL_BUDGET(BM_PlayFrame81, 1.2);  // a frame of play, as much as a frame in full fight

// The one-off start-up cost: every template registered and every pool preloaded.
void BM_LevelContentStartup(benchmark::State& state) {
  for (auto _ : state) {
    LevelScene scene;
    benchmark::DoNotOptimize(scene.content.maps);
  }
  ReportFramePct(state);
}
BENCHMARK(BM_LevelContentStartup)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);
FL_BUDGET(BM_LevelContentStartup, 72);  // level content's share of the simulator's 20 ms start: 12 ms

}  // namespace
}  // namespace fl
