// Engine: wires the modules into the frame loop.
#include "platform/app/Engine.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"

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
  loop.tweenHook = [this](float dt) { scene.System<TweenManager>().Update(dt); };
}

Engine::~Engine() {
  for (auto& hook : shutdownHooks) hook();
  scene.Clear();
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
