// The level builder on a real headless scene: count bands, normal and boss tracks,
// the trap and enemy passes, the finish marker, and stored levels out of the usual range.
#include <algorithm>
#include <climits>
#include <map>
#include <set>

#include "LevelFixture.h"
#include "TestNames.h"

namespace fl {
namespace {

struct BandCase {
  int level;
  int cube[2], enemy[2], trap[2];  // inclusive bounds
};

class BandTest : public LevelFixture, public ::testing::WithParamInterface<BandCase> {};

// Neighbouring levels across each band edge draw from their own band, every value of it.
TEST_P(BandTest, CountsSpanTheirBandExactly) {
  const BandCase c = GetParam();
  maps->level = c.level;
  int lo[3] = {INT_MAX, INT_MAX, INT_MAX}, hi[3] = {INT_MIN, INT_MIN, INT_MIN};
  for (int i = 0; i < 300; ++i) {
    maps->CheckLevel();
    const int v[3] = {maps->countCube, maps->countEnemy, maps->countTrap};
    for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
  }
  EXPECT_EQ(lo[0], c.cube[0]);
  EXPECT_EQ(hi[0], c.cube[1]);
  EXPECT_EQ(lo[1], c.enemy[0]);
  EXPECT_EQ(hi[1], c.enemy[1]);
  EXPECT_EQ(lo[2], c.trap[0]);
  EXPECT_EQ(hi[2], c.trap[1]);
}

INSTANTIATE_TEST_SUITE_P(Edges, BandTest,
                         ::testing::Values(BandCase{1, {5, 6}, {7, 11}, {4, 6}}, BandCase{9, {5, 6}, {7, 11}, {4, 6}},
                                           BandCase{10, {6, 7}, {8, 13}, {4, 6}}, BandCase{19, {6, 7}, {8, 13}, {4, 6}},
                                           BandCase{20, {6, 8}, {9, 15}, {2, 4}}, BandCase{79, {8, 10}, {12, 19}, {4, 5}},
                                           BandCase{80, {9, 11}, {13, 21}, {4, 6}}, BandCase{5000, {9, 11}, {13, 21}, {4, 6}}),
                         [](const auto& testCase) { return "Level" + std::to_string(testCase.param.level); });

// A normal track: segments on the z axis 80 or 90..100 apart, a jump exactly where
// the open gap exceeds 12, two path points per segment in order, the finish only on
// the last segment, the guard alone on the last segment and nobody on the first.
TEST_F(LevelFixture, NormalTrackLayout) {
  bool sawGlide = false, sawJump = false;
  for (int run = 0; run < 12; ++run) {
    Build(81);  // the densest band; 80 itself is a boss level
    ASSERT_EQ(maps->wave, Wave::Normal);
    const int n = maps->countCube;
    ASSERT_EQ(static_cast<int>(maps->listCube.size()), n);
    ASSERT_EQ(static_cast<int>(player->listPoints.size()), 2 * n);
    EXPECT_TRUE(gc->canRevive);
    EXPECT_TRUE(gc->cam->activeSelf());
    std::map<int, int> enemiesOn;
    for (Enemy* e : maps->listEnemy) ++enemiesOn[e->idCube];
    for (int i = 0; i < n; ++i) {
      Cube* c = maps->listCube[i];
      EXPECT_EQ(c->id, i);
      EXPECT_EQ(c->transform->position().x, 0);
      EXPECT_EQ(player->listPoints[2 * i], c->posStart);
      EXPECT_EQ(player->listPoints[2 * i + 1], c->posEnd);
      EXPECT_EQ(c->posStart->GetComponent<PointsMove>()->idCube, i);
      EXPECT_EQ(c->posEnd->GetComponent<PointsMove>()->idCube, i);
      EXPECT_EQ(c->dich->activeSelf(), i == n - 1) << "segment " << i;
      if (i == 0) continue;
      const float gap = Z(c) - Z(maps->listCube[i - 1]);
      EXPECT_TRUE(std::abs(gap - 80) < 1e-3f || (gap >= 90 - 1e-3f && gap <= 100 + 1e-3f)) << gap;
      const bool jump = c->posStart->GetComponent<PointsMove>()->isJump;
      EXPECT_EQ(jump, gap > 85) << gap;
      (jump ? sawJump : sawGlide) = true;
      if (i < n - 1) {
        EXPECT_TRUE(c->countEnemy == 1 || c->countEnemy == 2);
      }
    }
    EXPECT_EQ(enemiesOn.count(0), 0u);
    EXPECT_EQ(enemiesOn[n - 1], 1);
    // The guard and every other enemy face the oncoming player and know their player.
    for (Enemy* e : maps->listEnemy) {
      EXPECT_EQ(e->player, player);
      EXPECT_LT(Quat::Angle(e->transform->rotation(), Quat::Euler(0, 180, 0)), 0.01f);
    }
  }
  EXPECT_TRUE(sawGlide);
  EXPECT_TRUE(sawJump);
}

// Five segments and six traps: segments 3, 2 and 1 get one each, three stay unplaced.
TEST_F(LevelFixture, TrapPassStopsAtSegmentOne) {
  BuildNormal(5, 0, 6);
  ASSERT_EQ(pools->trapPool->Count(), 3);
  std::multiset<int> on;
  for (int i = 0; i < 3; ++i) {
    const float z = pools->trapPool->At(i)->position().z;
    for (Cube* c : maps->listCube)
      if (std::abs(z - Z(c)) < 40) on.insert(c->id);
  }
  EXPECT_EQ(on, (std::multiset<int>{1, 2, 3}));
  // Each trap took its place, so segments 1..3 have one free place fewer.
  for (int s : {1, 2, 3}) EXPECT_EQ(maps->listCube[s]->posSpawn.size(), maps->listCube[s]->posSpawn2.size() - 1);
}

// With six trap templates only entry 1 is ever placed.
TEST_F(LevelFixture, SixTrapTemplatesPlaceOnlyEntryOne) {
  maps->listPrefabsTrap.resize(6);
  BuildNormal(11, 0, 6);
  ASSERT_EQ(pools->trapPool->Count(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(pools->trapPool->At(i)->gameObject->name, maps->listPrefabsTrap[1]->name);
}

struct EnemyPassCase {
  int wanted;
  std::map<int, int> perSegment;  // segment id -> enemies, the guard included
};

class EnemyPassTest : public LevelFixture, public ::testing::WithParamInterface<EnemyPassCase> {};

// Six segments, two slots on each middle one: the first pass places 8, a second
// pass the rest up to 16, from the end of the track toward its start.
TEST_P(EnemyPassTest, TwoPassesFromTheEnd) {
  BuildNormal(6, 0, 0);
  pools->enemyPool->DespawnAll();
  maps->listEnemy.clear();
  for (Cube* c : maps->listCube) {
    c->countEnemy = 2;
    c->posSpawn = c->posSpawn2;
  }
  maps->countEnemy = GetParam().wanted;
  maps->CreateEnemy();
  std::map<int, int> on;
  for (Enemy* e : maps->listEnemy) ++on[e->idCube];
  EXPECT_EQ(on, GetParam().perSegment);
  EXPECT_EQ(pools->enemyPool->Count(), static_cast<int>(maps->listEnemy.size()));
}

INSTANTIATE_TEST_SUITE_P(Counts, EnemyPassTest,
                         ::testing::Values(EnemyPassCase{13, {{1, 2}, {2, 3}, {3, 4}, {4, 4}, {5, 1}}},
                                           EnemyPassCase{20, {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 1}}},
                                           EnemyPassCase{0, {{5, 1}}}),
                         [](const auto& testCase) { return "Wanted" + std::to_string(testCase.param.wanted); });

struct BossCase {
  int level;
  Boss::LevelBoss tier;
  float health, seconds;
};

class BossLevelTest : public LevelFixture, public ::testing::WithParamInterface<BossCase> {};

// Boss levels: three segments at 0, 80, 160 with no jumps and no finish, the boss on
// the second place of segment 1 with its tier, health and approach time.
TEST_P(BossLevelTest, ThreeSegmentsAndTheBoss) {
  const BossCase c = GetParam();
  Build(c.level);
  ASSERT_EQ(maps->wave, Wave::Boss);
  ASSERT_EQ(maps->listCube.size(), 3u);
  ASSERT_EQ(player->listPoints.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Z(maps->listCube[i]), 80.0f * i);
    EXPECT_FALSE(maps->listCube[i]->posStart->GetComponent<PointsMove>()->isJump);
    EXPECT_FALSE(maps->listCube[i]->dich->activeSelf());
  }
  EXPECT_TRUE(maps->listEnemy.empty());
  ASSERT_EQ(maps->listBoss.size(), 1u);
  auto* boss = dynamic_cast<Boss*>(maps->listBoss[0]);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->gameObject->name, maps->listPrefabsBoss[maps->idBoss]->name);
  EXPECT_EQ(boss->level, c.tier);
  EXPECT_EQ(boss->baseHealt, c.health);
  EXPECT_EQ(boss->Healt, c.health);
  EXPECT_EQ(boss->duration, c.seconds);
  EXPECT_EQ(gc->timePlay, c.seconds);
  EXPECT_EQ(boss->player, player);
  EXPECT_FALSE(boss->endAtk);
  EXPECT_FALSE(boss->isMove);
  const Vector3 place = maps->listCube[1]->posSpawn2[1]->position();
  EXPECT_LT(Vec3::Distance(boss->transform->position(), place), 1e-4f);
  EXPECT_GE(boss->transform->localScale.x, 30);
  EXPECT_LE(boss->transform->localScale.x, 40);
}

INSTANTIATE_TEST_SUITE_P(Tiers, BossLevelTest,
                         ::testing::Values(BossCase{5, Boss::LevelBoss::I, 30, 20}, BossCase{10, Boss::LevelBoss::I, 30, 20},
                                           BossCase{45, Boss::LevelBoss::I, 30, 20}, BossCase{50, Boss::LevelBoss::II, 50, 40},
                                           BossCase{100, Boss::LevelBoss::III, 80, 60}),
                         [](const auto& testCase) { return "Level" + std::to_string(testCase.param.level); });

// A level after a boss level takes every boss, segment and decoration back first.
TEST_F(LevelFixture, RebuildReturnsThePreviousLevel) {
  Build(5);
  Build(6);
  EXPECT_TRUE(maps->listBoss.empty() || !maps->listBoss[0]->gameObject->activeInHierarchy());
  EXPECT_EQ(pools->cubePool->Count(), maps->countCube);
  EXPECT_EQ(pools->enemyPool->Count(), static_cast<int>(maps->listEnemy.size()));
}

class StoredLevelTest : public LevelFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {}
};

// A stored level of 0, negative or huge is read within 1 .. maxLevel, so the next
// win cannot overflow it; given such a level anyway, the builder builds one (0 is
// a boss level) and a negative one keeps the counts it had.
TEST_P(StoredLevelTest, BuildsWithoutFault) {
  const int stored = GetParam();
  Make(&stored);
  ASSERT_EQ(maps->level, std::clamp(stored, 1, CreateaMaps::maxLevel));
  maps->level = stored;
  maps->Onstart();
  EXPECT_EQ(maps->wave, stored % 5 == 0 ? Wave::Boss : Wave::Normal);
  EXPECT_FALSE(maps->listCube.empty());
  if (stored < 0) {
    maps->countCube = 7, maps->countEnemy = 9, maps->countTrap = 3;
    maps->CheckLevel();
    EXPECT_EQ(maps->countCube, 7);
    EXPECT_EQ(maps->countEnemy, 9);
    EXPECT_EQ(maps->countTrap, 3);
  }
  if (maps->wave == Wave::Normal) {
    EXPECT_TRUE(maps->listCube.back()->dich->activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(Stored, StoredLevelTest, ::testing::Values(0, -1, -7, INT_MAX, INT_MIN),
                         [](const auto& testCase) { return "Level" + test::NameOf(testCase.param); });

// The bar's label and keys; its fill follows the boss's lost health, and stands
// still while the stage is Wait.
TEST_F(LevelFixture, ProgressBar) {
  gc->countKey = 2;
  Build(5);
  bar->gameObject->SetActive(true);
  EXPECT_EQ(bar->level->text, "5");
  ASSERT_EQ(bar->keyActive.size(), 3u);
  EXPECT_TRUE(bar->keyActive[0]->activeSelf());
  EXPECT_TRUE(bar->keyActive[1]->activeSelf());
  EXPECT_FALSE(bar->keyActive[2]->activeSelf());
  maps->listBoss[0]->Healt = 21;  // 9 of 30 lost
  gc->gs = GameStage::Wait;
  bar->Update();
  EXPECT_EQ(bar->fill->fillAmount, 0);
  gc->gs = GameStage::Play;
  bar->Update();
  EXPECT_FLOAT_EQ(bar->fill->fillAmount, 0.3f);
}

}  // namespace
}  // namespace fl
