// The player's walk along the path points: leg times, segment counting, jumps,
// death pauses and where a new run starts.
#include <gtest/gtest.h>

#include <vector>

#include "game/level/PointsMove.h"
#include "game/player/Player.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"

namespace fl {
namespace {

struct PointSpec {
  Vector3 position;
  int idCube;
  bool isJump;
};

class PlayerMove : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    GameObject* o = engine.scene.CreateGameObject("Player");
    player = o->AddComponent<Player>();
  }
  void TearDown() override { Log::SetStderr(true); }

  void SetPath(const std::vector<PointSpec>& specs) {
    player->listPoints.clear();
    for (const PointSpec& s : specs) {
      GameObject* p = engine.scene.CreateGameObject("point");
      p->transform->SetPosition(s.position);
      auto* pm = p->AddComponent<PointsMove>();
      pm->idCube = s.idCube;
      pm->isJump = s.isJump;
      player->listPoints.push_back(p->transform);
    }
  }
  // A track of `segments` segments 80 apart with points 68 apart along each.
  static std::vector<PointSpec> Track(int segments, float z0 = 0) {
    std::vector<PointSpec> out;
    for (int s = 0; s < segments; ++s) {
      out.push_back({{0, 0, z0 + 80.0f * s}, s, false});
      out.push_back({{0, 0, z0 + 80.0f * s + 68}, s, false});
    }
    return out;
  }
  void Run(float seconds) { engine.RunFrames(static_cast<long>(seconds * 60 + 0.5f)); }

  Engine engine;
  Player* player = nullptr;
};

TEST_F(PlayerMove, FiveSegmentsTakeNineMovesAndEnterSegmentFourOnTheMoveToPointEight) {
  SetPath(Track(5));
  player->speed = 40;
  player->OnStart();
  EXPECT_EQ(player->baseDistance, 388);
  // Record idCube at the moment each move starts (pos changes at completion and the
  // next move starts in the same step).
  std::vector<std::pair<int, int>> starts{{player->pos, player->idCube}};
  for (int frame = 0; frame < 60 * 15; ++frame) {
    engine.RunFrames(1);
    if (player->pos != starts.back().first) starts.push_back({player->pos, player->idCube});
  }
  ASSERT_EQ(starts.size(), 10u);  // moves to 1..9, then pos 10 ends the path
  EXPECT_EQ(starts.back().first, 10);
  for (auto [pos, id] : starts) {
    if (pos < 10) {
      EXPECT_EQ(id, pos / 2) << "move to point " << pos;
    }
  }
  EXPECT_EQ(player->idCube, 4);
  EXPECT_EQ(player->transform->position(), player->listPoints[9]->position());
  EXPECT_FLOAT_EQ(player->distance / player->baseDistance, 1.0f);
}

TEST_F(PlayerMove, LegTimeIsThePointsDistanceOverSpeedWhereverThePlayerStands) {
  SetPath({{{0, 0, 0}, 0, false}, {{0, 0, 24}, 0, false}});
  player->speed = 12;
  player->transform->SetPosition({0, 0, -50});  // far from point 0: the leg still takes 24 / 12 s
  player->OnStart();
  Run(1.9f);
  EXPECT_LT(player->transform->position().z, 24);
  EXPECT_EQ(player->pos, 1);
  Run(0.1f + 1.0f / 60);
  EXPECT_EQ(player->transform->position().z, 24);
  EXPECT_EQ(player->pos, 2);
}

TEST_F(PlayerMove, JumpPointsRiseAndGlidesStayLevel) {
  struct Case {
    bool isJump;
    float minPeak;
  };
  for (Case c : {Case{true, 9.0f}, Case{false, 0.0f}}) {
    SetPath({{{0, 0, 0}, 0, false}, {{0, 0, 30}, 1, c.isJump}});
    player->transform->SetPosition({0, 0, 0});
    player->speed = 30;
    player->OnStart();
    float peak = 0;
    for (int i = 0; i < 70; ++i) {
      engine.RunFrames(1);
      peak = std::max(peak, player->transform->position().y);
    }
    EXPECT_GE(peak, c.minPeak) << "isJump " << c.isJump;
    EXPECT_LE(peak, c.isJump ? 10.01f : 0.0f) << "isJump " << c.isJump;
    EXPECT_EQ(player->idCube, 1);
    EXPECT_EQ(player->transform->position(), Vector3(0, 0, 30));
  }
}

TEST_F(PlayerMove, DeathPausesAndContinueResumesWhereItStopped) {
  SetPath(Track(2));
  player->speed = 20;
  player->OnStart();
  Run(1);
  player->isDead = true;
  Run(0.1f);
  Vector3 stopped = player->transform->position();
  Run(2);
  EXPECT_EQ(player->transform->position(), stopped);
  player->Continue();
  Run(0.5f);
  EXPECT_GT(player->transform->position().z, stopped.z);
  EXPECT_FALSE(player->isDead);
}

// A run starts at its own track's start wherever the player stood: where it died
// (a restart), at the finish of the last, longer track (the next level), or behind
// the new track's start. It then makes the whole first leg, point 0 to point 1.
TEST_F(PlayerMove, EveryRunStartsAtItsTracksStartWhereverThePlayerStood) {
  struct Case {
    const char* name;
    Vector3 stood;
  };
  for (const Case& c : {Case{"where it died", {0, 0, 120}}, Case{"at an old finish", {0, 0, 950}},
                        Case{"behind the start", {0, 0, -200}}}) {
    SCOPED_TRACE(c.name);
    SetPath(Track(3));
    player->speed = 34;
    player->OnStart();
    Run(1.5f);
    player->isDead = true;  // a death pauses the old movement
    Run(0.5f);
    player->transform->SetPosition(c.stood);
    SetPath(Track(3, 400));
    player->OnStart();
    EXPECT_FALSE(player->isDead);
    EXPECT_EQ(player->pos, 1);
    EXPECT_EQ(player->idCube, 0);
    EXPECT_EQ(player->transform->position(), Vector3(0, 0, 400));  // before any frame
    engine.RunFrames(1);
    const float afterOne = player->transform->position().z;
    EXPECT_GT(afterOne, 400);
    EXPECT_LT(afterOne, 401);             // 34 units a second: a frame's step, not a jump
    engine.RunFrames(119);                // the 68-long first leg at 34 takes 2 s (120 frames)
    EXPECT_EQ(player->transform->position().z, 468);
    EXPECT_EQ(player->pos, 2);
  }
}

TEST_F(PlayerMove, FewerThanTwoPointsGiveNoMovement) {
  SetPath({{{0, 0, 10}, 0, false}});
  player->transform->SetPosition({0, 0, 0});
  player->OnStart();
  EXPECT_EQ(player->transform->position(), Vector3(0, 0, 10));  // the run starts at its one point
  Run(1);
  EXPECT_EQ(player->transform->position(), Vector3(0, 0, 10));
  EXPECT_EQ(player->baseDistance, 0);
}

}  // namespace
}  // namespace fl
