// Engine core benchmarks: one frame of a busy scene, and a warm pool's hand-outs.
// Each reports "frame_pct": the measured time as a percentage of a 1/60 s frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/app/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/pool/Pool.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "FrameShare.h"

using namespace fl;

namespace {
constexpr float frameTime = 1.0f / 60.0f;

// A figure drifting along the track and swaying: a few real vector and angle steps.
struct Drifter : Behaviour {
  float phase = 0;         // radians
  float speed = 3;         // units per second along z
  void Update() override {
    phase += Time::deltaTime * 2.0f;
    Vector3 p = transform->localPosition;
    p.x = std::sin(phase) * 1.5f;
    p.z += speed * Time::deltaTime;
    if (p.z > 80.0f) p.z -= 80.0f;
    transform->localPosition = p;
    transform->localRotation = Quat::AngleAxis(std::cos(phase) * 10.0f, Vec3::up);
  }
};

// Bobs up and down for ever: each leg starts the next from its completion callback.
void Bob(Transform* t, float height, float duration) {
  DOMoveY(t, height, duration).SetEase(Ease::InOutQuad).OnComplete([t, height, duration] {
    Bob(t, height > 0 ? 0.0f : 1.0f + height, duration);
  });
}

struct BusyScene {
  Scene scene;
  FrameLoop loop{scene};
  BusyScene(int behaviours, int tweens) {
    Time::Reset();
    loop.tweenHook = [this](float dt) { scene.System<TweenManager>().Update(dt); };
    for (int i = 0; i < behaviours; ++i) {
      GameObject* o = scene.CreateGameObject("figure");
      o->transform->localPosition = {0, 0, static_cast<float>(i % 80)};
      Drifter* d = o->AddComponent<Drifter>();
      d->phase = 0.001f * static_cast<float>(i);
      if (i < tweens) Bob(o->transform, 1.0f, 0.3f + 0.001f * static_cast<float>(i));
    }
    loop.Frame(frameTime);  // Start runs once, outside the measurement
  }
};
}  // namespace

static void BM_CoreFrame(benchmark::State& state) {
  Log::SetStderr(false);
  BusyScene busy(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  TweenManager& tweens = busy.scene.System<TweenManager>();
  MeasureFrames(state, [&] { busy.loop.Frame(frameTime); });
  if (tweens.activeCount() != state.range(1)) state.SkipWithError("tweens stopped looping");
  state.counters["tweens"] = tweens.activeCount();
}
// Behaviours, tweens: the full load, then each part alone.
BENCHMARK(BM_CoreFrame)->UseRealTime()->Args({10000, 1000})->Args({10000, 0})->Args({1000, 1000})->Unit(benchmark::kMillisecond);
FL_BUDGET(BM_CoreFrame, 2.4);  // the engine's own bookkeeping for ten thousand objects: 0.4 ms

// Hands out and takes back 100 instances of a warm pool: nothing is built.
static void BM_WarmPoolSpawnDespawn(benchmark::State& state) {
  Log::SetStderr(false);
  Time::Reset();
  Scene scene;
  Template shot{"Shot", [](GameObject& root) {
                  root.AddComponent<Drifter>();
                  root.scene().CreateGameObject("Trail", root.transform);
                }};
  Pool& pool = scene.System<PoolManager>().Get("Shots");
  const int count = static_cast<int>(state.range(0));
  pool.Preload(shot, count);
  const int built = pool.builtCount();
  MeasureFrames(state, [&] {
    for (int i = 0; i < count; ++i) pool.Spawn(shot, {static_cast<float>(i), 0, 0}, Quat::identity);
    pool.DespawnAll();
  });
  state.counters["built_while_running"] = pool.builtCount() - built;
}
BENCHMARK(BM_WarmPoolSpawnDespawn)->UseRealTime()->Arg(100)->Unit(benchmark::kMicrosecond);
FL_BUDGET(BM_WarmPoolSpawnDespawn, 0.3);  // a hundred warm hand-outs and take-backs: 50 us

