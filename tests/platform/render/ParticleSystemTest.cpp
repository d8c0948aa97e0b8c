// Particle systems simulate without a window, the same way every run.
#include <gtest/gtest.h>

#include "platform/anim/ParticleSystem.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"

namespace fl {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystem* Make(Vector3 position = {0, 0, 0}) {
    GameObject* o = scene.CreateGameObject("effect");
    o->transform->localPosition = position;
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->startLifetime = {0.5f, 1.0f};
    return ps;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(1.0f / 60.0f);
  }
  Scene scene;
  FrameLoop loop{scene};
};

TEST_F(ParticleSystemTest, BurstPlaysOnActivationThenEveryParticleDies) {
  ParticleSystem* ps = Make({2, 3, 4});
  ps->bursts = {{0.0f, 12}, {0.5f, 5}};
  ps->startSpeed = 0.0f;
  ps->shapeRadius = 0.0f;
  EXPECT_TRUE(ps->isPlaying());  // playOnAwake
  Frames(1);
  ASSERT_EQ(ps->particleCount(), 12);
  for (const Particle& p : ps->particles()) {
    EXPECT_NEAR(glm::distance(p.position, Vector3(2, 3, 4)), 0.0f, 1e-5f);
    EXPECT_GE(p.lifetime, 0.5f);
    EXPECT_LE(p.lifetime, 1.0f);
  }
  Frames(30);  // past the second burst at 0.5 s
  EXPECT_EQ(ps->particleCount(), 17);  // none lives less than 0.5 s
  Frames(70);  // 1.68 s: the first burst's particles are gone, the duration is over
  EXPECT_LT(ps->particleCount(), 17);
  EXPECT_FALSE(ps->isEmitting());
  Frames(40);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, RateGravityAndOverLifeBlends) {
  ParticleSystem* ps = nullptr;
  {
    BuildScope build(scene);  // as templates are built: every field is set before it wakes
    ps = Make();
    ps->playOnAwake = false;
    ps->rateOverTime = 50.0f;
    ps->duration = 1.0f;
    ps->loop = true;
    ps->gravityModifier = 1.0f;
    ps->startSpeed = 0.0f;
    ps->startLifetime = 10.0f;
    ps->startColorA = ps->startColorB = Color{1, 0.5f, 0, 1};
    ps->colorOverLifetimeEnd = Color{1, 1, 1, 0};
    ps->startSize = 2.0f;
    ps->sizeOverLifetimeEnd = 0.5f;
  }
  Frames(5);
  EXPECT_EQ(ps->particleCount(), 0);  // not played
  ps->Play();
  Frames(120);  // two looping cycles of 50 per second
  EXPECT_NEAR(ps->particleCount(), 100, 1);
  const Particle& oldest = ps->particles().front();
  EXPECT_NEAR(oldest.velocity.y, -9.81f * oldest.age, 0.05f);
  EXPECT_LT(oldest.position.y, -15.0f);
  const Color c = ps->ColorOf(oldest);
  EXPECT_NEAR(c.g, 0.5f, 1e-5f);
  EXPECT_NEAR(c.a, 1.0f - oldest.age / 10.0f, 1e-4f);
  EXPECT_NEAR(ps->SizeOf(oldest), 2.0f * (1.0f - 0.5f * oldest.age / 10.0f), 1e-4f);
  ps->Stop();
  const int alive = ps->particleCount();
  Frames(30);
  EXPECT_EQ(ps->particleCount(), alive);  // stopped: no more emitted, the rest live on
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ConeStaysInsideItsAngleAndLeavesTheGameRandomAlone) {
  Random::InitState(77);
  const uint32_t expected = XorShift128(77).Next();
  GameObject* o = scene.CreateGameObject("up");
  o->transform->localRotation = Quat::Euler(-90, 0, 0);  // forward turned to +y
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->shapeAngle = 20.0f;
  ps->maxParticles = 50;
  ps->Emit(80);
  EXPECT_EQ(ps->particleCount(), 50);
  for (const Particle& p : ps->particles()) {
    const float angle = glm::degrees(std::acos(glm::dot(Vec3::Normalize(p.velocity), Vec3::up)));
    EXPECT_LE(angle, 20.0f + 1e-3f);
  }
  EXPECT_EQ(Random::Generator().Next(), expected);
  // Inactive, it does not simulate.
  o->SetActive(false);
  const Vector3 before = ps->particles().front().position;
  Frames(10);
  EXPECT_EQ(ps->particles().front().position, before);
}

}  // namespace
}  // namespace fl
