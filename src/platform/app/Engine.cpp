// Engine: wires the modules into the frame loop.
#include "platform/app/Engine.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSettings.h"
#include "platform/storage/DataFolder.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiSystem.h"

namespace fl {

namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine(EngineOptions options) : loop(scene), options_(options) {
  currentEngine = this;
  Time::Reset();
  Application::quitRequested = false;
  Input::Reset();
  Random::InitState(options_.seed);
  RenderSettings::Reset();
  loop.physicsHook = [this](float dt) { scene.System<PhysicsWorld>().Step(dt); };
  loop.tweenHook = [this](float dt) { scene.System<TweenManager>().Update(dt); };
  // UI: presses are handled right after the input step, so this frame's Update
  // already sees what a tap selected or clicked; layout and drawing after LateUpdate.
  scene.System<UiSystem>();
  loop.inputHook = [this] { scene.System<UiSystem>().ProcessInput(); };
  loop.uiHook = [this] { scene.System<UiSystem>().Step(); };
  // Sound: a device for the window unless muted (silent when none opens); the
  // headless run keeps silent voices on the frame clock so it stays reproducible.
  if (!options_.headless && !options_.mute) scene.System<AudioSystem>().SetBackend(OpenAudioDevice());
  loop.lateHooks.push_back([this] { scene.System<AudioSystem>().Update(Time::unscaledDeltaTime); });
  // Analytics: appended every 60 s of real time, whether or not the game is paused.
  analytics = std::make_unique<AnalyticsSink>(DataFolder::Current());
  AnalyticsSdk::SetCurrent(analytics.get());
  loop.lateHooks.push_back([this] { analytics->Tick(Time::unscaledDeltaTime); });
}

Engine::~Engine() {
  for (auto& hook : shutdownHooks) hook();
  scene.Clear();
  analytics.reset();  // appends what is still buffered
  if (currentEngine == this) currentEngine = nullptr;
}

Engine* Engine::Current() { return currentEngine; }

void Engine::Frame(float realDelta) {
  script.Feed(loop.frame() + 1);
  loop.Frame(realDelta);
}

void Engine::RunFrames(long frames) {
  for (long i = 0; i < frames && !Application::quitRequested; ++i) Frame(1.0f / 60.0f);
}

}  // namespace fl
