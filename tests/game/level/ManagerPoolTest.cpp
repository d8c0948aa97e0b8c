// The pool manager on a built level: the visibility step's edges, the Wait stage,
// and the one-second effects.
#include "LevelFixture.h"
#include "TestNames.h"

namespace fl {
namespace {

struct RangeCase {
  float ahead;   // units in front of the player
  bool enemyOn;  // enemies run within 300
  bool decoOn;   // decorations draw within 350
};

class VisibilityTest : public LevelFixture, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(VisibilityTest, SwitchesByDistanceAhead) {
  Build(1);
  ASSERT_FALSE(maps->listEnemy.empty());
  ASSERT_GT(pools->decoPool->Count(), 0);
  player->transform->SetPosition({0, 0, 40});
  Enemy* e = maps->listEnemy[0];
  Transform* deco = pools->decoPool->At(0);
  e->transform->SetPosition({0, 0, 40 + GetParam().ahead});
  deco->SetPosition({12, 0, 40 + GetParam().ahead});
  pools->ShowObject();
  EXPECT_EQ(e->gameObject->activeSelf(), GetParam().enemyOn);
  EXPECT_EQ(deco->gameObject->activeSelf(), GetParam().decoOn);
}

INSTANTIATE_TEST_SUITE_P(Edges, VisibilityTest,
                         ::testing::Values(RangeCase{-500, true, true}, RangeCase{300, true, true},
                                           RangeCase{300.5f, false, true}, RangeCase{350, false, true},
                                           RangeCase{350.5f, false, false}),
                         [](const auto& testCase) { return "Ahead" + test::NameOf(testCase.param.ahead); });

// Every frame outside Wait the step runs: a far enemy comes on in the frame the
// player gets within 300; while the stage is Wait nothing changes.
TEST_F(LevelFixture, VisibilityFollowsThePlayerExceptInWait) {
  Build(1);
  Enemy* e = maps->listEnemy[0];
  const float z = Z(e);
  player->transform->SetPosition({0, 0, z - 300.5f});
  gc->gs = GameStage::Play;
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(e->gameObject->activeSelf());
  gc->gs = GameStage::Wait;
  player->transform->SetPosition({0, 0, z - 300});
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(e->gameObject->activeSelf());
  gc->gs = GameStage::Play;
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(e->gameObject->activeSelf());
}

// An enemy given back to its pool (as the player's body does with the one that
// killed it) stays off when the visibility step runs again, near or far.
TEST_F(LevelFixture, VisibilityLeavesEnemiesBackInTheirPoolOff) {
  Build(1);
  ASSERT_GE(maps->listEnemy.size(), 2u);
  Enemy* gone = maps->listEnemy[0];
  Enemy* kept = maps->listEnemy[1];
  player->transform->SetPosition({0, 0, Z(gone) - 10});
  pools->enemyPool->Despawn(gone->transform);
  pools->ShowObject();
  EXPECT_FALSE(gone->gameObject->activeSelf());
  EXPECT_FALSE(pools->enemyPool->IsSpawned(gone->transform));
  EXPECT_EQ(kept->gameObject->activeSelf(), Z(kept) - Z(gone) + 10 <= ManagerPool::enemyRange);
}

// Two effects a half second apart are two instances, each back one second after
// its own start; a ReLoad takes a showing effect back at once and its pending
// take-back then leaves the next use alone.
TEST_F(LevelFixture, EffectsLastOneSecondEach) {
  Transform* a = pools->AddEffect(pools->hitEffect, {1, 2, 3});
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->position(), Vector3(1, 2, 3));
  engine.RunFrames(30);
  Transform* b = pools->AddEffect(pools->hitEffect, {4, 5, 6});
  EXPECT_NE(a, b);
  EXPECT_EQ(pools->effectPool->Count(), 2);
  engine.RunFrames(32);  // a's second is over, b's is not
  EXPECT_FALSE(pools->effectPool->IsSpawned(a));
  EXPECT_TRUE(pools->effectPool->IsSpawned(b));
  engine.RunFrames(30);
  EXPECT_EQ(pools->effectPool->Count(), 0);

  Transform* c = pools->AddEffect(pools->smokeEffect);
  engine.RunFrames(30);
  pools->ReLoad();
  EXPECT_FALSE(pools->effectPool->IsSpawned(c));
  Transform* again = pools->effectPool->Spawn(*pools->smokeEffect, Vec3::zero, Quat::identity);
  EXPECT_EQ(again, c);  // the same instance, handed out anew
  engine.RunFrames(40);  // past the first use's second
  EXPECT_TRUE(pools->effectPool->IsSpawned(again));
}

}  // namespace
}  // namespace fl
