// The level builder (see CreateaMaps.h).
#include "game/level/CreateaMaps.h"

#include <algorithm>
#include <climits>
#include <string>

#include "game/ManagerInstance.h"
#include "game/bosses/Boss.h"
#include "game/enemies/Enemy.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/level/Cube.h"
#include "game/level/ManagerPool.h"
#include "game/level/PointsMove.h"
#include "game/level/UI_ProcessMoveMap.h"
#include "game/player/Player.h"
#include "game/traps/Trap.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/pool/Pool.h"
#include "platform/render/RenderSettings.h"
#include "platform/tween/Tween.h"

namespace fl {

namespace {

// Difficulty bands by level number: [low, high) of each count.
struct Band {
  int fromLevel;
  int cubeLow, cubeHigh, enemyLow, enemyHigh, trapLow, trapHigh;
};
// Rows run from the highest fromLevel down because CheckLevel takes the first one the level
// reaches. Level 45 fails 80 and 60 and takes the 40 row: 7 to 9 segments, 10 to 17 enemies, 4 or
// 5 traps.
constexpr Band bands[] = {
    {80, 9, 12, 13, 22, 4, 7},
    {60, 8, 11, 12, 20, 4, 6},
    {40, 7, 10, 10, 18, 4, 6},
    {20, 6, 9, 9, 16, 2, 5},
    {10, 6, 8, 8, 14, 4, 7},
    {0, 5, 7, 7, 12, 4, 7},
};

// Boss tiers by level number.
struct Tier {
  int fromLevel;
  Boss::LevelBoss tier;
  float health;
  float approachSeconds;
};
// Also highest first; INT_MIN lets the last row match whatever the others refuse. Level 55 misses
// 100 and takes tier II with 50 health and 40 seconds.
constexpr Tier tiers[] = {
    {100, Boss::LevelBoss::III, 80, 60},
    {50, Boss::LevelBoss::II, 50, 40},
    {INT_MIN, Boss::LevelBoss::I, 30, 20},
};

constexpr float normalGap = 80;        // segment spacing three times in four
constexpr float jumpGap = 12;          // an open gap wider than this is jumped
// Positions far along the track carry float rounding: an exact 12 must stay a glide.
constexpr float gapTolerance = 1e-3f;
constexpr float bossGap = 80;
const Quaternion facePlayer = Quat::Euler(0, 180, 0);  // placed enemies face the oncoming player

int Size(const auto& v) { return static_cast<int>(v.size()); }

}  // namespace

void CreateaMaps::Awake() {
  RegisterInstance(ins, this);
  if (GameManager::ins)
    GameManager::ins->LoadLevel();
  else
    Debug::LogWarning("CreateaMaps: no progress store; level stays " + std::to_string(level));
  // Drawn once here, not per level: CreateBoss reads this index and replaces it only when it is
  // out of range.
  idBoss = Random::Range(0, Size(listPrefabsBoss));
}

void CreateaMaps::OnDestroy() { UnregisterInstance(ins, this); }

void CreateaMaps::Update() {
  if (Input::GetKeyDown("R")) ChangeMySkybox();
}

// Gathers every gap into one log line instead of stopping at the first. The track builders
// dereference these pointers unchecked, so they must run only after this returns true. Trap
// templates are left out because CreateTrap checks them itself and a level can be built without
// traps.
bool CreateaMaps::ContentReady() const {
  std::string missing;
  if (!cube) missing += " segment template;";
  if (!player) missing += " player;";
  if (!ManagerPool::ins || !ManagerPool::ins->cubePool || !ManagerPool::ins->enemyPool || !ManagerPool::ins->trapPool)
    missing += " pools;";
  if (listPrefabsEnemy.empty()) missing += " enemy templates;";
  if (listPrefabsBoss.empty()) missing += " boss templates;";
  if (missing.empty()) return true;
  Debug::LogError("CreateaMaps: cannot build, missing" + missing);
  return false;
}

// The order matters: Cube::OnStart reads typeCube and countCube, so the look and the counts are
// drawn before a segment is started. The lists are emptied first because building only appends,
// and listCube[i] has to be segment i of the new track.
void CreateaMaps::Onstart() {
  if (GameController::ins) {
    if (GameController::ins->cam) GameController::ins->cam->SetActive(true);
    GameController::ins->canRevive = true;
    GameController::ins->waitResume = false;
  }
  typeCube = Random::Range(0, Size(cubeMesh));
  ChangeMySkybox();
  CheckLevel();
  listEnemy.clear();
  if (ManagerPool::ins) ManagerPool::ins->ReLoad();
  listCube.clear();
  if (player) player->listPoints.clear();
  if (ContentReady()) {
    // Every fifth level is a boss level: 1 to 4 are normal, 5 is a boss, 6 is normal again. Level
    // 0 also divides evenly and gets the boss track.
    if (level % 5 != 0) {
      wave = Wave::Normal;
      CreateMap();
    } else {
      wave = Wave::Boss;
      CreateMapBoss();
    }
  }
  if (procesMap)
    if (auto* bar = procesMap->GetComponent<UI_ProcessMoveMap>()) bar->UpdateLevel();
}

void CreateaMaps::CheckLevel() {
  if (level < 0) {
    // A negative level keeps the counts it has. On the very first build there are
    // none yet, and a track of fewer than two segments could never be finished,
    // so only then the first band is drawn.
    if (countCube >= 2) return;
    Debug::LogWarning("CreateaMaps: level " + std::to_string(level) + " has no band; using the first");
  }
  // Starts on the lowest band, so a negative level, which matches no row below, still ends up with
  // usual counts.
  const Band* band = &bands[std::size(bands) - 1];
  for (const Band& b : bands)
    if (level >= b.fromLevel) {
      band = &b;
      break;
    }
  countCube = Random::Range(band->cubeLow, band->cubeHigh);
  countEnemy = Random::Range(band->enemyLow, band->enemyHigh);
  countTrap = Random::Range(band->trapLow, band->trapHigh);
}

void CreateaMaps::ChangeMySkybox() {
  if (skyboxes.empty()) {
    Debug::LogWarning("CreateaMaps: no skies; the sky stays as it is");
    return;
  }
  RenderSettings::skybox = skyboxes[Random::Range(0, Size(skyboxes))];
}

Cube* CreateaMaps::CreateFirstSegment(int (*decorations)()) {
  Cube* first = ManagerPool::ins->cubePool->Spawn(*cube, Vec3::zero, Quat::identity)->GetComponent<Cube>();
  if (!first) {
    Debug::LogError("CreateaMaps: the segment template carries no Cube");
    return nullptr;
  }
  AddSegment(*first, 0, decorations());
  return first;
}

// The number and decoration count must be set before OnStart, which passes the number on to the
// path points, places the decorations and decides whether the finish shows. Start goes in before
// end, so segment i owns listPoints[2i] and listPoints[2i + 1].
void CreateaMaps::AddSegment(Cube& c, int id, int countDeco) {
  c.countDeco = countDeco;
  c.id = id;
  c.OnStart();
  player->listPoints.push_back(c.posStart);
  player->listPoints.push_back(c.posEnd);
  listCube.push_back(&c);
}

void CreateaMaps::CreateMap() {
  if (!CreateFirstSegment([] { return 2; })) return;
  Pool& pool = *ManagerPool::ins->cubePool;
  for (int a = 0; a < countCube - 1; ++a) {
    Cube* previous = listCube[a];
    float gap = Random::Range(60.0f, 100.0f);
    // Draws below 90 collapse to the normal spacing and the rest stay as drawn: 73 becomes 80,
    // while 94 stays 94. The spacing runs from origin to origin, not from edge to edge.
    if (gap < 90) gap = normalGap;
    const Vector3 at(0, 0, previous->transform->position().z + gap);
    Cube* c = pool.Spawn(*cube, at, Quat::identity)->GetComponent<Cube>();
    AddSegment(*c, a + 1, 2);
    // The open gap is measured from the previous segment's end to this one's start. A gap that
    // rounds to 12.0005 is still below 12.001 and remains a glide.
    if (auto* pm = c->posStart->GetComponent<PointsMove>())
      pm->isJump = Vec3::Distance(previous->posEnd->position(), c->posStart->position()) > jumpGap + gapTolerance;
    // One or two enemy slots for each pass of CreateEnemy, which skips the last segment's value.
    c->countEnemy = Random::Range(1, 3);
  }
  // Traps and enemies draw from the same posSpawn lists, so traps choose first and enemies get the
  // places left over.
  CreateTrap();
  CreateEnemy();
  ManagerPool::ins->ShowObject();
}

// A boss track has three segments, at 0, 80 and 160, whatever countCube says. The bands give at
// least five, so for a banded level none of the numbers 0 to 2 passes the finish test in
// Cube::OnStart.
void CreateaMaps::CreateMapBoss() {
  auto decorations = [] { return Random::Range(2, 6); };
  if (!CreateFirstSegment(decorations)) return;
  Pool& pool = *ManagerPool::ins->cubePool;
  for (int a = 0; a < 2; ++a) {
    Cube* previous = listCube[a];
    const Vector3 at(0, 0, previous->transform->position().z + bossGap);
    Cube* c = pool.Spawn(*cube, at, Quat::identity)->GetComponent<Cube>();
    AddSegment(*c, a + 1, decorations());
    // Cleared explicitly because a pooled segment may carry the flag from an earlier normal track.
    if (auto* pm = c->posStart->GetComponent<PointsMove>()) pm->isJump = false;
  }
  player->OnStart();
  CreateBoss();
}

void CreateaMaps::CreateTrap() {
  // Six is the smallest count that leaves something to draw: the range below is then 1 up to but
  // excluding 2, so entry 1. With ten templates it covers entries 1 to 5.
  if (Size(listPrefabsTrap) < 6) {
    Debug::LogError("CreateaMaps: at least six trap templates are needed; no traps placed");
    return;
  }
  Pool& pool = *ManagerPool::ins->trapPool;
  int remaining = countTrap;
  // Walks back from the last but one segment to segment 1, so the first and last get no trap.
  // Seven segments allow at most five traps; a segment without a free place is passed over and
  // uses up none of the wanted count.
  for (int s = std::min(countCube, Size(listCube)) - 2; s >= 1 && remaining > 0; --s) {
    Cube& segment = *listCube[s];
    if (segment.posSpawn.empty()) {
      Debug::LogWarning("CreateaMaps: segment " + std::to_string(segment.id) + " has no free place for a trap");
      continue;
    }
    const int p = Random::Range(0, Size(segment.posSpawn));
    const int t = Random::Range(1, Size(listPrefabsTrap) - 4);  // entry 0 and the last four stay unplaced
    const Template& from = *listPrefabsTrap[t];
    const Vector3 place = segment.posSpawn[p]->position();
    Transform* trap = pool.Spawn(from, place, Quat::identity);
    segment.posSpawn.erase(segment.posSpawn.begin() + p);
    trap->SetRotation(from.localRotation);
    trap->SetPosition(Vector3(place.x, place.y + from.localPosition.y, place.z));  // the template's own height
    if (auto* tr = trap->GetComponent<Trap>()) tr->OnStart();
    --remaining;
  }
}

// Uses up the place even when the template carries no Enemy, so indexes into posSpawn are stale
// after this call. The player and segment number are assigned after OnStart, which therefore
// cannot count on them.
void CreateaMaps::PlaceEnemy(Cube& segment, int place, const Template& t) {
  Transform* e = ManagerPool::ins->enemyPool->Spawn(t, segment.posSpawn[place]->position(), facePlayer);
  Enemy* enemy = e->GetComponent<Enemy>();
  if (enemy) enemy->OnStart();
  segment.posSpawn.erase(segment.posSpawn.begin() + place);
  if (!enemy) {
    Debug::LogError("CreateaMaps: enemy template " + t.name + " carries no Enemy");
    return;
  }
  enemy->player = player;
  enemy->idCube = segment.id;
  listEnemy.push_back(enemy);
}

void CreateaMaps::CreateEnemy() {
  if (listCube.empty()) return;
  // The guard stands on the first free place of the last segment built.
  Cube& last = *listCube.back();
  // The guard is extra and does not reduce countEnemy.
  const int guard = Random::Range(0, Size(listPrefabsEnemy));
  if (last.posSpawn.empty())
    Debug::LogWarning("CreateaMaps: the last segment has no free place for its guard");
  else
    PlaceEnemy(last, 0, *listPrefabsEnemy[guard]);

  int remaining = countEnemy;
  // One pass fills each middle segment's one or two slots, so two passes give a segment at most
  // four enemies. countEnemy is a ceiling, not a promise: five segments have three middle ones and
  // hold at most 12. A full segment ends only its own loop, while reaching the count ends the
  // pass.
  auto pass = [&] {
    for (int s = std::min(countCube, Size(listCube)) - 2; s >= 1; --s) {
      Cube& segment = *listCube[s];
      for (int slot = 0; slot < segment.countEnemy; ++slot) {
        if (remaining <= 0) return;
        if (segment.posSpawn.empty()) {
          Debug::LogWarning("CreateaMaps: segment " + std::to_string(segment.id) + " has no free place for an enemy");
          break;
        }
        const int p = Random::Range(0, Size(segment.posSpawn));
        const int t = Random::Range(0, Size(listPrefabsEnemy));
        PlaceEnemy(segment, p, *listPrefabsEnemy[t]);
        --remaining;
      }
    }
  };
  pass();
  if (remaining > 0) pass();  // a second pass, never a third
}

// The list is emptied before the checks, so a failed build leaves no boss from an earlier level in
// it.
void CreateaMaps::CreateBoss() {
  listBoss.clear();
  if (Size(listCube) < 2 || listCube[1]->posSpawn.size() < 2) {
    Debug::LogError("CreateaMaps: the boss needs two free places on segment 1");
    return;
  }
  if (idBoss < 0 || idBoss >= Size(listPrefabsBoss)) {
    Debug::LogWarning("CreateaMaps: idBoss " + std::to_string(idBoss) + " is out of range; using 0");
    idBoss = 0;
  }
  const Template& from = *listPrefabsBoss[idBoss];
  Transform* t = ManagerPool::ins->enemyPool->Spawn(from, listCube[1]->posSpawn[1]->position(), Quat::identity);
  DOKill(t);  // a pooled boss may still carry its last approach
  t->SetRotation(from.localRotation);
  Boss* boss = t->GetComponent<Boss>();
  if (!boss) {
    Debug::LogError("CreateaMaps: boss template " + from.name + " carries no Boss");
    return;
  }
  boss->player = player;
  boss->endAtk = false;
  boss->OnStart();
  const Tier* tier = &tiers[std::size(tiers) - 1];
  for (const Tier& candidate : tiers)
    if (level >= candidate.fromLevel) {
      tier = &candidate;
      break;
    }
  boss->level = tier->tier;
  boss->baseHealt = tier->health;
  // The level's play time and the boss's approach share one number; keep them equal when changing
  // a tier.
  if (GameController::ins) GameController::ins->timePlay = tier->approachSeconds;
  boss->duration = tier->approachSeconds;
  // Started again because the tier, health and duration were not yet set at the first OnStart.
  boss->OnStart();
  listBoss.push_back(boss);
}

}  // namespace fl
