// The boss base in a real boss level: the collapse and the win it pays, the
// approach and the strike (one death however many checks pass), the revive, and
// the minion call's free points.
#include <cmath>

#include "BossFixture.h"
#include "game/bosses/Boss_Buggy.h"
#include "game/bosses/Boss_Garou.h"
#include "game/level/UI_ProcessMoveMap.h"
#include "game/player/Player.h"
#include "content/Layers.h"
#include "game/enemies/Bullet.h"
#include "game/level/ManagerPool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/pool/Pool.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace fl {
namespace {

int ActiveTweens(Transform* t) { return t->gameObject->scene().System<TweenManager>().CountOf(t); }

// A boss with 2 health hit once falls as a ragdoll, logs "BossOveride", freezes the
// level, and wins it 2 s later with 75 plus the rounded seconds left and one key.
TEST_F(BossFixture, TwoHealthBossFallsAndWinsTwoSecondsLater) {
  auto* boss = StartBoss<Boss_Garou>("Boss_Garou");
  Frames(1);
  const int keys = gc->countKey;
  const float money = gc->totalMoneyAnim;
  boss->Healt = 2;
  Hit(*boss);
  EXPECT_FLOAT_EQ(boss->Healt, 0);
  EXPECT_TRUE(boss->isDead);
  EXPECT_TRUE(sink.Contains("BossOveride"));
  EXPECT_TRUE(boss->isRagdollActive());
  EXPECT_EQ(gc->gs, GameStage::Wait);
  EXPECT_EQ(Sounds("nhanvat_NamChet"), 1);
  const float left = gc->timePlay;
  Run(1.9f);
  EXPECT_EQ(Records("win"), 0);
  Run(0.2f);
  ASSERT_EQ(Records("win"), 1);
  EXPECT_FLOAT_EQ(gc->money, 75 + std::nearbyint(left));
  EXPECT_FLOAT_EQ(gc->totalMoneyAnim, money + 75 + std::nearbyint(left));
  EXPECT_EQ(gc->countKey, keys + 1);
  EXPECT_EQ(PlayerPrefs::GetInt("key", 0), keys + 1);
  Hit(*boss);
  Run(3);
  EXPECT_EQ(Records("win"), 1) << "damage after the fall changes nothing";
}

// The progress bar of a boss level shows the boss's lost health.
TEST_F(BossFixture, ProgressBarShowsLostHealth) {
  auto* boss = StartBoss<Boss_Garou>("Boss_Garou");
  Hits(*boss, 2);
  Frames(1);
  EXPECT_NEAR(UI_ProcessMoveMap::ins->fill->fillAmount, 4.0f / 30.0f, 1e-5f);
}

// Not killed in time, the boss ends its approach 15 in front of the player, slides
// onto it and kills it once: the death comes 0.5 s after the first passing check,
// "attack" when the slide ends, and every later check's death is dropped.
TEST_F(BossFixture, UnbeatenBossStrikesOnce) {
  auto* boss = StartBoss<Boss_Garou>("Boss_Garou");
  boss->duration = 1;
  PlaceAhead(*boss, 40, 4);
  Frames(1);
  ASSERT_TRUE(boss->isMove);
  int frames = 0;
  while (std::fabs(Ahead(*boss)) >= 18 && frames < 120) {
    Frames(1);
    ++frames;
  }
  ASSERT_LT(std::fabs(Ahead(*boss)), 18.0f);
  EXPECT_FALSE(player->isDead);
  Frames(29);
  EXPECT_FALSE(player->isDead) << "still sliding";
  EXPECT_FALSE(boss->endAtk);
  Frames(2);
  EXPECT_TRUE(player->isDead);
  EXPECT_TRUE(boss->endAtk);
  EXPECT_EQ(boss->anim->currentState(), "attack");
  Run(2);
  EXPECT_NEAR(boss->transform->position().x, player->transform->position().x, 1e-3f) << "onto the player";
  EXPECT_NEAR(Ahead(*boss), 15, 1e-3f);
  EXPECT_EQ(Records("death"), 1);
  EXPECT_EQ(Records("playerDeath"), 1);
}

// The strike distances are strict: 18 for the skill bosses, 15 for the Buggy,
// whose approach ends 10 in front.
struct ReachCase {
  const char* kind;
  float ahead;
  bool strikes;
};
class StrikeReach : public BossFixture, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(StrikeReach, StrikesOnlyWithinReach) {
  const ReachCase c = GetParam();
  auto* boss = StartBoss(c.kind);
  boss->duration = 60;  // a crawl: the distance stays where the case puts it
  PlaceAhead(*boss, c.ahead, 3);
  Run(0.6f);
  EXPECT_EQ(player->isDead, c.strikes);
  EXPECT_EQ(boss->endAtk, c.strikes);
}

INSTANTIATE_TEST_SUITE_P(Edges, StrikeReach,
                         ::testing::Values(ReachCase{"Boss_Garou", 18.05f, false}, ReachCase{"Boss_Garou", 17.9f, true},
                                           ReachCase{"Boss_Buggy", 15.05f, false}, ReachCase{"Boss_Buggy", 14.9f, true}),
                         [](const auto& testCase) {
                           return std::string(testCase.param.kind + 5) + (testCase.param.strikes ? "Within" : "Beyond");
                         });

TEST_F(BossFixture, BuggyApproachEndsTenInFront) {
  auto* boss = StartBoss<Boss_Buggy>("Boss_Buggy");
  boss->duration = 1;
  Run(1.2f);
  EXPECT_NEAR(Ahead(*boss), 10, 1e-3f);
}

// A boss that falls during its slide kills nobody: the level is won, not lost.
TEST_F(BossFixture, BossFallingInItsSlideKillsNobody) {
  auto* boss = StartBoss<Boss_Garou>("Boss_Garou");
  PlaceAhead(*boss, 17, 3);
  Frames(10);
  ASSERT_FALSE(boss->endAtk);
  boss->Healt = 2;
  Hit(*boss);
  Run(3);
  EXPECT_FALSE(player->isDead);
  EXPECT_EQ(Records("death"), 0);
  EXPECT_EQ(Records("win"), 1);
}

// The player dies (the revive screen pauses the boss), is revived, and the first
// touch resumes play: the game controller revives the boss with the player.
void DieAndRevive(BossFixture& f, Boss& boss) {
  f.player->isDead = true;
  f.gc->gs = GameStage::Wait;
  DOPause(boss.transform);
  f.gc->canRevive = false;
  f.gc->OnClick();
  f.gc->gs = GameStage::Play;
}

TEST_F(BossFixture, ReviveWithBossNearRestartsFromSeventyAhead) {
  auto* boss = StartBoss<Boss_Garou>("Boss_Garou");
  Frames(1);
  PlaceAhead(*boss, 20, 2);
  DieAndRevive(*this, *boss);
  EXPECT_FALSE(player->isDead);
  EXPECT_NEAR(Ahead(*boss), 70, 1e-3f);
  EXPECT_NEAR(boss->transform->position().x, player->transform->position().x, 1e-3f);
  EXPECT_FLOAT_EQ(boss->duration, 8);
  EXPECT_FALSE(boss->endAtk);
  Frames(1);
  EXPECT_TRUE(boss->isMove);
  EXPECT_EQ(ActiveTweens(boss->transform), 1);
  Run(4);
  EXPECT_NEAR(Ahead(*boss), 70 - (70 - 15) * (4.0f + 1.0f / 60) / 8, 0.3f) << "an 8 s approach";
}

TEST_F(BossFixture, ReviveWithBossFarResumesAndAddsAnApproach) {
  auto* boss = StartBoss<Boss_Garou>("Boss_Garou");
  Frames(1);
  ASSERT_EQ(ActiveTweens(boss->transform), 1);
  PlaceAhead(*boss, 30, 2);
  const float duration = boss->duration;
  DieAndRevive(*this, *boss);
  EXPECT_NEAR(Ahead(*boss), 30, 1e-3f) << "stays where it was";
  EXPECT_FLOAT_EQ(boss->duration, duration);
  EXPECT_FALSE(boss->isMove);
  Frames(1);
  EXPECT_TRUE(boss->isMove);
  EXPECT_EQ(ActiveTweens(boss->transform), 2) << "the resumed approach and a fresh one";
}

// Spawn(2) with no free point: four are freed, two used, two left for the next call.
TEST_F(BossFixture, MinionCallUsesUpFreedPoints) {
  auto* boss = StartBoss<Boss_Garou>("Boss_Garou");
  boss->listPosEnemy.clear();
  const size_t enemies = CreateaMaps::ins->listEnemy.size();
  boss->Spawn(2);
  EXPECT_EQ(boss->listPosEnemy.size(), 2u);
  ASSERT_EQ(CreateaMaps::ins->listEnemy.size(), enemies + 2);
  for (size_t i = enemies; i < enemies + 2; ++i) {
    Enemy* m = CreateaMaps::ins->listEnemy[i];
    EXPECT_FLOAT_EQ(m->rangeAtk, 999);
    EXPECT_EQ(m->player, player);
    EXPECT_TRUE(m->gameObject->activeInHierarchy());
    EXPECT_FALSE(m->isDead);
  }
  EXPECT_EQ(Sounds("TrainerBattleMan"), 1);
  boss->Spawn(2);
  EXPECT_EQ(boss->listPosEnemy.size(), 4u);
  boss->isDead = true;
  boss->Spawn(2);
  boss->SpawnBullet();
  EXPECT_EQ(boss->listPosEnemy.size(), 4u) << "a dead boss calls no one";
  EXPECT_EQ(Records("shot"), 0);
}

// A shot leaves one of the four muzzles aimed at the player, and a punch sends it
// back along its path into the boss.
TEST_F(BossFixture, PunchedShotHurtsTheBoss) {
  auto* boss = StartBoss<Boss_Garou>("Boss_Garou");
  Frames(1);
  PlaceAhead(*boss, 40);
  DOKill(boss->transform);  // it waits where it is
  boss->SpawnBullet();
  ASSERT_EQ(Records("shot"), 1);
  EXPECT_EQ(Sounds("canon_explode"), 1);
  Pool* bullets = ManagerPool::ins->bulletPool;
  Bullet* shot = bullets->At(bullets->Count() - 1)->GetComponent<Bullet>();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->enemy, boss);
  EXPECT_LT(Vec3::Normalize(shot->dir).z, -0.9f) << "flies down the track at the player";
  Frames(10);
  // A fist's hit box where the shot now is.
  GameObject* fist = engine->scene.CreateGameObject("fist");
  fist->tag = "NamDam";
  fist->layer = Layers::Fist;
  auto* rb = fist->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  auto* box = fist->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {1, 1, 1};
  fist->transform->SetPosition(shot->transform->position());
  Frames(2);
  fist->SetActive(false);
  ASSERT_TRUE(shot->counter);
  const float before = boss->Healt;
  Run(1.5f);
  EXPECT_FLOAT_EQ(boss->Healt, before - 2);
}

}  // namespace
}  // namespace fl
