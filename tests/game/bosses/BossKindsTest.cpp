// The six kinds: hits to a skill, the 0.5 s lock, Naraku's one blink, the
// centipede's turns, a tier III brute's spaced shots, the crocodile's storm, and the
// Buggy's split, heal and fall.
#include <cmath>

#include "BossFixture.h"
#include "game/bosses/Boss_Abomination.h"
#include "game/bosses/Boss_Buggy.h"
#include "game/bosses/Boss_Crocodile.h"
#include "game/bosses/Boss_ElderCentipede.h"
#include "game/bosses/Boss_Naraku.h"
#include "game/bosses/Buggy.h"
#include "game/level/ManagerPool.h"
#include "game/traps/Trap_SandStom.h"
#include "game/player/ShakeCamera.h"
#include "game/player/VirtualCamera.h"
#include "platform/pool/Pool.h"

namespace fl {
namespace {

// Degrees between two rotations.
float AngleBetween(Quaternion a, Quaternion b) {
  const float d = std::fabs(glm::dot(a, b));
  return glm::degrees(2 * std::acos(std::min(1.0f, d)));
}

struct KindCase {
  const char* kind;
  int hitsForSkill;
  const char* skillRecord;  // what the trace shows when the skill fires
};
class SkillThreshold : public BossFixture, public ::testing::WithParamInterface<KindCase> {};

// The hit before the threshold fires nothing, the one on it fires one skill.
TEST_P(SkillThreshold, FiresOnTheNthAcceptedHit) {
  const KindCase c = GetParam();
  auto* boss = StartBoss(c.kind);
  boss->baseHealt = boss->Healt = 100;  // lives through the count
  Hits(*boss, c.hitsForSkill - 1);
  EXPECT_EQ(Records(c.skillRecord), 0);
  Hits(*boss, 1);
  EXPECT_EQ(Records(c.skillRecord), 1);
  EXPECT_FLOAT_EQ(boss->Healt, 100 - 2.0f * c.hitsForSkill);
}

// A second hit 0.3 s after an accepted one is lost to the lock and costs nothing.
TEST_P(SkillThreshold, HitInTheLockIsLost) {
  auto* boss = StartBoss(GetParam().kind);
  Frames(1);
  Hit(*boss);
  EXPECT_TRUE(boss->takeDame);
  Run(0.3f);
  Hit(*boss);
  EXPECT_FLOAT_EQ(boss->Healt, 28);
  Run(0.25f);
  EXPECT_FALSE(boss->takeDame);
  Hit(*boss);
  EXPECT_FLOAT_EQ(boss->Healt, 26);
  EXPECT_EQ(Records("hit"), 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SkillThreshold,
                         ::testing::Values(KindCase{"Boss_Abomination", 5, "bossSkill"},
                                           KindCase{"Boss_Crocodile", 5, "bossSkill"},
                                           KindCase{"Boss_ElderCentipede", 5, "bossSkill"},
                                           KindCase{"Boss_Garou", 10, "bossSkill"},
                                           KindCase{"Boss_Naraku", 5, "bossSkill"},
                                           KindCase{"Boss_Buggy", 5, "split"}),
                         [](const auto& testCase) { return std::string(testCase.param.kind + 5); });

// The taunt comes on an accepted hit when its cooldown has run out, then not for 5 s.
TEST_F(BossFixture, TauntAtMostEveryFiveSeconds) {
  auto* boss = StartBoss<Boss_Abomination>("Boss_Abomination");
  boss->timeAct = 0;
  Hits(*boss, 3);
  EXPECT_EQ(Sounds("rex_roar"), 1);
  EXPECT_GT(boss->timeAct, 3);
  Run(4);
  Hits(*boss, 1);
  EXPECT_EQ(Sounds("rex_roar"), 2);
}

// Naraku blinks on the third accepted hit (2 + 2 + 2 reaches 5), four times, and
// never again in its life.
TEST_F(BossFixture, NarakuBlinksOnceOnTheThirdHit) {
  auto* boss = StartBoss<Boss_Naraku>("Boss_Naraku");
  boss->hpSkill = 0;
  boss->baseHealt = boss->Healt = 100;
  Hits(*boss, 2);
  EXPECT_EQ(Records("blink"), 0);
  Hit(*boss);
  EXPECT_EQ(Records("blink"), 1);
  EXPECT_EQ(boss->hpSkill, Boss_Naraku::blinked);
  Run(6);
  EXPECT_EQ(Records("blink"), 4);
  EXPECT_EQ(Sounds("ShakeGround"), 4);
  EXPECT_FLOAT_EQ(boss->transform->position().x, 0) << "back on the middle after the last blink";
  Hits(*boss, 6);
  EXPECT_EQ(Records("blink"), 4);
  EXPECT_LT(boss->hpSkill, 0);
}

// The centipede turns at each accepted hit while moving; the hit that fires the skill
// and hits during the skill keep its direction.
TEST_F(BossFixture, CentipedeTurnsWhenHitWhileMoving) {
  auto* boss = StartBoss<Boss_ElderCentipede>("Boss_ElderCentipede");
  boss->baseHealt = boss->Healt = 100;
  boss->hpTake = 0;
  boss->duration = 60;
  PlaceAhead(*boss, 60, 0);  // in the middle: no weave flip during the test
  Frames(1);
  for (int i = 0; i < 4; ++i) {
    const bool before = boss->moveLeft;
    Hit(*boss);
    EXPECT_NE(boss->moveLeft, before) << "hit " << i + 1;
    Run(0.6f);
  }
  const bool before = boss->moveLeft;
  Hit(*boss);  // the fifth: the skill
  EXPECT_EQ(boss->st, Boss::StageBoss::Atk);
  EXPECT_EQ(boss->moveLeft, before);
  Run(0.6f);
  Hit(*boss);
  EXPECT_EQ(boss->moveLeft, before) << "hit during the skill";
  Run(3);
  EXPECT_EQ(boss->st, Boss::StageBoss::Move);
}

// A tier III brute's skill: 1 s wind-up, four minions and one shot, two more shots
// 0.3 s later.
TEST_F(BossFixture, TierThreeAbominationSpacesItsShots) {
  auto* boss = StartBoss<Boss_Abomination>("Boss_Abomination", 100);
  ASSERT_EQ(boss->level, Boss::LevelBoss::III);
  boss->hpTake = 8;
  boss->listPosEnemy.clear();
  Frames(1);
  const size_t enemies = CreateaMaps::ins->listEnemy.size();
  Hit(*boss);
  Run(0.9f);
  EXPECT_EQ(ShotsBy("Boss_Abomination"), 0);
  Run(0.15f);
  EXPECT_EQ(ShotsBy("Boss_Abomination"), 1);
  EXPECT_EQ(CreateaMaps::ins->listEnemy.size(), enemies + 4);
  EXPECT_EQ(Sounds("CRUNCHERIZEHIT"), 1);
  EXPECT_FLOAT_EQ(ShakeCamera::ins->cam->noise.amplitudeGain, 5);
  Run(0.2f);
  EXPECT_EQ(ShotsBy("Boss_Abomination"), 1);
  Run(0.15f);
  EXPECT_EQ(ShotsBy("Boss_Abomination"), 3);
}

// The crocodile's skill raises the sand storm 2 in front of it.
TEST_F(BossFixture, CrocodileRaisesTheSandStorm) {
  auto* boss = StartBoss<Boss_Crocodile>("Boss_Crocodile");
  boss->hpTake = 8;
  Frames(1);
  Hit(*boss);
  EXPECT_EQ(boss->st, Boss::StageBoss::Atk);
  Run(1.05f);
  ASSERT_EQ(Records("sandStorm"), 1);
  EXPECT_EQ(Sounds("JetFly"), 1);
  EXPECT_EQ(Sounds("throwbox"), 1);
  Run(2);
  EXPECT_EQ(boss->st, Boss::StageBoss::Move);
}

// A storm still blowing after the crocodile fell reaches the player, but the level
// is won, not lost: no revive screen opens over the win.
TEST_F(BossFixture, StormAfterTheCrocodileFellLosesNothing) {
  auto* boss = StartBoss<Boss_Crocodile>("Boss_Crocodile");
  boss->duration = 60;
  PlaceAhead(*boss, 21);
  boss->hpTake = 8;
  Frames(1);
  Hit(*boss);
  Run(1.05f);
  ASSERT_EQ(Records("sandStorm"), 1);
  boss->Healt = 2;
  Hit(*boss);
  ASSERT_TRUE(boss->isDead);
  Run(2.2f);
  EXPECT_EQ(Records("win"), 1);
  for (const auto& r : sink.RecordsOf("event")) {
    if (r.fields.value("name", std::string()) == "level_finish") {
      EXPECT_EQ(r.fields["params"]["result"]["string"], "win") << "no lose is reported";
    }
  }
  Pool* bullets = ManagerPool::ins->bulletPool;
  bool reached = false;
  for (int i = 0; i < bullets->Count(); ++i)
    if (bullets->At(i)->GetComponent<Trap_SandStom>())
      reached = std::fabs(bullets->At(i)->position().z - PlayerZ()) < 3;
  EXPECT_TRUE(reached) << "the storm did blow into the player";
}

// Five hits split the Buggy; the rejoin heals 2, so it has lost 8 net.
TEST_F(BossFixture, BuggySplitsAndHealsOnRejoin) {
  auto* boss = StartBoss<Boss_Buggy>("Boss_Buggy");
  boss->hpTake = 0;
  boss->duration = 60;
  Frames(1);
  Hits(*boss, 4);
  EXPECT_TRUE(boss->buggy1->activeSelf());
  Hit(*boss);
  EXPECT_FALSE(boss->buggy1->activeSelf());
  EXPECT_TRUE(boss->buggy2->activeSelf());
  EXPECT_EQ(boss->st, Boss::StageBoss::Atk);
  EXPECT_EQ(boss->b2->currentState(), "segment");
  Run(1.05f);
  EXPECT_EQ(Records("heal"), 1);
  EXPECT_EQ(boss->st, Boss::StageBoss::Move);
  Run(0.4f);
  EXPECT_TRUE(boss->buggy1->activeSelf());
  EXPECT_FALSE(boss->buggy2->activeSelf());
  EXPECT_FLOAT_EQ(boss->Healt, 30 - 8);
}

struct SplitCase {
  int level;
  int minions, shots;
};
class BuggySplit : public BossFixture, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(BuggySplit, CallsByTier) {
  const SplitCase c = GetParam();
  auto* boss = StartBoss<Boss_Buggy>("Boss_Buggy", c.level);
  boss->hpTake = 8;
  boss->listPosEnemy.clear();
  Frames(1);
  const size_t enemies = CreateaMaps::ins->listEnemy.size();
  Hit(*boss);
  Run(1.05f);
  EXPECT_EQ(CreateaMaps::ins->listEnemy.size(), enemies + c.minions);
  EXPECT_EQ(ShotsBy("Boss_Buggy"), c.shots);
}

INSTANTIATE_TEST_SUITE_P(Tiers, BuggySplit, ::testing::Values(SplitCase{5, 1, 1}, SplitCase{50, 2, 2}, SplitCase{100, 3, 2}),
                         [](const auto& testCase) { return "Level" + std::to_string(testCase.param.level); });

// The Buggy dies by tipping over and flying off down the track: no ragdoll, no
// scream; the level is won 2 s later.
TEST_F(BossFixture, BuggyFallsForwardWithoutRagdoll) {
  auto* boss = StartBoss<Boss_Buggy>("Boss_Buggy");
  Frames(1);
  const float z = boss->transform->position().z;
  boss->Healt = 2;
  Hit(*boss);
  EXPECT_TRUE(boss->isDead);
  EXPECT_TRUE(sink.Contains("BossOveride"));
  EXPECT_FALSE(boss->isRagdollActive());
  EXPECT_EQ(Sounds("ugh1"), 1);
  EXPECT_EQ(Sounds("nhanvat_NamChet"), 0);
  Run(1);
  EXPECT_GT(boss->transform->position().z, z + 1) << "flies away along +z";
  EXPECT_GT(AngleBetween(boss->body->rotation(), boss->transform->rotation()), 45) << "tipped over";
  EXPECT_EQ(Records("win"), 0);
  Run(1.1f);
  EXPECT_EQ(Records("win"), 1);
  // Taken out again for the next boss level, it stands upright and solid.
  boss->OnStart();
  EXPECT_FLOAT_EQ(AngleBetween(boss->body->localRotation, Quat::identity), 0);
  EXPECT_TRUE(boss->buggy1->activeSelf());
  EXPECT_FLOAT_EQ(boss->Healt, boss->baseHealt);
}

// The display buggy splits and rejoins the same way, with no fight attached.
TEST_F(BossFixture, DisplayBuggySplitsAndRejoins) {
  auto* boss = StartBoss<Boss_Buggy>("Boss_Buggy");
  auto* display = boss->gameObject->AddComponent<Buggy>();
  display->buggy1 = boss->buggy1;
  display->buggy2 = boss->buggy2;
  display->b1 = boss->b1;
  display->b2 = boss->b2;
  display->StartCoroutine(display->Tach());
  EXPECT_FALSE(boss->buggy1->activeSelf());
  EXPECT_EQ(boss->b2->currentState(), "segment");
  Run(0.5f);
  display->StartCoroutine(display->Hop());
  EXPECT_EQ(boss->b2->currentState(), "regroup1");
  EXPECT_FALSE(boss->buggy1->activeSelf());
  Run(0.4f);
  EXPECT_TRUE(boss->buggy1->activeSelf());
  EXPECT_FALSE(boss->buggy2->activeSelf());
  EXPECT_EQ(boss->b1->currentState(), "move");
}

}  // namespace
}  // namespace fl
