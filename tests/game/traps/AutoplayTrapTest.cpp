// The good bot and the traps, with the player held still: it taps a trap it can see
// anywhere across the road once the trap is within a punch's reach, after a human
// reaction time, and the punch knocks it out; a trap beyond the reach waits. Nearer
// than 60 the fist is at its target for a single frame, which may be one without a
// physics step: then the punch passes, and the bot's next tap, not a metronome's,
// lands at another phase and gets it.
#include "TrapFixture.h"
#include "content/autoplay/Autoplay.h"
#include "game/traps/Trap_DaiBac.h"
#include "game/traps/Trap_DongGo.h"
#include "platform/render/Camera.h"

namespace fl {
namespace {

class AutoplayTraps : public TrapFixture {
 public:
  void SetUp() override {
    TrapFixture::SetUp();
    bot = AddAutoplay(engine->scene, 5);
  }
  Autoplay* bot = nullptr;
};

struct Roadside {
  const char* name;
  const char* trap;
  Vector3 offset;  // from the player
};

class AutoplayTapsTraps : public AutoplayTraps, public ::testing::WithParamInterface<Roadside> {};

TEST_P(AutoplayTapsTraps, KnocksOutATrapWithinReachWhereverItStandsAcross) {
  const Roadside& c = GetParam();
  Trap* trap = Place(c.trap, player->transform->position() + c.offset);
  ASSERT_TRUE(trap);
  Frames(6);  // under the quickest reaction: not yet noticed
  EXPECT_EQ(bot->taps, 0);
  Run(1.5f);
  EXPECT_GE(bot->taps, 1);
  EXPECT_TRUE(trap->isDead) << "the punch knocks the trap out";
  EXPECT_FALSE(player->isDead);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AutoplayTapsTraps,
                         ::testing::Values(Roadside{"CannonOnTheRoadsideBeforeItLeaps", "Trap_DaiBac", {-10, 0, 90}},
                                           Roadside{"CannonOnTheOtherSide", "Trap_DaiBac", {10, 0, 110}},
                                           Roadside{"LogPileAcrossTheRoad", "Trap_DongGo", {4.5f, 0, 100}},
                                           Roadside{"CannonAtMidRangeOnTheLine", "Trap_DaiBac", {0, 0, 35}},
                                           Roadside{"CannonAtMidRangeOnTheRoadside", "Trap_DaiBac", {-10, 0, 45}},
                                           Roadside{"LogPileAtMidRange", "Trap_DongGo", {0, 0, 40}},
                                           Roadside{"LogPileAtMidRangeToOneSide", "Trap_DongGo", {-4.5, 0, 50}},
                                           Roadside{"RocketFlyingIn", "Trap_TenLua", {-4.5f, 2, 100}},
                                           Roadside{"DroneHoveringIn", "Trap_Droid", {4.5f, 3, 90}}),
                         [](const ::testing::TestParamInfo<Roadside>& testCase) { return std::string(testCase.param.name); });

TEST_F(AutoplayTraps, LeavesATrapBeyondThePunchsReach) {
  Trap* cannon = Place("Trap_DaiBac", Ahead(player->rangeAttack + 20));
  ASSERT_TRUE(cannon);
  Run(1.5f);
  EXPECT_EQ(bot->taps, 0);
  EXPECT_FALSE(cannon->isDead);
}

// The gloves are drawn over the scene: a trap straight behind one on screen is not
// seen, the same trap beside it is.
TEST_F(AutoplayTraps, DoesNotSeeATrapHiddenBehindAGlove) {
  Camera* cam = player->main ? player->main : Camera::main();
  ASSERT_TRUE(cam && player->hitBoxPhai);
  const Vector3 glove = cam->WorldToScreenPoint(player->hitBoxPhai->transform->position());
  const Ray behind = cam->ScreenPointToRay({glove.x, glove.y});
  const Ray beside = cam->ScreenPointToRay({glove.x - 200, glove.y + 200});
  for (const auto& [ray, seen] : {std::pair{behind, false}, std::pair{beside, true}}) {
    SCOPED_TRACE(seen ? "beside the glove" : "behind the glove");
    // Along the ray, some 60 units ahead of the player.
    const float along = (player->transform->position().z + 60 - ray.origin.z) / ray.direction.z;
    Trap* cannon = Place("Trap_DaiBac", ray.origin + ray.direction * along - Vector3(0, 1, 0));
    ASSERT_TRUE(cannon);
    const long before = bot->taps;
    Run(1.5f);
    EXPECT_EQ(bot->taps > before, seen);
    EXPECT_EQ(cannon->isDead, seen);
    if (!cannon->isDead) ManagerPool::ins->trapPool->Despawn(cannon->transform);
  }
}

}  // namespace
}  // namespace fl
