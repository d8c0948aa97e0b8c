// The brawler: its two strict ranges, a kill during the wind-up, and the spent
// brawler after its strike landed.
#include "FightFixture.h"
#include "TestNames.h"
#include "game/enemies/Enemy_VoSi.h"

namespace fl {
namespace {

struct ApproachCase {
  float distance;
  bool walks;
  bool strikes;
};

class ApproachTest : public FightFixture, public ::testing::WithParamInterface<ApproachCase> {};

TEST_P(ApproachTest, RangesAreStrict) {
  const ApproachCase c = GetParam();
  auto* b = SpawnEnemy<Enemy_VoSi>("Enemy_VoSi", {0, 0, c.distance});
  engine.RunFrames(1);
  EXPECT_EQ(b->tw2.IsActive(), c.walks);
  EXPECT_EQ(b->whileAtk, c.strikes);
  EXPECT_EQ(b->stEnemy == Enemy::StageEnemy::Atk, c.strikes);
  EXPECT_EQ(Sounds("ThrowSword"), c.strikes ? 1 : 0);
  if (c.walks) {
    EXPECT_LT(b->transform->position().z, c.distance);
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, ApproachTest,
                         ::testing::Values(ApproachCase{100, false, false}, ApproachCase{99.9f, true, false},
                                           ApproachCase{10, true, false}, ApproachCase{9.9f, false, true}),
                         [](const auto& testCase) {
                           const ApproachCase& c = testCase.param;
                           return "At" + test::NameOf(c.distance) + (c.strikes ? "Strikes" : c.walks ? "Walks" : "Waits");
                         });

// Killed in the 0.7 s wind-up, the strike never lands.
TEST_F(FightFixture, BrawlerKilledInWindUpStrikesNothing) {
  auto* b = SpawnEnemy<Enemy_VoSi>("Enemy_VoSi", {0, 0, 5});
  engine.RunFrames(1);
  ASSERT_TRUE(b->whileAtk);
  Seconds(0.3f);
  b->StartCoroutine(b->TakeDame(2));
  b->StartCoroutine(b->TakeDame(2));
  ASSERT_TRUE(b->isDead);
  Seconds(1);
  EXPECT_FALSE(player->isDead);
  EXPECT_EQ(Sounds("HitPlayer"), 0);
  EXPECT_TRUE(b->isRagdollActive());
}

// The strike lands 0.7 s after it began even though the player has stepped out of
// the range (the brawler follows during the wind-up); the spent brawler then cannot
// be hurt, does not switch to a ragdoll and, after a revive, no longer approaches.
TEST_F(FightFixture, StruckBrawlerIsSpent) {
  auto* b = SpawnEnemy<Enemy_VoSi>("Enemy_VoSi", {0, 0, 5});
  engine.RunFrames(1);
  player->transform->SetPosition({0, 0, -8});
  engine.RunFrames(40);
  EXPECT_FALSE(player->isDead) << "still in the wind-up";
  engine.RunFrames(4);
  EXPECT_TRUE(player->isDead);
  EXPECT_TRUE(b->isDead);
  EXPECT_EQ(Sounds("HitPlayer"), 1);
  EXPECT_FALSE(b->isRagdollActive());

  Seconds(2);  // the approach tweens of the wind-up run out
  player->isDead = false;  // a revive
  gc->gs = GameStage::Play;
  const Vector3 at = b->transform->position();
  Punch(Zone(*b, HitEnemy::BodyPart::dau)->transform->position());
  EXPECT_FLOAT_EQ(b->Healt, b->baseHealt);
  Seconds(0.5f);
  EXPECT_EQ(b->transform->position(), at) << "a spent brawler stands still";
  EXPECT_FALSE(player->isDead);
}

}  // namespace
}  // namespace fl
