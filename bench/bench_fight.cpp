// Fight costs, as shares of a 1/60 s frame: one frame of the whole game on a
// level-81 normal track in full fight (every enemy within its range, a dozen shots
// in flight, two ragdolls falling; physics steps included), and the simulator's
// throughput on an autoplayed level (frames per second of wall time).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "content/Game.h"
#include "content/Layers.h"
#include "content/autoplay/Autoplay.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameController.h"
#include "game/level/CreateaMaps.h"
#include "game/level/ManagerPool.h"
#include "game/player/HitPlayer.h"
#include "game/player/Player.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/Pool.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "FrameShare.h"

namespace fl {
namespace {

constexpr int fightLevel = 81;     // the densest normal band (80 itself is a boss level)
constexpr int shotsInFlight = 12;
constexpr int ragdolls = 2;
constexpr int ragdollCycle = 90;   // frames a fallen enemy lies before it stands and falls again
// Frames played before a count: pools, the physics library's lists and the reused
// buffers grow to their working size in the first seconds of play.
constexpr int warmFrames = 600;
constexpr int autoplayWarmFrames = 36000;  // ten minutes of play before the count: levels, deaths, revives

struct GameScene {
  TempDataFolder data;
  std::unique_ptr<Engine> engine;
  GameSetup game;

  explicit GameScene(int level, uint32_t seed = 5) {
    Log::SetStderr(false);
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("level", level);
    engine = std::make_unique<Engine>(EngineOptions{seed, true, true});
    game = CreateGame(engine->scene);
  }
  ~GameScene() {
    engine.reset();
    Log::SetStderr(true);
  }
};

// A shot the shooters would fire, flying down the track toward the player but
// started far enough ahead that it is put back before it arrives.
const Template& ShotTemplate(Scene& scene) {
  if (const Template* t = scene.templates.Find("Bullet_Bandit")) return *t;
  static const Template fallback{"BenchShot", [](GameObject& g) {
                                   g.tag = "Bullet";
                                   g.layer = Layers::Hittable;
                                   g.AddComponent<Rigidbody>()->useGravity = false;
                                   g.AddComponent<SphereCollider>()->isTrigger = true;
                                   g.AddComponent<Bullet>();
                                 }};
  return fallback;
}

class Fight {
 public:
  explicit Fight(GameScene& s) : scene_(s) {
    Engine& e = *s.engine;
    AddPlayPress(e.script, s.game, 1);
    e.RunFrames(5);
    player_ = s.game.player;
    DOKill(player_->transform);  // the fight stays where it is
    // The bench measures the frame, not the rules: contacts do not end the level.
    if (auto* hp = player_->GetComponent<HitPlayer>()) hp->SetEnabled(false);
    const float z = player_->transform->position().z;
    std::vector<Enemy*>& enemies = CreateaMaps::ins->listEnemy;
    for (size_t i = 0; i < enemies.size(); ++i) {
      Transform* t = enemies[i]->transform;
      const Vector3 p = t->position();
      t->SetPosition({p.x, p.y, z + 25 + 70.0f * static_cast<float>(i) / std::max<size_t>(1, enemies.size())});
    }
  }
  // Between frames, untimed: keeps the scene in full fight.
  void Keep() {
    GameController* gc = GameController::ins;
    if (gc->gs != GameStage::Play || player_->isDead) {
      gc->StopAllCoroutines();  // a strike's death sequence
      player_->isDead = false;
      gc->gs = GameStage::Play;
      if (gc->cam) gc->cam->SetActive(true);
    }
    const float z = player_->transform->position().z;
    Pool* pool = ManagerPool::ins->bulletPool;
    int flying = 0;
    for (int i = pool->Count() - 1; i >= 0; --i) {
      Transform* t = pool->At(i);
      if (!t) continue;
      if (t->position().z < z + 12) pool->Despawn(t);
      else ++flying;
    }
    for (; flying < shotsInFlight; ++flying) {
      Transform* t = pool->Spawn(ShotTemplate(scene_.engine->scene),
                                 {Random::Range(-6.0f, 6.0f), Random::Range(2.0f, 7.0f), z + Random::Range(60.0f, 100.0f)},
                                 Quat::identity);
      if (auto* b = t->GetComponentInChildren<Bullet>()) b->OnStart();
      if (auto* rb = t->GetComponent<Rigidbody>()) {
        rb->useGravity = false;
        rb->velocity = {0, 0, -25};
      }
    }
    if (frame_++ % ragdollCycle == 0) {
      int fallen = 0;
      for (Enemy* e : CreateaMaps::ins->listEnemy) {
        if (fallen == ragdolls) break;
        e->OnStart();
        e->StartCoroutine(e->IeDead());
        ++fallen;
      }
    }
  }

 private:
  GameScene& scene_;
  Player* player_ = nullptr;
  long frame_ = 0;
};

void BM_FightFrame81(benchmark::State& state) {
  GameScene scene(fightLevel);
  Fight fight(scene);
  for (int i = 0; i < warmFrames; ++i) {  // warm: pools filled, every enemy started, lists at their working size
    fight.Keep();
    scene.engine->Frame(1.0f / 60.0f);
  }
  uint64_t allocations = 0, steadyAllocations = 0;
  int64_t steadyFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fight.Keep();
    state.ResumeTiming();
    const int objects = scene.engine->scene.objectCount();
    const uint64_t before = AllocationsSoFar();
    WatchFrameAllocations();
    scene.engine->Frame(1.0f / 60.0f);
    const uint64_t made = AllocationsSoFar() - before;
    allocations += made;
    // A steady frame builds no object (a cannon ball's burst, never taken back, makes a new one now and then).
    const bool steady = scene.engine->scene.objectCount() == objects;
    EndFrameAllocations(steady);
    if (steady) {
      steadyAllocations += made;
      ++steadyFrames;
    }
  }
  ReportFramePct(state);
  state.counters["enemies"] = static_cast<double>(CreateaMaps::ins->listEnemy.size());
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["steady_frames"] = static_cast<double>(steadyFrames);
  state.counters["steady_allocs_per_frame"] =
      static_cast<double>(steadyAllocations) / static_cast<double>(std::max<int64_t>(1, steadyFrames));
}
BENCHMARK(BM_FightFrame81)->UseRealTime()->Unit(benchmark::kMicrosecond);
FL_BUDGET(BM_FightFrame81, 1.2);  // a level-81 frame in full fight: 0.2 ms
FL_ALLOCATION_BUDGET(BM_FightFrame81, 0);  // buffers are reused and pooled, so a fight frame allocates nothing

// Autoplay through the game's own flow: fights, deaths, the revive screen's
// countdown, home, Play again. Reported as frames per second and as a frame share.
void BM_SimAutoplayLevel(benchmark::State& state) {
  GameScene scene(static_cast<int>(state.range(0)));
  AddAutoplay(scene.engine->scene, 5);
  const uint64_t before = AllocationsSoFar();
  for (auto _ : state) scene.engine->Frame(1.0f / 60.0f);
  state.counters["allocs_per_frame"] = static_cast<double>(AllocationsSoFar() - before) /
                                       static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  ReportFramePct(state);
}
BENCHMARK(BM_SimAutoplayLevel)->UseRealTime()->Arg(1)->Arg(81)->Unit(benchmark::kMicrosecond);
FL_BUDGET(BM_SimAutoplayLevel, 0.5);  // the simulator at 200 times real time

// The heap in steady autoplayed play: after some minutes of play from the given
// level (levels won and lost, revives, screens), allocations are counted in the
// frames that are in play from start to end and build no object. What is left is
// a list growing past its largest size yet, a few times in 12,000 frames: a boss's
// free minion points (its rules add four a call and use fewer), a hand's first
// held shot in its child list, an animator's first named value, the tweens or the
// physics blocks at a new peak (runs of records and blocks make those rare).
void BM_SteadyAutoplay(benchmark::State& state) {
  GameScene scene(static_cast<int>(state.range(0)));
  AddAutoplay(scene.engine->scene, 5);
  for (int i = 0; i < autoplayWarmFrames; ++i) scene.engine->Frame(1.0f / 60.0f);
  auto inPlay = [] { return GameController::ins && GameController::ins->gs == GameStage::Play; };
  uint64_t steadyAllocations = 0;
  int64_t steadyFrames = 0;
  for (auto _ : state) {
    const bool playing = inPlay();
    const int objects = scene.engine->scene.objectCount();
    const uint64_t before = AllocationsSoFar();
    WatchFrameAllocations();
    scene.engine->Frame(1.0f / 60.0f);
    const bool steady = playing && inPlay() && scene.engine->scene.objectCount() == objects;
    EndFrameAllocations(steady);
    if (steady) {
      steadyAllocations += AllocationsSoFar() - before;
      ++steadyFrames;
    }
  }
  state.counters["steady_frames"] = static_cast<double>(steadyFrames);
  state.counters["steady_allocs_per_frame"] =
      static_cast<double>(steadyAllocations) / static_cast<double>(std::max<int64_t>(1, steadyFrames));
}
BENCHMARK(BM_SteadyAutoplay)->UseRealTime()->Arg(1)->Arg(81)->Iterations(12000)->Unit(benchmark::kMicrosecond);
FL_ALLOCATION_BUDGET(BM_SteadyAutoplay, 0.0015);  // about one in 700 steady frames: only new peaks (above)

}  // namespace
}  // namespace fl
