// Damage through the hit zones: one zone or two in one punch, the kill, and the
// second hit that lands in the frame of the kill.
#include "FightFixture.h"
#include "TestNames.h"

namespace fl {
namespace {

enum class Aim { Head, Body, Seam };  // Seam: a fist across both zones at once

struct ZoneCase {
  float health;
  Aim aim;
  float healtAfter;
  bool dead;
  int hitSounds;  // zones that found the enemy still alive
};

class ZoneTest : public FightFixture, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneTest, EachZoneDealsTwo) {
  const ZoneCase c = GetParam();
  player->transform->SetPosition({30, 0, 0});
  Enemy* e = SpawnEnemy("Enemy_Alien", {0, 0, 60});
  e->timeAtk = 100;  // it must not shoot during the test
  e->baseHealt = c.health;
  e->OnStart();
  ASSERT_EQ(e->layerOff.size(), 2u);
  const Vector3 head = Zone(*e, HitEnemy::BodyPart::dau)->transform->position();
  const Vector3 body = Zone(*e, HitEnemy::BodyPart::than)->transform->position();
  switch (c.aim) {
    case Aim::Head: Punch(head); break;
    case Aim::Body: Punch(body); break;
    case Aim::Seam: Punch((head + body) * 0.5f, {0.4f, Vec3::Distance(head, body) * 0.8f, 0.4f}); break;
  }
  EXPECT_FLOAT_EQ(e->Healt, c.healtAfter);
  EXPECT_EQ(e->isDead, c.dead);
  EXPECT_EQ(Sounds("hit"), c.hitSounds);
  EXPECT_EQ(Sounds("screams"), c.dead ? 1 : 0);
  for (HitEnemy* z : e->layerOff) EXPECT_EQ(z->gameObject->layer, c.dead ? Layers::HitZoneOff : Layers::Hittable);
  EXPECT_EQ(e->mainCol->enabled(), !c.dead);
  EXPECT_EQ(e->isRagdollActive(), c.dead);
  if (c.dead) {
    // The kick throws the body up and away from the player, then it comes down.
    const float restY = e->hips->position().y;
    Seconds(0.3f);
    EXPECT_GT(e->hips->position().y, restY);
    EXPECT_GT(e->hips->position().z, 60);
  }
}

std::string AimName(Aim aim) { return aim == Aim::Head ? "Head" : aim == Aim::Body ? "Body" : "Seam"; }

INSTANTIATE_TEST_SUITE_P(Punches, ZoneTest,
                         ::testing::Values(ZoneCase{2, Aim::Head, 0, true, 1}, ZoneCase{4, Aim::Seam, 0, true, 2},
                                           ZoneCase{4, Aim::Body, 2, false, 1},
                                           // the second zone's hit lands in the frame of the kill: ignored
                                           ZoneCase{2, Aim::Seam, 0, true, 1}),
                         [](const auto& testCase) { return "Health" + test::NameOf(testCase.param.health) + AimName(testCase.param.aim); });

// Taken out again after its fall, an enemy stands upright with full health, its
// zones live and its ragdoll off; hits while the player is dead are ignored.
TEST_F(FightFixture, ReusedEnemyIsWholeAgainAndIgnoresHitsOnADeadPlayer) {
  player->transform->SetPosition({30, 0, 0});
  Enemy* e = SpawnEnemy("Enemy_Bandit", {0, 0, 60});
  e->timeAtk = 100;
  Punch(Zone(*e, HitEnemy::BodyPart::dau)->transform->position());
  ASSERT_TRUE(e->isDead);
  Seconds(1.5f);
  pools->enemyPool->Despawn(e->transform);
  Enemy* again = SpawnEnemy("Enemy_Bandit", {0, 0, 60});
  ASSERT_EQ(again, e);
  engine.RunFrames(2);
  EXPECT_FALSE(e->isDead);
  EXPECT_FALSE(e->isRagdollActive());
  EXPECT_FLOAT_EQ(e->Healt, e->baseHealt);
  EXPECT_TRUE(e->mainCol->enabled());
  EXPECT_NEAR(e->hips->position().x, 0, 0.5f);  // the bones stand where they were built
  EXPECT_GT(e->hips->position().y, 0.5f);

  player->isDead = true;
  Punch(Zone(*e, HitEnemy::BodyPart::dau)->transform->position());
  EXPECT_FLOAT_EQ(e->Healt, e->baseHealt);
}

// Only a punch (a collider tagged "NamDam") hurts through a hit zone: the ground
// or the player's body meeting a zone leaves the enemy whole.
struct ToucherCase {
  const char* name;
  const char* tag;
  int layer;
  bool hurts;
};

class ZoneToucherTest : public FightFixture, public ::testing::WithParamInterface<ToucherCase> {};

TEST_P(ZoneToucherTest, OnlyAPunchHurtsThroughAZone) {
  const ToucherCase c = GetParam();
  player->transform->SetPosition({30, 0, 0});
  Enemy* e = SpawnEnemy("Enemy_Alien", {0, 0, 60});
  e->timeAtk = 100;
  GameObject* toucher = engine.scene.CreateGameObject(c.name);
  toucher->tag = c.tag;
  toucher->layer = c.layer;
  auto* rb = toucher->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  auto* box = toucher->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {0.4f, 0.4f, 0.4f};
  toucher->transform->SetPosition(Zone(*e, HitEnemy::BodyPart::dau)->transform->position());
  engine.RunFrames(2);
  EXPECT_EQ(e->Healt < e->baseHealt, c.hurts);
  EXPECT_EQ(Sounds("hit"), c.hurts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Touchers, ZoneToucherTest,
                         ::testing::Values(ToucherCase{"Fist", "NamDam", Layers::Fist, true},
                                           ToucherCase{"Ground", "Ground", Layers::Ground, false},
                                           ToucherCase{"PlayerBody", "Player", Layers::PlayerBody, false},
                                           ToucherCase{"UntaggedOnTheFistLayer", "Untagged", Layers::Fist, false}),
                         [](const ::testing::TestParamInfo<ToucherCase>& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace fl
