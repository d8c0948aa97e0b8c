// Input state and input scripts.
#include "platform/input/Input.h"

#include <cstdio>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/CanvasSpace.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/AtomicFile.h"

namespace fl {

namespace {
// Events wait in the two queues until Advance() applies them, so what the getters return stays the
// same for a whole frame. `down`, `up` and keysDown last one frame; `held` and keysHeld last until
// the release.
struct State {
  std::vector<PointerEvent> queue;
  std::vector<std::pair<std::string, bool>> keyQueue;
  bool down = false, held = false, up = false;
  bool captured = false;  // the press belongs to an ad until it is released
  Vector2 position{0, 0};
  std::set<std::string> keysHeld, keysDown;
  // The headless screen is the reference canvas, one pixel a unit.
  int width = static_cast<int>(CanvasSpace::referenceWidth), height = static_cast<int>(CanvasSpace::referenceHeight);
  ScreenInsets insets;  // shares of the screen
  InputScript* recording = nullptr;
};
// Made on first use, so it is ready even for a caller that runs during static initialisation.
// There is one state for the process, and access to it takes no lock.
State& S() {
  static State s;
  return s;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down && !S().captured; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held && !S().captured; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up && !S().captured; }
// Ignores the capture, unlike the three button getters above, so whoever captured the press can
// still follow it to its release.
Input::PointerState Input::RawPointer() { return {S().down, S().held, S().up, S().position}; }
void Input::CapturePointer() { S().captured = true; }
bool Input::pointerCaptured() { return S().captured; }
Vector2 Input::mousePosition() { return S().position; }
bool Input::GetKeyDown(const std::string& key) { return S().keysDown.count(key) > 0; }
bool Input::GetKey(const std::string& key) { return S().keysHeld.count(key) > 0; }

void Input::QueuePointer(PointerEvent e) { S().queue.push_back(e); }
void Input::QueueKey(const std::string& key, bool down) { S().keyQueue.push_back({key, down}); }
// At least one pixel each way, since the canvas scale is worked out from these and
// ScreenToCanvas() divides by it.
void Input::SetScreenSize(int width, int height) {
  S().width = std::max(1, width);
  S().height = std::max(1, height);
}
void Input::SetSafeAreaInsets(ScreenInsets insets) {
  // Garbage from a page (NaN, negative, past the middle) leaves no screen to lay out in.
  auto hold = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 0.5f) : 0.0f; };
  S().insets = {hold(insets.left), hold(insets.bottom), hold(insets.right), hold(insets.top)};
}
ScreenInsets Input::safeAreaInsets() { return S().insets; }
int Input::screenWidth() { return S().width; }
int Input::screenHeight() { return S().height; }

// Run once a frame, after the frame's events are queued and before game code reads the input. A
// press and release queued together leave `down` and `up` both true and `held` false, so a quick
// tap is not lost.
void Input::Advance() {
  State& s = S();
  // Tested before the queue is applied: in the frame of the release the capture still stands, so
  // GetMouseButtonUp() does not report it. A capture made with nothing held ends here too.
  if (s.captured && !s.held) s.captured = false;  // the captured press was released last frame
  s.down = s.up = false;
  s.keysDown.clear();
  for (const PointerEvent& e : s.queue) {
    if (s.recording) {
      InputScript::Event r;
      r.frame = Time::frameCount;
      r.kind = e.kind == PointerEvent::Down ? InputScript::Event::Down
               : e.kind == PointerEvent::Up ? InputScript::Event::Up
                                             : InputScript::Event::Move;
      // Stored in canvas units, so that a recording can be replayed on a screen of another size.
      r.canvas = ScreenToCanvas(e.position);
      s.recording->Add(r);
    }
    s.position = e.position;
    // A second press while one is held, or a release with none held, changes only the position.
    if (e.kind == PointerEvent::Down && !s.held) {
      s.down = true;
      s.held = true;
    } else if (e.kind == PointerEvent::Up && s.held) {
      s.up = true;
      s.held = false;
    }
  }
  s.queue.clear();
  for (auto& [key, down] : s.keyQueue) {
    if (down && s.recording) {
      InputScript::Event r;
      r.frame = Time::frameCount;
      r.kind = InputScript::Event::Key;
      r.key = key;
      s.recording->Add(r);
    }
    if (down) {
      // A repeated press of a key already held is not a new key-down. A key pressed and released
      // in one frame ends up in keysDown but not in keysHeld.
      if (!s.keysHeld.count(key)) s.keysDown.insert(key);
      s.keysHeld.insert(key);
    } else {
      s.keysHeld.erase(key);
    }
  }
  s.keyQueue.clear();
}

// The script is borrowed, not owned: it must outlive the recording, which a null pointer stops.
void Input::Record(InputScript* into) { S().recording = into; }

// Screen size, insets and the recording carry over, as they do not belong to the input being
// dropped. Queued events, held keys and a capture are lost.
void Input::Reset() {
  int w = S().width, h = S().height;
  ScreenInsets insets = S().insets;
  InputScript* recording = S().recording;
  S() = State{};
  S().width = w;
  S().height = h;
  S().insets = insets;
  S().recording = recording;
}

Vector2 CanvasToScreen(Vector2 canvas) {
  return canvas * CanvasSpace::ScaleFor(Input::screenWidth(), Input::screenHeight());
}

Vector2 ScreenToCanvas(Vector2 screen) {
  return screen / CanvasSpace::ScaleFor(Input::screenWidth(), Input::screenHeight());
}

// A line is `120 down 400 300` (or move, up) or `120 key Escape`, with `#` starting a comment. A
// bad line is counted and skipped without failing the rest, and lines may come in any frame order.
InputScript InputScript::Parse(const std::string& text, const std::string& origin) {
  InputScript script;
  std::istringstream in(text);
  std::string line;
  long lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    line = line.substr(0, line.find('#'));
    std::istringstream ls(line);
    std::string first;
    // Blank and comment-only lines end here and do not count as skipped.
    if (!(ls >> first)) continue;
    Event e;
    std::string kind;
    bool ok = true;
    try {
      size_t used = 0;
      e.frame = std::stol(first, &used);
      // stol() stops at the first character that is not a digit, so comparing lengths rejects
      // `12x`; text with no number, or one too large, throws instead.
      ok = used == first.size() && e.frame >= 0 && e.frame <= maxFrame;
    } catch (...) {
      ok = false;
    }
    if (ok && (ls >> kind)) {
      if (kind == "key") {
        e.kind = Event::Key;
        ok = static_cast<bool>(ls >> e.key);
      } else {
        // Key stands for an unknown word here, since a real `key` line took the branch above.
        e.kind = kind == "down" ? Event::Down : kind == "move" ? Event::Move : kind == "up" ? Event::Up : Event::Key;
        ok = e.kind != Event::Key && static_cast<bool>(ls >> e.canvas.x >> e.canvas.y) && std::isfinite(e.canvas.x) &&
             std::isfinite(e.canvas.y);
      }
    } else {
      ok = false;
    }
    std::string extra;
    if (ok && (ls >> extra)) ok = false;
    if (!ok) {
      // Caps the log for a file that is not a script at all: with a limit of 5 and 8 bad lines,
      // five are logged and the summary reports 3 more.
      if (++script.skipped <= maxReportedLines)
        Log::Write(LogLevel::Warning, origin + ":" + std::to_string(lineNo) +
                                          ": not an input event, skipped: " + QuoteForLog(line, 80));
      continue;
    }
    script.events_.push_back(std::move(e));
  }
  if (script.skipped > maxReportedLines)
    Log::Write(LogLevel::Warning, origin + ": " + std::to_string(script.skipped - maxReportedLines) +
                                      " more lines that are not input events, skipped");
  // Sorted once, not line by line: a reversed script of a million lines stays linear-logarithmic.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  return script;
}

// Writes what Parse() reads. A key name comes back whole only if it is a single word without `#`.
std::string InputScript::Write() const {
  std::string out;
  char line[128];
  for (const Event& e : events_) {
    if (e.kind == Event::Key) {
      out += std::to_string(e.frame) + " key " + e.key + "\n";
      continue;
    }
    const char* kind = e.kind == Event::Down ? "down" : e.kind == Event::Up ? "up" : "move";
    // Nine significant digits bring every float back unchanged.
    std::snprintf(line, sizeof line, "%ld %s %.9g %.9g\n", e.frame, kind, e.canvas.x, e.canvas.y);
    out += line;
  }
  return out;
}

// Empty only when the file cannot be read; a file full of bad lines still gives a script, with
// `skipped` set.
std::optional<InputScript> InputScript::Load(const std::filesystem::path& path) {
  std::string problem;
  std::optional<std::string> text = AtomicFile::Read(path, maxFileBytes, &problem);
  if (!text) {
    Log::Write(LogLevel::Error, "input script " + path.string() + " " + problem);
    return std::nullopt;
  }
  return Parse(*text, path.string());
}

// `120:400,300` becomes a press at frame 120 and a release at 122, both at (400, 300) on the
// canvas. On failure `down` and `up` are left untouched.
bool InputScript::ParseTap(const std::string& text, Event& down, Event& up) {
  long frame;
  float x, y;
  char c1, c2;
  std::istringstream in(text);
  if (!(in >> frame >> c1 >> x >> c2 >> y) || c1 != ':' || c2 != ',' || frame < 0 || frame > maxFrame ||
      !std::isfinite(x) || !std::isfinite(y))
    return false;
  std::string rest;
  if (in >> rest) return false;
  down = {frame, Event::Down, {x, y}, {}};
  up = {frame + 2, Event::Up, {x, y}, {}};
  return true;
}

// An event no earlier than the last one lands at the end and moves nothing; an earlier one shifts
// those after it.
void InputScript::Add(Event e) {
  // Kept sorted by frame; events of one frame stay in the order given.
  auto it = std::upper_bound(events_.begin(), events_.end(), e.frame,
                             [](long f, const Event& x) { return f < x.frame; });
  events_.insert(it, std::move(e));
}

void InputScript::Merge(const InputScript& other) {
  // Both are sorted: one merge, this script's events first within a frame.
  size_t mine = events_.size();
  events_.insert(events_.end(), other.events_.begin(), other.events_.end());
  std::inplace_merge(events_.begin(), events_.begin() + long(mine), events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
}

// Call it before Advance() of the same frame. Only events of exactly this frame are queued, so a
// frame number passed over loses its events. The search relies on events_ being sorted.
void InputScript::Feed(long frame) const {
  auto it = std::lower_bound(events_.begin(), events_.end(), frame,
                             [](const Event& x, long f) { return x.frame < f; });
  for (; it != events_.end() && it->frame == frame; ++it) {
    if (it->kind == Event::Key) {
      Input::QueueKey(it->key, true);
      Input::QueueKey(it->key, false);  // a scripted key is pressed and released within the frame
      continue;
    }
    PointerEvent p;
    p.kind = it->kind == Event::Down ? PointerEvent::Down : it->kind == Event::Up ? PointerEvent::Up : PointerEvent::Move;
    // Converted when fed, so the screen size of that moment counts.
    p.position = CanvasToScreen(it->canvas);
    Input::QueuePointer(p);
  }
}

}  // namespace fl
