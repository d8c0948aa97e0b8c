// The camera rig: the shake's amplitude over time and the follow that never moves sideways.
#include <gtest/gtest.h>

#include "game/player/CameraFollow.h"
#include "game/player/ShakeCamera.h"
#include "game/player/VirtualCamera.h"
#include "platform/app/Engine.h"
#include "platform/tween/Tween.h"

namespace fl {
namespace {

// Checks how a camera rig shakes and follows its target, stepping the engine by whole frames.
// Setup puts the virtual camera and the shake on one object and gives the camera a child view with
// its resting offset. The shake tests read the noise gain and compare the view with that offset;
// the follow test adds its own target and follower.
class CameraRig : public ::testing::Test {
 protected:
  void SetUp() override {
    rig = engine.scene.CreateGameObject("rig");
    GameObject* view = engine.scene.CreateGameObject("view", rig->transform);
    view->transform->localPosition = {0, 7, -9};
    cam = rig->AddComponent<VirtualCamera>();
    cam->view = view->transform;
    cam->restPosition = view->transform->localPosition;
    shake = rig->AddComponent<ShakeCamera>();
  }
  // Adding a half makes the truncating cast round to the nearest frame: 0.95 s gives 57 frames.
  void Run(float seconds) { engine.RunFrames(static_cast<long>(seconds * 60 + 0.5f)); }
  Engine engine;
  GameObject* rig = nullptr;
  VirtualCamera* cam = nullptr;
  ShakeCamera* shake = nullptr;
};

TEST_F(CameraRig, ShakeHoldsItsAmplitudeForItsTimeThenStops) {
  engine.RunFrames(1);
  EXPECT_EQ(ShakeCamera::ins, shake);
  shake->Shake(5, 1);
  Run(0.95f);
  EXPECT_EQ(cam->noise.amplitudeGain, 5);
  EXPECT_NE(cam->view->localPosition, cam->restPosition);  // the view really shakes
  Run(0.1f);
  EXPECT_EQ(cam->noise.amplitudeGain, 0);
  engine.RunFrames(1);
  EXPECT_EQ(cam->view->localPosition, cam->restPosition);
}

TEST_F(CameraRig, ANewShakeReplacesTheRunningOne) {
  engine.RunFrames(1);
  shake->Shake(5, 1);
  Run(0.4f);
  shake->Shake(3, 0.5f);
  EXPECT_EQ(cam->noise.amplitudeGain, 3);
  Run(0.45f);
  EXPECT_EQ(cam->noise.amplitudeGain, 3);
  // By here 24 + 27 + 6 = 57 frames (0.95 s) have run since the first shake, so its own end cannot
  // explain the zero.
  Run(0.1f);
  EXPECT_EQ(cam->noise.amplitudeGain, 0);  // ends 0.5 s after the second call, not at 1 s
}

TEST_F(CameraRig, FollowTracksHeightAndTrackButNeverSideways) {
  GameObject* target = engine.scene.CreateGameObject("player");
  rig->transform->SetPosition({2, 0, 0});
  rig->AddComponent<CameraFollow>()->player = target->transform;
  DOJump(target->transform, {5, 0, 40}, 10, 1, 1.0f);
  float maxY = 0;
  // Seventy frames outlast the one-second jump, so the landing is compared too.
  for (int i = 0; i < 70; ++i) {
    engine.RunFrames(1);
    Vector3 r = rig->transform->position(), p = target->transform->position();
    EXPECT_EQ(r.x, 2);
    EXPECT_EQ(r.y, p.y);
    EXPECT_EQ(r.z, p.z);
    maxY = std::max(maxY, r.y);
  }
  // Proves the target really rose; on a flat path the height comparison would show nothing.
  EXPECT_GT(maxY, 9);
}

}  // namespace
}  // namespace fl
