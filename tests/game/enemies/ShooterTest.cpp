// The shooters' per-frame step: the range along z, a passed shooter, the cooldown's
// edges, the wind-up before the shot, and a thrower killed with a barrel in hand.
#include <algorithm>

#include "FightFixture.h"
#include "TestNames.h"
#include "game/enemies/Enemy_NemThung.h"
#include "platform/physics/Collider.h"

namespace fl {
namespace {

struct RangeCase {
  float ahead;     // shooter z minus player z
  float timeAtk;   // the cooldown it starts with
  bool attacks;
};

class ShooterRangeTest : public FightFixture, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ShooterRangeTest, AttacksWithinRangeOnceTheCooldownIsNegative) {
  const RangeCase c = GetParam();
  player->transform->SetPosition({20, 0, 0});  // off the shooter's line: the test watches the shooter, not the hit
  Enemy* e = SpawnEnemy("Enemy_Alien", {0, 0, c.ahead});
  e->timeAtk = c.timeAtk;
  engine.RunFrames(1);
  EXPECT_EQ(e->timeAtk == e->baseTimeAtk, c.attacks);
  if (c.timeAtk == 0) {
    EXPECT_EQ(e->timeAtk, 0) << "a cooldown of exactly 0 never counts down";
  }
  EXPECT_EQ(pools->bulletPool->Count(), 0) << "the shot waits for the wind-up";
  Seconds(0.75f);
  EXPECT_EQ(pools->bulletPool->Count(), c.attacks ? 1 : 0);
  if (c.timeAtk == 0) {
    EXPECT_EQ(e->timeAtk, 0);
  }
  if (c.attacks) {
    EXPECT_EQ(Sounds("ShootGun"), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, ShooterRangeTest,
                         ::testing::Values(RangeCase{100, -1, false}, RangeCase{99.9f, -1, true},
                                           RangeCase{-40, -1, true},  // passed: shoots from behind
                                           RangeCase{50, 0, false}, RangeCase{50, -0.01f, true}),
                         [](const auto& testCase) {
                           const RangeCase& c = testCase.param;
                           return "Ahead" + test::NameOf(c.ahead) + "Cooldown" + test::NameOf(c.timeAtk) +
                                  (c.attacks ? "Attacks" : "Holds");
                         });

// While the stage is Wait the shooter neither counts down nor attacks.
TEST_F(FightFixture, ShooterFreezesInWait) {
  Enemy* e = SpawnEnemy("Enemy_Bandit", {0, 0, 50});
  e->timeAtk = 0.5f;
  gc->gs = GameStage::Wait;
  Seconds(1);
  EXPECT_FLOAT_EQ(e->timeAtk, 0.5f);
  EXPECT_EQ(pools->bulletPool->Count(), 0);
}

// Knocked out during its wind-up, a thrower drops the barrel it holds: the barrel
// leaves the hand for the bullet pool's group with its collider on, falls harmless
// where it was and goes back to the pool when it reaches the ground; it is never
// thrown.
TEST_F(FightFixture, ThrowerKnockedOutInWindUpDropsTheBarrel) {
  for (const char* kind : {"Enemy_NemThung", "Enemy_Pirate"}) {
    SCOPED_TRACE(kind);
    pools->bulletPool->DespawnAll();
    log.Clear();
    player->transform->SetPosition({20, 0, 0});
    Enemy* e = SpawnEnemy(kind, {0, 0, 50});
    e->timeAtk = -1;
    engine.RunFrames(1);
    ASSERT_EQ(pools->bulletPool->Count(), 1);
    Transform* barrel = pools->bulletPool->At(0);
    ASSERT_EQ(barrel->parent(), e->posBullet);
    const Vector3 held = barrel->position();
    e->StartCoroutine(e->TakeDame(2));
    e->StartCoroutine(e->TakeDame(2));
    ASSERT_TRUE(e->isDead);
    engine.RunFrames(1);
    EXPECT_EQ(barrel->parent(), pools->bulletPool->group());
    EXPECT_TRUE(barrel->GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(barrel->GetComponent<Bullet>()->isDead) << "a dropped barrel harms no one";
    float lowest = held.y;
    for (int i = 0; i < 120 && pools->bulletPool->IsSpawned(barrel); ++i) {
      engine.RunFrames(1);
      lowest = std::min(lowest, barrel->position().y);
      EXPECT_NEAR(barrel->position().x, held.x, 0.5f) << "it falls where it was";
    }
    EXPECT_FALSE(pools->bulletPool->IsSpawned(barrel)) << "the ground takes it back within 2 s";
    EXPECT_LT(lowest, 2.5f);
    EXPECT_EQ(Sounds("throwbox"), 0);
    EXPECT_FALSE(player->isDead);
    pools->enemyPool->DespawnAll();
  }
}

// A barrel dropped by a thrower knocked out mid wind-up never reaches a pirate: the
// pirate's keg is its own, and every barrel it throws can be punched.
TEST_F(FightFixture, APirateNeverThrowsABarrelLeftByAKilledThrower) {
  player->transform->SetPosition({20, 0, 0});
  auto* thrower = SpawnEnemy<Enemy_NemThung>("Enemy_NemThung", {0, 0, 50});
  thrower->timeAtk = -1;
  engine.RunFrames(1);
  ASSERT_EQ(pools->bulletPool->Count(), 1);
  Transform* dropped = pools->bulletPool->At(0);
  thrower->StartCoroutine(thrower->TakeDame(2));
  thrower->StartCoroutine(thrower->TakeDame(2));
  Seconds(10);
  ASSERT_FALSE(pools->bulletPool->IsSpawned(dropped));
  Enemy* pirate = SpawnEnemy("Enemy_Pirate", {0, 0, 50});
  pirate->timeAtk = -1;
  engine.RunFrames(1);
  ASSERT_EQ(pools->bulletPool->Count(), 1);
  Transform* keg = pools->bulletPool->At(0);
  EXPECT_NE(keg, dropped);
  EXPECT_TRUE(keg->GetComponent<BoxCollider>()->enabled());
}

}  // namespace
}  // namespace fl
