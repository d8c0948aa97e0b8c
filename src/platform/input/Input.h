// Per-frame input as game code reads it: the one primary pointer (touch or the
// left mouse button) and keys. Back ends and input scripts queue events; the
// frame loop's input step turns the queue into this frame's state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace fl {

// How far a phone's notch, rounded corners and system bars reach into the screen
// from each edge, as shares of the screen's width (left, right) and height (bottom,
// top): the HUD and buttons stay inside them. Shares, so a canvas that changes its
// pixel count (the browser's first frame) keeps the same safe area.
struct ScreenInsets {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool operator==(const ScreenInsets&) const = default;
};

struct PointerEvent {
  enum Kind { Down, Move, Up } kind = Move;
  Vector2 position{0, 0};  // window pixels, origin bottom-left
};

class Input {
 public:
  // Game side.
  static bool GetMouseButtonDown(int button = 0);  // pressed this frame
  static bool GetMouseButton(int button = 0);      // held
  static bool GetMouseButtonUp(int button = 0);    // released this frame
  static Vector2 mousePosition();                  // window pixels, origin bottom-left
  static bool GetKeyDown(const std::string& key);  // key names: "I", "Space", "F11", ...
  static bool GetKey(const std::string& key);

  // The pointer as it is, whoever holds it (the ad network's overlay reads this).
  struct PointerState {
    bool down = false, held = false, up = false;
    Vector2 position{0, 0};
  };
  static PointerState RawPointer();
  // Takes the current press away from everyone else: the pointer reads as up to
  // the game and the UI until it is released (an ad on screen took the press).
  static void CapturePointer();
  static bool pointerCaptured();

  // Back-end side.
  static void QueuePointer(PointerEvent e);
  static void QueueKey(const std::string& key, bool down);
  static void SetScreenSize(int width, int height);
  static int screenWidth();
  static int screenHeight();
  // The screen's unsafe edges (none unless the back end knows of some: the browser
  // page reads them from the page's safe-area insets). Each is held to [0, 0.5];
  // they stay through Reset, like the screen's size.
  static void SetSafeAreaInsets(ScreenInsets insets);
  static ScreenInsets safeAreaInsets();
  // The frame's input step: applies the queue to this frame's state.
  static void Advance();
  // Every event applied from now on is also added to `into` (canvas coordinates,
  // stamped with the frame it took effect in), so a run can be replayed exactly;
  // null stops it. Pointer events all, keys as presses.
  static void Record(class InputScript* into);
  static void Reset();
};

// Scripted input: one event a line, `FRAME down X Y`, `FRAME move X Y`, `FRAME up X Y`
// (canvas coordinates, 720 x 1280, origin bottom-left) or `FRAME key NAME`; `#` starts
// a comment. `--tap FRAME:X,Y` is a press at FRAME and a release two frames later.
class InputScript {
 public:
  static constexpr long maxFrame = 1000000000;           // over six months at 60 frames a second
  static constexpr uintmax_t maxFileBytes = 16u << 20;   // a script of a million events fits
  static constexpr int maxReportedLines = maxNamedBadItems;  // bad lines named one by one; the rest counted
  struct Event {
    long frame = 0;
    enum Kind { Down, Move, Up, Key } kind = Down;
    Vector2 canvas{0, 0};
    std::string key;
  };
  // Parses a whole script; bad lines are skipped with a log line naming them (the
  // first few, each clipped; then one line counting the rest). Safe on any bytes.
  static InputScript Parse(const std::string& text, const std::string& origin = "input");
  // Reads and parses a script file, the same bounded way for both programs: a
  // regular file of at most maxFileBytes. Nothing (and a log line) otherwise.
  static std::optional<InputScript> Load(const std::filesystem::path& path);
  static bool ParseTap(const std::string& text, Event& down, Event& up);  // "FRAME:X,Y"
  void Add(Event e);
  void Merge(const InputScript& other);
  // The script as text Parse reads back event for event (floats to the last bit).
  std::string Write() const;
  // Queues the events of `frame` into Input, converting canvas to window pixels.
  void Feed(long frame) const;
  const std::vector<Event>& events() const { return events_; }
  int skipped = 0;

 private:
  std::vector<Event> events_;
};

// Canvas units to window pixels and back, through the fit of the default canvas
// scaler (CanvasSpace::ScaleFor, by width): a scripted point lands on the UI drawn
// there at any window shape, not only at 9:16.
Vector2 CanvasToScreen(Vector2 canvas);
Vector2 ScreenToCanvas(Vector2 screen);

}  // namespace fl
