// The window back end (SDL2): a resizable portrait window with a GL 3.3 core
// context, input from the mouse, touch and keys, frame pacing, pause on focus
// loss, screenshots, and gamepad rumble for vibration. It runs an Engine and draws
// through the Renderer after the frame's UI step.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gl/Renderer.h"

namespace fl {

class Engine;
struct UiDrawList;

struct WindowOptions {
  int width = 540;                 // window size in screen coordinates (the drawable may be larger on high-DPI)
  int height = 960;
  std::string title = "Fistline";
  long frames = -1;                // quit after this many frames; -1 runs until closed
  std::vector<std::pair<long, std::string>> screenshots;  // (frame, PNG path) after that frame is drawn
  bool pace = true;                // hold to Application::targetFrameRate (off to measure)
  // Seconds every frame advances the game, whatever the wall clock did; 0: real time.
  // A recorded run uses 1/60 s, as the simulator does, so it replays there exactly;
  // while the window is paused no frame runs at all.
  float fixedStep = 0;
  // Frames before this one run as fast as they can, undrawn and unpaced (a long
  // replay skips ahead to what is worth watching); 0: every frame is shown.
  long fastForwardUntil = 0;
};

class WindowBackend {
 public:
  explicit WindowBackend(Engine& engine);
  ~WindowBackend();
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  // Opens the window, the GL context and the renderer; false with a log line. In a
  // browser the context and the renderer come with the first draw (a failure there
  // logs and ends the game).
  bool Open(const WindowOptions& options);
  // Runs frames until the window closes, the game quits or the frame limit;
  // returns the program's exit status (non-zero when a screenshot failed).
  int Run();
  // One frame: events, the engine's frame (drawing in its draw step), the due
  // screenshots, the swap and the pacing wait. False when it is time to stop.
  bool Step();
  // A frame that only clears and swaps (the empty-window measurement).
  void StepEmpty();

  // Where the frame's UI triangles come from; when empty, the scene's UiSystem
  // (every canvas) if it has one.
  std::function<const UiDrawList*()> uiSource;

  bool paused() const { return paused_; }   // the window lost focus
  void SetPaused(bool paused);
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  Renderer& renderer() { return *renderer_; }
  bool SaveScreenshot(const std::string& path);

 private:
  struct Sdl;
  void PollEvents();
  bool OpenGl();  // the GL context and the renderer; false with a log line
  void UpdateDrawableSize();
  void Pace();
  Engine& engine_;
  WindowOptions options_;
  std::unique_ptr<Sdl> sdl_;
  std::unique_ptr<Renderer> renderer_;  // freed before the GL context
  bool paused_ = false;
  bool screenshotFailed_ = false;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  float pointerScaleX_ = 1, pointerScaleY_ = 1;  // window coordinates to drawable pixels
  bool pointerDown_ = false;
};

}  // namespace fl
