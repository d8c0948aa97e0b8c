// The engine: one scene, its frame loop, and every module wired into the loop's
// steps. Both back ends (the window and the headless one) run an Engine; the game
// builds its objects into `scene`.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/FrameLoop.h"
#include "platform/audio/AudioBackend.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AnalyticsSink.h"
#include "platform/sdk/LocalAdNetwork.h"

namespace fl {

struct EngineOptions {
  uint32_t seed = 1;           // the global random generator's seed
  bool headless = true;        // no window: nothing is drawn, audio is silent or recorded
  bool mute = false;
};

// Opens a program's sound device: the window program hands its engine OpenAL's
// (platform/openal), which the headless engine does not link.
using SoundDevice = std::function<std::unique_ptr<AudioBackend>()>;

class Engine {
 public:
  // Without a sound device, or headless, or muted, sound plays on the silent back end.
  explicit Engine(EngineOptions options = {}, SoundDevice soundDevice = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();

  // One frame of `realDelta` seconds; scripted input for that frame is queued first.
  void Frame(float realDelta);
  // Runs `frames` headless frames of exactly 1/60 s (stops early when the game quits).
  void RunFrames(long frames);

  const EngineOptions& options() const { return options_; }
  // The window's sound device (the constructor's), opened once when not headless nor
  // muted; playing music carries over to it. The constructor opens it, except in a
  // browser.
  void OpenSoundDevice();
  // Applies a program's --ads text ("fill=0.5,load=2,fail=3,watch=full,store=HOST,app=ID")
  // over ads.json; false (with log lines) when an item was skipped.
  bool ConfigureAds(const std::string& text);
  long frame() const { return loop.frame(); }

  Scene scene;
  FrameLoop loop;
  InputScript script;                              // scripted input by frame
  std::vector<std::function<void()>> shutdownHooks;  // run first thing in the destructor
  // Analytics events as JSON lines in the current data folder; the installed SDK.
  std::unique_ptr<AnalyticsSink> analytics;
  // The second analytics SDK's events, in their own file.
  std::unique_ptr<AnalyticsSink> eventLog;
  // The installed advertising SDK, set up from ads.json; programs may Configure it
  // (their --ads flag) before the first frame. A full-screen ad stops the game's
  // time and mutes its sound while it shows.
  std::unique_ptr<LocalAdNetwork> ads;

 private:
  EngineOptions options_;
  SoundDevice soundDevice_;
  bool soundDeviceOpened_ = false;
  float timeScaleBeforeAd_ = 1;
};

}  // namespace fl
