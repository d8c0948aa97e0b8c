// Skipping the writes that later tweens overwrite changes nothing: a homing chase
// (a fresh pair of axis tweens toward a moving point every frame, the old ones left
// running), with pauses, a whole-position tween over it, turns and a chained move,
// leaves exactly the same values frame by frame with the skip on and off.
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

using namespace fl;

namespace {

struct Sample {
  Vector3 chaser, turner, chained;
  bool operator==(const Sample&) const = default;
};

std::vector<Sample> Chase(bool skip, int* liveAtEnd) {
  Scene scene;
  TweenManager& tweens = scene.System<TweenManager>();
  tweens.skipShadowed = skip;
  Transform* chaser = scene.CreateGameObject("chaser")->transform;
  Transform* turner = scene.CreateGameObject("turner")->transform;
  Transform* chained = scene.CreateGameObject("chained")->transform;
  std::vector<Sample> samples;
  const float dt = 1.0f / 60.0f;
  for (int frame = 0; frame < 240; ++frame) {
    const float t = frame * dt;
    const Vector3 goal(8.0f * std::sin(t), 0, 40.0f - 6.0f * t);  // the point moves every frame
    const float distance = Vec3::Distance(chaser->position(), goal);
    DOMoveX(chaser, goal.x, distance / 2.0f);
    DOMoveZ(chaser, goal.z, distance / 2.0f).SetEase(frame % 2 ? Ease::Linear : Ease::OutQuad);
    if (frame == 60) DOPause(chaser);
    if (frame == 75) DOPlay(chaser);
    if (frame == 100) DOMove(chaser, {0, 5, 0}, 0.5f);  // writes y too: the axis tweens do not cover it
    if (frame == 130) DOMoveY(chaser, 1.0f, 0.3f).SetDelay(0.1f);
    if (frame % 20 == 0) DORotate(turner, {0, frame * 3.0f, 0}, 0.5f);
    if (frame % 45 == 0) DOLocalRotate(turner, {frame * 1.0f, 0, 0}, 0.2f);
    if (frame == 10)
      DOMoveZ(chained, 5.0f, 0.4f).OnComplete([chained] { DOMoveZ(chained, -5.0f, 0.4f); });
    if (frame % 3 == 0) DOMoveZ(chained, 2.0f, 1.0f);
    tweens.Update(dt);
    samples.push_back({chaser->position(), turner->eulerAngles(), chained->position()});
  }
  *liveAtEnd = tweens.activeCount();
  return samples;
}

}  // namespace

TEST(ShadowedTweens, SkippingOverwrittenWritesLeavesTheSameValues) {
  int liveOn = 0, liveOff = 0;
  std::vector<Sample> on = Chase(true, &liveOn);
  std::vector<Sample> off = Chase(false, &liveOff);
  ASSERT_EQ(on.size(), off.size());
  for (size_t i = 0; i < on.size(); ++i) {
    ASSERT_EQ(on[i].chaser, off[i].chaser) << "frame " << i;
    ASSERT_EQ(on[i].turner, off[i].turner) << "frame " << i;
    ASSERT_EQ(on[i].chained, off[i].chained) << "frame " << i;
  }
  EXPECT_EQ(liveOn, liveOff);         // the same tweens end at the same time
  EXPECT_GT(liveOn, 100);             // and the chase really piled them up
  EXPECT_NE(on[239].chaser, on[0].chaser);
}
