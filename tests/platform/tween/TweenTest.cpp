// Tweens driven by a real scene and frame loop at 1/60 s frames.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/app/FrameLoop.h"
#include "TestNames.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

using namespace fl;

namespace {
constexpr float frameTime = 1.0f / 60.0f;

class Tweens : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    loop.tweenHook = [this](float dt) { scene.System<TweenManager>().Update(dt); };
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(frameTime);
  }
  Transform* Make(const char* name) { return scene.CreateGameObject(name)->transform; }
  TweenManager& tweens() { return scene.System<TweenManager>(); }

  Scene scene;
  FrameLoop loop{scene};
};

// A value a component-like target owns, tweened through a getter and a setter.
struct Panel : Behaviour {
  Vector2 anchoredPosition{0, 0};
};
}  // namespace

TEST_F(Tweens, StartValueIsCapturedAtTheFirstUpdateNotWhenMade) {
  Transform* t = Make("a");
  DOMoveX(t, 10, 1).SetEase(Ease::Linear);
  t->SetPosition({4, 1, 2});  // moved after the tween was made, before it ran
  Frames(1);
  EXPECT_NEAR(t->position().x, 4.0f + 6.0f / 60.0f, 1e-4f);
  EXPECT_EQ(t->position().y, 1.0f);  // one axis only
  EXPECT_EQ(t->position().z, 2.0f);

  // With a delay the start is captured when the delay runs out.
  Transform* d = Make("delayed");
  DOMoveX(d, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(10);
  EXPECT_EQ(d->position().x, 0.0f);  // waiting
  d->SetPosition({4, 0, 0});
  Frames(21);  // the delay ends in one of the last two frames
  EXPECT_GE(d->position().x, 4.0f);
  EXPECT_LT(d->position().x, 4.0f + 2 * 6.0f / 60.0f);
  Frames(60);
  EXPECT_EQ(d->position().x, 10.0f);
}

TEST_F(Tweens, LaterTweenOnTheSameAxisStartsFromTheEarlierOneAndWins) {
  Transform* t = Make("a");
  DOMoveX(t, 10, 1).SetEase(Ease::Linear);
  Frames(30);
  EXPECT_NEAR(t->position().x, 5.0f, 1e-3f);
  DOMoveX(t, -5, 1).SetEase(Ease::Linear);
  Frames(1);
  // The first one wrote 31/60 of its way, the second started from there.
  float left = 10.0f * 31.0f / 60.0f;
  EXPECT_NEAR(t->position().x, left + (-5.0f - left) / 60.0f, 1e-3f);
  Frames(29);  // the first one ends this frame: the second one's value stands
  EXPECT_FALSE(t->position().x > 5.0f);
  EXPECT_LT(t->position().x, 0.5f);
  Frames(40);
  EXPECT_EQ(t->position().x, -5.0f);
  EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(Tweens, KillPauseAndPlayActOnEveryTweenOfATarget) {
  Transform* t = Make("a");
  Transform* other = Make("b");
  int completed = 0;
  DOMoveX(t, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  DOScale(t, 3.0f, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  DOMoveX(other, 10, 1).SetEase(Ease::Linear);
  Frames(15);
  EXPECT_EQ(DOPause(t), 2);
  float x = t->position().x;
  Vector3 scale = t->localScale;
  Frames(20);
  EXPECT_EQ(t->position().x, x);
  EXPECT_EQ(t->localScale, scale);
  EXPECT_NEAR(other->position().x, 10.0f * 35.0f / 60.0f, 1e-3f);  // not paused
  EXPECT_EQ(DOPlay(t), 2);
  Frames(1);  // resumes where it stopped
  EXPECT_NEAR(t->position().x, 10.0f * 16.0f / 60.0f, 1e-3f);
  EXPECT_NEAR(t->localScale.x, 1.0f + 2.0f * 16.0f / 60.0f, 1e-3f);

  EXPECT_EQ(DOKill(t, true), 2);  // completing: end values, callbacks once
  EXPECT_EQ(t->position().x, 10.0f);
  EXPECT_EQ(t->localScale, Vector3(3.0f));
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(tweens().CountOf(t), 0);
  EXPECT_EQ(tweens().CountOf(other), 1);
  Frames(60);
  EXPECT_EQ(completed, 2);

  // Plain kill leaves the value where it is and runs no callback.
  DOMoveY(t, 10, 1).OnComplete([&] { ++completed; });
  Frames(10);
  float y = t->position().y;
  EXPECT_EQ(DOKill(t), 1);
  Frames(60);
  EXPECT_EQ(t->position().y, y);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(DOKill(t), 0);
}

TEST_F(Tweens, HandleActsOnItsOwnTweenOnlyAndOutlivesIt) {
  Transform* t = Make("a");
  TweenHandle x = DOMoveX(t, 10, 1).SetEase(Ease::Linear);
  TweenHandle y = DOMoveY(t, 10, 1).SetEase(Ease::Linear);
  Frames(6);
  x.Pause();
  EXPECT_TRUE(x.IsActive());
  EXPECT_FALSE(x.IsPlaying());
  Frames(6);
  EXPECT_NEAR(t->position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(t->position().y, 2.0f, 1e-3f);
  EXPECT_NEAR(x.elapsed(), 0.1f, 1e-4f);
  x.Play();
  y.Kill();
  Frames(60);
  EXPECT_FALSE(x.IsActive());
  EXPECT_FALSE(y.IsActive());
  EXPECT_EQ(t->position().x, 10.0f);
  EXPECT_NEAR(t->position().y, 2.0f, 1e-3f);
  x.Kill(true);  // ended already: nothing happens
  x.SetEase(Ease::InQuad).Pause();
  EXPECT_EQ(TweenHandle().SetDelay(1).IsActive(), false);

  // Ended tweens' records are made again by later tweens: an old handle must not reach them.
  TweenHandle z = DOMoveZ(t, 10, 1).SetEase(Ease::Linear);
  x.Pause();
  y.Kill();
  Frames(6);
  EXPECT_TRUE(z.IsPlaying());
  EXPECT_NEAR(t->position().z, 1.0f, 1e-3f);
}

TEST_F(Tweens, CompletionCallbackSeesTheFinalValueAndChainsMoves) {
  Transform* t = Make("a");
  std::vector<Vector3> seen;
  const std::vector<Vector3> stops{{1, 0, 0}, {1, 2, 0}, {1, 2, 3}};
  std::function<void(size_t)> leg = [&](size_t i) {
    DOMove(t, stops[i], 0.25f).OnComplete([&, i] {
      seen.push_back(t->position());
      if (i + 1 < stops.size()) leg(i + 1);
    });
  };
  leg(0);
  Frames(120);
  EXPECT_EQ(seen, stops);  // each callback once, each after its end value was written
  EXPECT_EQ(t->position(), stops.back());
  EXPECT_EQ(tweens().activeCount(), 0);
}

TEST_F(Tweens, CallbackMayKillTweensThatEndInTheSameStepAndStartNewOnes) {
  Transform* t = Make("a");
  int calls = 0;
  DOMoveX(t, 5, 0.5f).OnComplete([&] {
    ++calls;
    DOKill(t);  // the other tween ended in this step too: nothing of it is left to kill
    DOMoveX(t, -5, 0.5f).SetEase(Ease::Linear);
  });
  DOScale(t, 2.0f, 0.5f).OnComplete([&] { ++calls; });
  Frames(31);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(tweens().CountOf(t), 1);
  EXPECT_NEAR(t->position().x, 5.0f - 10.0f / 30.0f, 1e-3f);  // the new one started the next step
  Frames(30);
  EXPECT_EQ(t->position().x, -5.0f);
}

TEST_F(Tweens, JumpLandsOnTheTargetAndPeaksAtTheHeightOncePerJump) {
  Transform* t = Make("a");
  const Vector3 to{6, 0, 12};
  DOJump(t, to, 2.0f, 3, 1.5f).SetEase(Ease::Linear);
  float peak = 0;
  int rises = 0;
  bool rising = false;
  float last = 0;
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    Vector3 p = t->position();
    peak = std::max(peak, p.y);
    EXPECT_GE(p.y, -1e-4f);
    if (p.y > last && !rising) ++rises;
    rising = p.y > last;
    last = p.y;
    if (i == 44) {
      EXPECT_NEAR(p.x, 6.0f * 45.0f / 90.0f, 1e-3f);  // x/z follow the progress
    }
  }
  EXPECT_EQ(t->position(), to);
  EXPECT_EQ(rises, 3);
  EXPECT_NEAR(peak, 2.0f, 0.01f);
  EXPECT_LE(peak, 2.0f + 1e-4f);
}

TEST_F(Tweens, RotateTurnsEachAngleTheShortWay) {
  Transform* t = Make("a");
  t->SetEulerAngles({0, 350, 0});
  DORotate(t, {0, 10, 0}, 1).SetEase(Ease::Linear);
  Frames(30);
  EXPECT_LT(Quat::Angle(t->rotation(), Quat::identity), 0.5f);  // through 0, not through 180
  Frames(30);
  EXPECT_LT(Quat::Angle(t->rotation(), Quat::Euler(0, 10, 0)), 1e-3f);

  // Local rotation under a turned parent leaves the parent's turn out.
  Transform* parent = Make("p");
  parent->SetEulerAngles({0, 90, 0});
  Transform* child = scene.CreateGameObject("c", parent)->transform;
  DOLocalRotate(child, {0, 0, 270}, 1);
  Frames(60);
  EXPECT_LT(Quat::Angle(child->localRotation, Quat::Euler(0, 0, 270)), 1e-3f);
}

TEST_F(Tweens, GetterSetterTweensReachTheirValue) {
  Panel* panel = scene.CreateGameObject("panel")->AddComponent<Panel>();
  float alpha = 1;
  Vector3 colour{0, 0, 0};
  DOTo(panel, [&] { return panel->anchoredPosition; }, [&](Vector2 v) { panel->anchoredPosition = v; },
       Vector2(100, -40), 0.5f);
  DOTo(&alpha, [&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 0.5f).SetEase(Ease::InOutQuad);
  DOTo(&colour, [&] { return colour; }, [&](Vector3 v) { colour = v; }, Vector3(1, 0.5f, 0.25f), 0.5f);
  Frames(15);
  EXPECT_GT(panel->anchoredPosition.x, 50.0f);  // out-quad by default: past halfway at half time
  EXPECT_NEAR(alpha, 0.5f, 1e-3f);
  Frames(15);
  EXPECT_EQ(panel->anchoredPosition, Vector2(100, -40));
  EXPECT_EQ(alpha, 0.0f);
  EXPECT_EQ(colour, Vector3(1, 0.5f, 0.25f));
}

TEST_F(Tweens, SwitchedOffObjectsKeepTheirTweensAndFreedOnesLoseThem) {
  GameObject* o = scene.CreateGameObject("a");
  Panel* panel = o->AddComponent<Panel>();
  DOMoveX(o->transform, 10, 1);
  DOTo(panel, [panel] { return panel->anchoredPosition; }, [panel](Vector2 v) { panel->anchoredPosition = v; },
       Vector2(1, 1), 1);
  o->SetActive(false);
  Frames(60);
  EXPECT_EQ(o->transform->position().x, 10.0f);

  DOMoveX(o->transform, 0, 1);
  DOTo(panel, [panel] { return panel->anchoredPosition; }, [panel](Vector2 v) { panel->anchoredPosition = v; },
       Vector2(5, 5), 1);
  Frames(5);
  EXPECT_EQ(tweens().activeCount(), 2);
  Destroy(o);
  Frames(1);  // freed at the end of this frame: the tweens must not touch it after
  EXPECT_EQ(tweens().activeCount(), 0);
  Frames(10);
}

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

class Easings : public ::testing::TestWithParam<EaseCase> {};

TEST_P(Easings, HitTheirValues) {
  const EaseCase& c = GetParam();
  EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
  EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
  EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);  // clamped
  EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
  EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f);
}

std::string EaseName(Ease ease) {
  static const char* names[] = {"Linear", "OutQuad", "OutSine", "InQuad", "InOutQuad", "OutCubic", "Flash", "OutFlash"};
  return names[static_cast<int>(ease)];
}

INSTANTIATE_TEST_SUITE_P(
    Table, Easings,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{Ease::OutSine, 0.5f, 0.70710678f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                      // Flash blinks on at 0.2 and 0.6, back to the start at 0.4 and 0.8.
                      EaseCase{Ease::Flash, 0.2f, 1.0f}, EaseCase{Ease::Flash, 0.4f, 0.0f},
                      EaseCase{Ease::Flash, 0.8f, 0.0f},
                      // OutFlash is Flash on out-quad time: on at out-quad progress 0.2.
                      EaseCase{Ease::OutFlash, 1.0f - std::sqrt(0.8f), 1.0f},
                      EaseCase{Ease::OutFlash, 1.0f - std::sqrt(0.6f), 0.0f}),
    [](const auto& testCase) { return EaseName(testCase.param.ease) + "At" + test::NameOf(testCase.param.t); });

// Records are made in runs and made again: many tweens alive at once, past several
// runs, each write their own target, end, and leave nothing behind, twice over.
TEST_F(Tweens, HundredsAliveAtOnceEachReachTheirOwnEndAndRecordsAreMadeAgain) {
  constexpr int count = 1500;
  std::vector<Transform*> targets;
  for (int i = 0; i < count; ++i) targets.push_back(Make("t"));
  for (int round = 0; round < 2; ++round) {
    int completed = 0;
    for (int i = 0; i < count; ++i)
      DOMoveX(targets[static_cast<size_t>(i)], static_cast<float>(i + round), 0.1f * static_cast<float>(1 + i % 4))
          .OnComplete([&] { ++completed; });
    EXPECT_EQ(tweens().activeCount(), count);
    Frames(30);
    EXPECT_EQ(completed, count);
    EXPECT_EQ(tweens().activeCount(), 0);
    for (int i = 0; i < count; ++i) ASSERT_EQ(targets[static_cast<size_t>(i)]->position().x, static_cast<float>(i + round));
  }
}

// A homing object starts a tween to where its quarry is every frame: every one
// stays alive to its own end, and the newest one sets the position.
TEST_F(Tweens, ATweenStartedEveryFrameOnOneTargetKeepsThemAllAliveAndTheNewestWins) {
  Transform* t = Make("rocket");
  for (int frame = 0; frame < 300; ++frame) {
    DOMoveZ(t, 100.0f + static_cast<float>(frame), 10).SetEase(Ease::Linear);
    Frames(1);
  }
  EXPECT_EQ(tweens().CountOf(t), 300);
  const float last = t->position().z;
  Frames(1);
  EXPECT_GT(t->position().z, last);  // moving on toward the newest end
  Frames(600);
  EXPECT_EQ(tweens().CountOf(t), 0);
  EXPECT_EQ(t->position().z, 399.0f);
}
