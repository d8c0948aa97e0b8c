// Physics benchmarks: one physics step of a busy scene (200 bodies resting and
// tumbling on a ground of 20 boxes, 100 kinematic trigger boxes sweeping through
// them), 100 ray casts, and both together as one frame's physics.
// Each reports "frame_pct": the measured time as a percentage of a 1/60 s frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Scene.h"
#include "FrameShare.h"

using namespace fl;

namespace {

// The scene: a 20-box road along z, bodies dropped on it, triggers sweeping across.
struct BusyPhysics {
  Scene scene;
  PhysicsWorld& world = scene.System<PhysicsWorld>();
  std::vector<Rigidbody*> bodies;
  std::vector<GameObject*> sweepers;
  long step = 0;

  BusyPhysics() {
    world.IgnoreLayerCollision(6, 6);
    for (int i = 0; i < 20; ++i) {
      GameObject* g = scene.CreateGameObject("ground");
      g->transform->localPosition = {0, -0.5f, i * 6.0f};
      g->AddComponent<BoxCollider>()->size = {12, 1, 6};
    }
    for (int i = 0; i < 200; ++i) {
      GameObject* o = scene.CreateGameObject("body");
      o->transform->localPosition = {-5 + (i % 10) * 1.1f, 0.5f + (i / 100) * 1.2f, ((i / 10) % 10) * 11.0f + 3};
      o->transform->localRotation = Quat::Euler(0, i * 17.0f, 0);
      if (i % 2) o->AddComponent<BoxCollider>()->size = {0.8f, 0.8f, 0.8f};
      else o->AddComponent<SphereCollider>()->radius = 0.4f;
      bodies.push_back(o->AddComponent<Rigidbody>());
    }
    for (int i = 0; i < 100; ++i) {
      GameObject* t = scene.CreateGameObject("sweeper");
      t->layer = 6;
      auto* c = t->AddComponent<BoxCollider>();
      c->isTrigger = true;
      c->size = {0.6f, 0.6f, 0.6f};
      t->AddComponent<Rigidbody>()->isKinematic = true;
      sweepers.push_back(t);
    }
    for (int i = 0; i < 100; ++i) Step();  // let them land: some rest, the kicked ones tumble
  }

  void Step() {
    ++step;
    for (size_t i = 0; i < sweepers.size(); ++i) {
      const float phase = 0.05f * static_cast<float>(step) + static_cast<float>(i);
      sweepers[i]->transform->localPosition = {5.5f * std::sin(phase), 0.4f, (i % 20) * 6.0f + 1.5f * std::cos(phase)};
    }
    // Keep some of them tumbling: ten kicks a step, round the crowd.
    for (int k = 0; k < 10; ++k) {
      Rigidbody* b = bodies[(step * 10 + k) % bodies.size()];
      b->AddForce({0.5f, 3, 0.2f}, ForceMode::VelocityChange);
      b->AddTorque({1, 0, 2}, ForceMode::VelocityChange);
    }
    world.Step(Time::fixedDeltaTime);
  }

  int Rays() {
    int hits = 0;
    RaycastHit hit;
    for (int i = 0; i < 100; ++i) {
      const Vector3 origin{-5 + (i % 10) * 1.1f, 10, (i / 10) * 12.0f + 1};
      hits += world.Raycast(origin, Vec3::down, 20, Physics::AllLayers, hit);
    }
    return hits;
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Log::SetStderr(false);
  BusyPhysics busy;
  MeasureFrames(state, [&] { busy.Step(); });
}
BENCHMARK(BM_PhysicsStep)->UseRealTime()->Unit(benchmark::kMicrosecond);
FL_BUDGET(BM_PhysicsStep, 1.5);  // a busy physics step: 0.25 ms

void BM_Raycast100(benchmark::State& state) {
  Log::SetStderr(false);
  BusyPhysics busy;
  MeasureFrames(state, [&] { benchmark::DoNotOptimize(busy.Rays()); });
}
BENCHMARK(BM_Raycast100)->UseRealTime()->Unit(benchmark::kMicrosecond);
FL_BUDGET(BM_Raycast100, 1.2);  // a hundred rays: 0.2 ms

void BM_PhysicsStepAndRaycast100(benchmark::State& state) {
  Log::SetStderr(false);
  BusyPhysics busy;
  MeasureFrames(state, [&] {
    busy.Step();
    benchmark::DoNotOptimize(busy.Rays());
  });
}
BENCHMARK(BM_PhysicsStepAndRaycast100)->UseRealTime()->Unit(benchmark::kMicrosecond);
FL_BUDGET(BM_PhysicsStepAndRaycast100, 2.4);  // both in one frame: 0.4 ms

}  // namespace
