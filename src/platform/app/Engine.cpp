// Engine: wires the modules into the frame loop.
#include "platform/app/Engine.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSettings.h"
#include "platform/sdk/AppBridge.h"
#include "platform/storage/DataFolder.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiSystem.h"

namespace fl {

namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine(EngineOptions options, SoundDevice soundDevice)
    : loop(scene), options_(options), soundDevice_(std::move(soundDevice)) {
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
  // A shown ad takes the presses that land on it before the UI sees them.
  loop.inputHook = [this] {
    ads->ProcessInput();
    scene.System<UiSystem>().ProcessInput();
  };
  loop.uiHook = [this] { scene.System<UiSystem>().Step(); };
  // Sound: the program's device for the window unless muted; the headless run keeps silent
  // voices on the frame clock so it stays reproducible. A browser starts sound only
  // from a gesture, so there the page opens the device (WebPage).
#ifndef __EMSCRIPTEN__
  OpenSoundDevice();
#endif
  loop.lateHooks.push_back([this] { scene.System<AudioSystem>().Update(Time::unscaledDeltaTime); });
  // Analytics: appended every 60 s of real time, whether or not the game is paused.
  analytics = std::make_unique<AnalyticsSink>(DataFolder::Current());
  AnalyticsSdk::SetCurrent(analytics.get());
  loop.lateHooks.push_back([this] { analytics->Tick(Time::unscaledDeltaTime); });
  eventLog = std::make_unique<AnalyticsSink>(DataFolder::Current(), "", std::function<double()>{}, "log-events.jsonl",
                                             "logEvent");
  AnalyticsSdk::SetEventLog(eventLog.get());
  loop.lateHooks.push_back([this] { eventLog->Tick(Time::unscaledDeltaTime); });

  // Advertising: the local ad network on real (unscaled) time, so its loads and
  // countdowns run while the game's time is stopped under a full-screen ad.
  AdSettings adSettings = AdSettings::Load(DataFolder::Current());
  // Nobody sits at a headless run: a simulated viewer watches every ad to its end.
  if (options_.headless && !adSettings.watchSet) adSettings.watch = AdWatch::Full;
  AppBridge::Configure(adSettings);
  // A headless run never starts a browser; it only records what it would open.
  AppBridge::SetOpener(options_.headless ? std::function<bool(const std::string&)>([](const std::string&) { return true; })
                                         : nullptr);
  ads = std::make_unique<LocalAdNetwork>(adSettings, options_.seed, &scene);
  AdSdk::SetCurrent(ads.get());
  ads->onFullScreen = [this](bool covering) {
    if (covering) {
      timeScaleBeforeAd_ = Time::timeScale;
      Time::timeScale = 0;
    } else {
      Time::timeScale = timeScaleBeforeAd_;
    }
    scene.System<AudioSystem>().SetMuted(covering);
  };
  loop.lateHooks.push_back([this] { ads->Tick(Time::unscaledDeltaTime); });
}

Engine::~Engine() {
  for (auto& hook : shutdownHooks) hook();
  scene.Clear();
  ads.reset();        // after the scene: the ad manager lets go of its handles first
  analytics.reset();  // appends what is still buffered
  eventLog.reset();
  if (currentEngine == this) currentEngine = nullptr;
}

Engine* Engine::Current() { return currentEngine; }

void Engine::OpenSoundDevice() {
  if (options_.headless || options_.mute || !soundDevice_ || soundDeviceOpened_) return;
  soundDeviceOpened_ = true;
  scene.System<AudioSystem>().SetBackend(soundDevice_());  // silent when none opens
}

bool Engine::ConfigureAds(const std::string& text) {
  AdSettings settings = ads->settings();
  bool ok = settings.Apply(text, "--ads");
  ads->Configure(settings);
  AppBridge::Configure(settings);
  return ok;
}

void Engine::Frame(float realDelta) {
  script.Feed(loop.frame() + 1);
  loop.Frame(realDelta);
}

void Engine::RunFrames(long frames) {
  for (long i = 0; i < frames && !Application::quitRequested; ++i) Frame(1.0f / 60.0f);
}

}  // namespace fl
