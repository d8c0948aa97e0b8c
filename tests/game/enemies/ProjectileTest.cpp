// Projectiles: a punched shot flies back along its path and hurts what it meets
// first, a fresh one passes through enemies, a punched barrel always flies up the
// track, the cannon ball bursts where it lands, and untouched ones go back after 10 s.
#include "FightFixture.h"
#include "game/enemies/Enemy_Viking.h"
#include "platform/core/Random.h"

namespace fl {
namespace {

struct ReboundCase {
  const char* name;
  Vector3 dir;        // the shot's aim as it came in; the punch sends it back along -dir
  Vector3 player;     // where the player stands
  bool enemyHurt;
};

class ReboundTest : public FightFixture, public ::testing::WithParamInterface<ReboundCase> {};

TEST_P(ReboundTest, PunchedShotHurtsWhatItMeetsFirst) {
  const ReboundCase c = GetParam();
  player->transform->SetPosition(c.player);
  Enemy* e = SpawnEnemy("Enemy_Alien", {0, 0, 30});  // health 2: one returned shot drops it
  e->timeAtk = 100;
  Bullet* shot = SpawnBullet("Bullet_Alien", {0, 1.5f, 12});
  shot->dir = c.dir;
  Punch(shot->transform->position());
  EXPECT_TRUE(shot->isDead);
  EXPECT_TRUE(shot->counter);
  EXPECT_EQ(shot->gameObject->layer, Layers::Punched);
  Seconds(1);
  EXPECT_EQ(e->isDead, c.enemyHurt);
  EXPECT_FALSE(pools->bulletPool->IsSpawned(shot->transform)) << "it leaves at the enemy or the ground";
  EXPECT_FALSE(player->isDead) << "a punched shot is harmless to the player";
}

INSTANTIATE_TEST_SUITE_P(Paths, ReboundTest,
                         ::testing::Values(ReboundCase{"BackToTheThrower", {0, 0, -1}, {40, 0, 0}, true},
                                           // straight back through the player's body to the thrower
                                           ReboundCase{"ThroughThePlayerToTheThrower", {0, 0, -1}, {0, 0, 20}, true},
                                           // aimed up as it came, it goes down into the ground first
                                           ReboundCase{"DownIntoTheGround", {0, 1, -2}, {40, 0, 0}, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A shot nobody punched flies through an enemy's body as if it were not there, and
// still kills the player it reaches.
TEST_F(FightFixture, FreshShotPassesThroughEnemies) {
  player->transform->SetPosition({0, 0, -10});
  Enemy* e = SpawnEnemy("Enemy_Bandit", {0, 0, 20});
  e->timeAtk = 100;
  Bullet* shot = SpawnBullet("Bullet_Bandit", {0, 1.5f, 40});
  shot->dir = {0, 0, -1};
  shot->GetComponent<Rigidbody>()->AddForce({0, 0, -40}, ForceMode::Impulse);
  Seconds(1.6f);  // 50 units at 40 a second
  EXPECT_FLOAT_EQ(e->Healt, e->baseHealt);
  EXPECT_FALSE(e->isDead);
  EXPECT_TRUE(player->isDead);
  EXPECT_TRUE(pools->bulletPool->IsSpawned(shot->transform)) << "a shot that kills stays";
}

class BarrelTest : public FightFixture, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(BarrelTest, PunchedBarrelFliesUpTheTrack) {
  Random::InitState(GetParam());
  player->transform->SetPosition({40, 0, 0});
  Bullet* barrel = SpawnBullet("Bullet_Barrel", {0, 6, 20});
  barrel->GetComponent<Rigidbody>()->AddForce({0, 0, -25}, ForceMode::Impulse);  // coming at the player
  engine.RunFrames(3);
  Punch(barrel->transform->position(), {2, 2, 2});
  ASSERT_TRUE(barrel->counter);
  EXPECT_TRUE(barrel->isDead);
  EXPECT_EQ(barrel->gameObject->layer, Layers::Punched);
  EXPECT_EQ(Sounds("woodenbox"), 1);
  EXPECT_GT(barrel->GetComponent<Rigidbody>()->velocity.z, 0);
  const float z = barrel->transform->position().z;
  engine.RunFrames(10);
  EXPECT_GT(barrel->transform->position().z, z);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BarrelTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u),
                         [](const auto& testCase) { return "Seed" + std::to_string(testCase.param); });

// The viking's ball lands and bursts: an explosion where it fell, "bomb", and the
// whole projectile back in the pool. Punched instead, it bursts at once. Either
// explosion goes back to the effect pool after its second.
TEST_F(FightFixture, CannonBallBurstsOnTheGroundOrWhenPunched) {
  player->transform->SetPosition({0, 0, -300});
  auto* v = SpawnEnemy<Enemy_Viking>("Enemy_Viking", {0, 0, 0});
  v->rangeAtk = 999;  // as a boss's minion: throws from any distance
  v->timeAtk = -1;
  Seconds(0.2f);
  ASSERT_EQ(pools->bulletPool->Count(), 1);
  EXPECT_FALSE(v->bl->activeSelf()) << "the hand is empty after the throw";
  Transform* root = pools->bulletPool->At(0);
  v->timeAtk = 100;
  for (int i = 0; i < 180 && pools->bulletPool->IsSpawned(root); ++i) engine.RunFrames(1);
  EXPECT_FALSE(pools->bulletPool->IsSpawned(root));
  EXPECT_EQ(Sounds("bomb"), 1);
  ASSERT_EQ(pools->effectPool->Count(), 1);
  Transform* boom = pools->effectPool->At(0);
  EXPECT_NEAR(boom->position().y, 0.75f, 0.75f) << "where it landed";
  EXPECT_EQ(boom->localScale, Vector3(5));
  Seconds(0.9f);
  EXPECT_TRUE(pools->effectPool->IsSpawned(boom));
  Seconds(0.2f);
  EXPECT_FALSE(pools->effectPool->IsSpawned(boom));
  EXPECT_TRUE(v->bl->activeSelf());

  Bullet* ball = SpawnBullet("Bullet_CannonBall", {0, 50, 0});
  Punch(ball->transform->position(), {2, 2, 2});
  EXPECT_TRUE(ball->isDead);
  EXPECT_EQ(Sounds("bomb"), 2);
  EXPECT_EQ(pools->bulletPool->Count(), 0);
  ASSERT_EQ(pools->effectPool->Count(), 1);
  Seconds(1.1f);
  EXPECT_EQ(pools->effectPool->Count(), 0);
}

struct LifetimeCase {
  const char* name;
};

class LifetimeTest : public FightFixture, public ::testing::WithParamInterface<LifetimeCase> {};

// Untouched, every projectile goes back to the pool 10 s after its start; the
// root goes back, whichever object carries the projectile behaviour.
TEST_P(LifetimeTest, TakenBackAfterTenSeconds) {
  player->transform->SetPosition({0, 0, -300});
  Bullet* b = SpawnBullet(GetParam().name, {0, 800, 0});  // high enough to fall for 10 s without landing
  Transform* root = pools->bulletPool->At(0);
  Seconds(9.9f);
  EXPECT_TRUE(pools->bulletPool->IsSpawned(root));
  EXPECT_FALSE(b->isDead);
  Seconds(0.2f);
  EXPECT_FALSE(pools->bulletPool->IsSpawned(root));
}

INSTANTIATE_TEST_SUITE_P(Kinds, LifetimeTest,
                         ::testing::Values(LifetimeCase{"Bullet_Alien"}, LifetimeCase{"Bullet_Barrel"},
                                           LifetimeCase{"Bullet_CannonBall"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace fl
