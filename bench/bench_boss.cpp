// Boss fight costs, as shares of a 1/60 s frame: one frame of the whole game on a
// tier III boss level at its busiest (a skill every 1.5 s, eight minions shooting,
// the boss's volley in flight; physics steps included), for each boss kind.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/Game.h"
#include "game/bosses/Boss.h"
#include "game/bosses/Boss_Buggy.h"
#include "game/enemies/Bullet.h"
#include "game/flow/GameController.h"
#include "game/level/CreateaMaps.h"
#include "game/level/ManagerPool.h"
#include "game/player/HitPlayer.h"
#include "game/player/Player.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/pool/Pool.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tween/Tween.h"
#include "FrameShare.h"

namespace fl {
namespace {

constexpr int bossLevel = 100;    // tier III: four minions and three shots a skill
constexpr int minionsKept = 8;    // two skills' worth standing at once
constexpr int shotsKept = 3;      // one volley in flight
constexpr int skillEvery = 90;    // frames: a skill fires, overlapping the last one's end
constexpr float bossAhead = 60;   // far enough that its shots are a second in the air

class BossFight {
 public:
  explicit BossFight(const std::string& kind) {
    Log::SetStderr(false);
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("level", bossLevel);
    engine_ = std::make_unique<Engine>(EngineOptions{7, true, true});
    GameSetup game = CreateGame(engine_->scene);
    AddPlayPress(engine_->script, game, 1);
    engine_->RunFrames(5);
    player_ = game.player;
    DOKill(player_->transform);
    // The bench measures the frame, not the rules: contacts do not end the level.
    if (auto* hp = player_->GetComponent<HitPlayer>()) hp->SetEnabled(false);
    CreateaMaps* maps = CreateaMaps::ins;
    for (size_t i = 0; i < maps->listPrefabsBoss.size(); ++i)
      if (maps->listPrefabsBoss[i]->name == kind) maps->idBoss = static_cast<int>(i);
    maps->Onstart();
    boss_ = dynamic_cast<Boss*>(maps->listBoss.at(0));
  }
  ~BossFight() {
    engine_.reset();
    Log::SetStderr(true);
  }

  // Between frames, untimed: keeps the fight at its busiest and the boss alive and away.
  void Keep() {
    GameController* gc = GameController::ins;
    if (gc->gs != GameStage::Play || player_->isDead) {
      gc->StopAllCoroutines();
      boss_->StopAllCoroutines();  // a strike's death sequence
      player_->isDead = false;
      gc->gs = GameStage::Play;
    }
    DOKill(boss_->transform);
    const Vector3 p = player_->transform->position();
    boss_->transform->SetPosition({0, p.y, p.z + bossAhead});
    boss_->isMove = true;  // no approach tween of its own
    boss_->Healt = boss_->baseHealt;
    if (frame_++ % skillEvery == 0) {
      // The Buggy's skill is its split.
      if (auto* buggy = dynamic_cast<Boss_Buggy*>(boss_))
        buggy->StartCoroutine(buggy->Tach());
      else
        boss_->StartCoroutine(boss_->Skill());
    }

    std::vector<Enemy*>& enemies = CreateaMaps::ins->listEnemy;
    while (static_cast<int>(enemies.size()) > minionsKept) {
      ManagerPool::ins->enemyPool->Despawn(enemies.front()->transform);
      enemies.erase(enemies.begin());
    }
    Pool* bullets = ManagerPool::ins->bulletPool;
    int flying = 0;
    for (int i = 0; i < bullets->Count(); ++i)
      if (Transform* t = bullets->At(i))
        if (auto* b = t->GetComponent<Bullet>(); b && b->enemy == boss_) ++flying;
    for (; flying < shotsKept; ++flying) boss_->SpawnBullet();
  }

  void Frame() { engine_->Frame(1.0f / 60.0f); }
  int Minions() const { return static_cast<int>(CreateaMaps::ins->listEnemy.size()); }
  int Projectiles() const { return ManagerPool::ins->bulletPool->Count(); }

 private:
  TempDataFolder data_;
  std::unique_ptr<Engine> engine_;
  Player* player_ = nullptr;
  Boss* boss_ = nullptr;
  long frame_ = 0;
};

const char* const kinds[] = {"Boss_Abomination", "Boss_Crocodile", "Boss_ElderCentipede",
                             "Boss_Garou",       "Boss_Naraku",    "Boss_Buggy"};

void BM_BossFightFrameTierIII(benchmark::State& state) {
  const char* kind = kinds[state.range(0)];
  BossFight fight(kind);
  for (int i = 0; i < 2 * skillEvery; ++i) {  // warm: two skills called, pools filled
    fight.Keep();
    fight.Frame();
  }
  for (auto _ : state) {
    state.PauseTiming();
    fight.Keep();
    state.ResumeTiming();
    fight.Frame();
  }
  ReportFramePct(state);
  state.SetLabel(kind);
  state.counters["minions"] = fight.Minions();
  state.counters["projectiles"] = fight.Projectiles();
}
BENCHMARK(BM_BossFightFrameTierIII)->UseRealTime()->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
FL_BUDGET(BM_BossFightFrameTierIII, 1.2);  // a boss fight frame, as much as a full normal fight frame

}  // namespace
}  // namespace fl
