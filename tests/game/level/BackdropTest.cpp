// The world around the track: the water stays under the player, and the land past
// the finish joins the end of whatever track was built last.
#include "game/GameInPlayFixture.h"
#include "content/level/Backdrop.h"
#include "content/level/LevelTuning.h"
#include "game/level/CreateaMaps.h"
#include "game/level/Cube.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fl {
namespace {

using BackdropInPlay = GameInPlayFixture;

float TrackEnd() {
  float end = -1e9f;
  for (Cube* c : CreateaMaps::ins->listCube)
    if (c && c->gameObject->activeInHierarchy()) end = std::max(end, c->transform->position().z);
  return end + LevelTuning::pathLength / 2;
}

TEST_F(BackdropInPlay, LandPastTheFinishFollowsEachNewTrackAndTheWaterStaysUnderThePlayer) {
  GameObject* root = engine->scene.Find("Backdrop");
  ASSERT_NE(root, nullptr);
  auto* backdrop = root->GetComponent<Backdrop>();
  ASSERT_NE(backdrop, nullptr);
  Frames(1);
  EXPECT_FLOAT_EQ(backdrop->beyond->position().z, TrackEnd());
  const float shortTrack = TrackEnd();
  // A longer level: the land moves out to its new end.
  CreateaMaps::ins->level = 41;
  CreateaMaps::ins->Onstart();
  Frames(1);
  EXPECT_GT(TrackEnd(), shortTrack);
  EXPECT_FLOAT_EQ(backdrop->beyond->position().z, TrackEnd());
  player->transform->SetPosition({0, 3, 500});
  Frames(1);
  EXPECT_FLOAT_EQ(backdrop->water->position().z, 500);
  EXPECT_LT(backdrop->water->position().y, -30);
}

}  // namespace
}  // namespace fl
