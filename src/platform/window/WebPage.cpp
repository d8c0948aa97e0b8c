// The browser page around the window back end.
#include "platform/window/WebPage.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <string>
#include <utility>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/sdk/Device.h"
#include "platform/storage/AtomicFile.h"
#include "platform/window/WindowBackend.h"

namespace fl::web {

namespace {

// The page script's storage queue copies the data folder to IndexedDB; without it
// (a page that mounted no storage) nothing lasts past the tab and that was logged.
EM_JS(void, SyncStorage, (), {
  if (Module.flStorage) Module.flStorage.sync();
});

EM_JS(int, VibrateFor, (int milliseconds), {
  if (typeof navigator == 'undefined' || !navigator.vibrate) return 0;
  try {
    return navigator.vibrate(milliseconds) ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

// The page's wake lock (src/app/web/app.js) follows the device's wish to keep the
// screen awake; a page without app.js keeps none.
EM_JS(void, KeepPageAwake, (int awake), {
  if (typeof flApp != 'undefined') flApp.keepAwake(awake != 0);
});

// The screen's unsafe edges as the page measured them (app.js), as shares of the
// canvas: left, bottom, right, top; none without app.js.
EM_JS(void, ReadSafeAreaInsets, (float* out), {
  var edges = typeof flApp != 'undefined' ? flApp.safeAreaInsets() : [ 0, 0, 0, 0 ];
  for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = Number(edges[i]) || 0;
});

EM_JS(int, IsOnline, (), { return typeof navigator == 'undefined' || navigator.onLine !== false ? 1 : 0; });

// Browsers hold a page's sound until a gesture; emscripten's own unlock listens to a
// touchstart, which phones do not count as one. The first release, click or key
// opens the sound device (inside the gesture, as phones want it), and each one
// tries again until every OpenAL context runs; then the page logs "page: sound on".
EM_JS(void, UnlockSoundOnGesture, (), {
  var events = [ 'pointerup', 'touchend', 'click', 'keydown' ];
  var done = false;
  function contexts() {
    var list = [];
    if (typeof AL != 'undefined' && AL.contexts)
      for (var id in AL.contexts)
        if (AL.contexts[id] && AL.contexts[id].audioCtx) list.push(AL.contexts[id].audioCtx);
    return list;
  }
  function finish() {
    if (done) return;
    done = true;
    events.forEach(function(e) { document.removeEventListener(e, unlock, true); });
    console.log('page: sound on');
  }
  function unlock() {
    _flOpenSoundDevice();
    var waiting = contexts().filter(function(c) { return c.state != 'running'; });
    if (!waiting.length) return finish();
    Promise.all(waiting.map(function(c) { return c.resume(); })).then(function() {
      if (contexts().every(function(c) { return c.state == 'running'; })) finish();
    }, function() {});
  }
  events.forEach(function(e) { document.addEventListener(e, unlock, true); });
});

// Vibration through the Vibration API; a browser without it (or refusing) logs.
class PageVibrator : public Vibrator {
 public:
  void Vibrate(int milliseconds) override {
    if (!VibrateFor(milliseconds)) fallback_.Vibrate(milliseconds);
  }

 private:
  LogVibrator fallback_;
};

PageVibrator vibrator;

// The page's console is its log; analytics events and stage changes show there too,
// as "event: {...}" lines, where a tester reads what the game did.
class ConsoleRecords : public LogSink {
 public:
  void Line(LogLevel, const std::string&) override {}  // stderr already reaches the console
  void Record(const std::string& kind, const nlohmann::json& fields) override {
    if (kind == "event" || kind == "stage") std::printf("%s: %s\n", kind.c_str(), fields.dump().c_str());
  }
};

ConsoleRecords records;

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
  auto* backend = static_cast<WindowBackend*>(data);
  backend->SetPaused(e->hidden != 0);
  // A hidden tab may be closed without another word: what is stored goes now.
  if (e->hidden) SyncStorage();
  return EM_FALSE;
}

// Once a frame, before the game's step: the wake lock follows the device's wish,
// and the canvas lays out in the safe area the page measures now (it changes when
// the phone turns or the page goes full screen).
void FollowThePage() {
  static bool awake = false;
  if (Device::screenKeptAwake() != awake) {
    awake = !awake;
    KeepPageAwake(awake);
  }
  static ScreenInsets last;
  float edges[4] = {0, 0, 0, 0};
  ReadSafeAreaInsets(edges);
  const ScreenInsets insets{edges[0], edges[1], edges[2], edges[3]};
  if (insets == last) return;
  last = insets;
  Input::SetSafeAreaInsets(insets);
  char text[128];
  std::snprintf(text, sizeof text, "page: safe area insets %.2f %.2f %.2f %.2f %% of the screen (left, bottom, right, top)",
                insets.left * 100, insets.bottom * 100, insets.right * 100, insets.top * 100);
  Debug::Log(text);
}

struct Frames {
  std::function<bool()> step;
  bool first = true;
  double firstAt = 0;  // ms after navigation
};

// Without a gesture the sound device opens this long after the first frame, once
// the home screen has settled: a browser that lets a page play sound at once (a
// kiosk, a test) hears the music from then on, and elsewhere its context waits,
// suspended, for the first gesture.
constexpr double soundDeviceAfterMs = 1000;

void OneFrame(void* data) {
  auto* frames = static_cast<Frames*>(data);
  FollowThePage();
  if (!frames->step()) {
    emscripten_cancel_main_loop();
    Debug::Log("page: the game stopped");
    return;
  }
  if (frames->first) {
    frames->first = false;
    // performance.now() counts from the start of the navigation.
    frames->firstAt = emscripten_performance_now();
    char text[64];
    std::snprintf(text, sizeof text, "page: first frame %.0f ms after navigation", frames->firstAt);
    Debug::Log(text);
  } else if (emscripten_performance_now() - frames->firstAt > soundDeviceAfterMs) {
    if (Engine* engine = Engine::Current()) engine->OpenSoundDevice();  // once; later calls return at once
  }
}

}  // namespace

// The gesture's call into the program (UnlockSoundOnGesture): the AudioContext a
// device makes must be made inside the gesture for a phone to let it play.
extern "C" EMSCRIPTEN_KEEPALIVE void flOpenSoundDevice() {
  if (Engine* engine = Engine::Current()) engine->OpenSoundDevice();
}

void Attach(WindowBackend& backend) {
  Log::AddSink(&records);
  Device::SetVibrator(&vibrator);
  PollReachability();
  AtomicFile::SetChangedHook([](const std::filesystem::path&) { SyncStorage(); });
  emscripten_set_visibilitychange_callback(&backend, EM_FALSE, OnVisibility);
  UnlockSoundOnGesture();
}

void PollReachability() {
  Device::SetReachabilityOverride(IsOnline() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                             : NetworkReachability::NotReachable);
}

void RunFrames(std::function<bool()> step) {
  static Frames frames;
  frames.step = std::move(step);
  // 0: the browser's own frame rate (requestAnimationFrame); true: main's stack stays.
  emscripten_set_main_loop_arg(OneFrame, &frames, 0, true);
  __builtin_unreachable();
}

}  // namespace fl::web

#endif
