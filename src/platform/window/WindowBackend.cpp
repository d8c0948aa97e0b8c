// The SDL2 window back end.
#include "platform/window/WindowBackend.h"

#include <SDL.h>

#include <cmath>

#include "platform/app/Engine.h"
#include "platform/app/FrameClock.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/sdk/AppBridge.h"
#include "platform/sdk/Device.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/WebCanvas.h"
#include "platform/window/WebPage.h"

namespace fl {

namespace {
// Rumbles the first gamepad; without one the device's log line stands in.
class GamepadVibrator : public Vibrator {
 public:
  SDL_GameController* pad = nullptr;
  void Vibrate(int milliseconds) override {
    if (pad && SDL_GameControllerRumble(pad, 0xC000, 0xC000, static_cast<Uint32>(milliseconds)) == 0) return;
    fallback.Vibrate(milliseconds);
  }

 private:
  LogVibrator fallback;
};
}  // namespace

struct WindowBackend::Sdl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool vsync = false;
  FrameClock clock;               // each frame's real time, from SDL's counter
  uint64_t frameStart = 0;        // start of this frame, for pacing
  SDL_FingerID primaryFinger = -1;
  bool hasFinger = false;
  GamepadVibrator vibrator;
};

WindowBackend::WindowBackend(Engine& engine) : engine_(engine), sdl_(std::make_unique<Sdl>()) {}

WindowBackend::~WindowBackend() {
  engine_.loop.drawHook = nullptr;
  Device::SetVibrator(nullptr);
  AppBridge::SetClipboard(nullptr);
  if (sdl_->vibrator.pad) SDL_GameControllerClose(sdl_->vibrator.pad);
  renderer_.reset();
  if (sdl_->context) SDL_GL_DeleteContext(sdl_->context);
  if (sdl_->window) SDL_DestroyWindow(sdl_->window);
  if (sdl_->window || sdl_->context) SDL_Quit();
}

bool WindowBackend::Open(const WindowOptions& options) {
  options_ = options;
  // Touches and mouse clicks each drive the pointer once: no synthesized copies.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_GAMECONTROLLER) != 0) {
    Debug::LogWarning(std::string("window: no gamepad support: ") + SDL_GetError());
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
      Debug::LogError(std::string("window: SDL cannot start video: ") + SDL_GetError());
      return false;
    }
  }
#ifdef __EMSCRIPTEN__
  // WebGL2 is OpenGL ES 3.0. The page's style sizes the canvas; SDL follows it.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  sdl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl_->window) {
    Debug::LogError(std::string("window: cannot open a GL window: ") + SDL_GetError());
    return false;
  }
#ifdef __EMSCRIPTEN__
  // A fresh browser starts its GPU process as the page loads, and the WebGL context
  // waits for it: the context is made at the first draw, so the game's start-up
  // runs in that time instead of after it.
  sdl_->vsync = true;  // the browser hands out frames at the display's rate
#else
  if (!OpenGl()) return false;
#endif
  UpdateDrawableSize();
  engine_.loop.drawHook = [this] {
    if (engine_.frame() < options_.fastForwardUntil) {  // skipping ahead: nothing to see yet, but a screenshot
      bool shot = false;
      for (const auto& s : options_.screenshots) shot = shot || s.first == engine_.frame();
      if (!shot) return;
    }
    // First, as the context may change the drawable's size, which the UI is laid out for.
    if (!renderer_ && !OpenGl()) {
      Application::Quit();
      return;
    }
    const UiDrawList* ui = nullptr;
    if (uiSource) {
      ui = uiSource();
    } else if (const UiSystem* canvases = engine_.scene.FindSystem<UiSystem>()) {
      ui = &canvases->drawList();
    }
    renderer_->Render(engine_.scene, ui, drawableWidth_, drawableHeight_);
  };
  Device::SetVibrator(&sdl_->vibrator);
#ifdef __EMSCRIPTEN__
  web::Attach(*this);
#else
  // Sharing on the desktop puts the text on the clipboard, for the player to paste.
  AppBridge::SetClipboard([](const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    Debug::LogWarning(std::string("window: cannot set the clipboard: ") + SDL_GetError());
    return false;
  });
#endif
  sdl_->frameStart = SDL_GetPerformanceCounter();
  return true;
}

bool WindowBackend::OpenGl() {
  sdl_->context = SDL_GL_CreateContext(sdl_->window);
  if (!sdl_->context) {
    Debug::LogError(std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(sdl_->window, sdl_->context);
#ifndef __EMSCRIPTEN__
  // Some servers (Xvfb) refuse a swap interval: the clock paces instead.
  sdl_->vsync = SDL_GL_SetSwapInterval(1) == 0;
  if (!sdl_->vsync) Debug::Log("window: no vsync, pacing by the clock");
#endif
  renderer_ = std::make_unique<Renderer>();
#ifdef __EMSCRIPTEN__
  UpdateDrawableSize();  // the context tells a software WebGL, which draws fewer pixels
#endif
  if (renderer_->Init()) return true;
  renderer_.reset();
  return false;
}

void WindowBackend::UpdateDrawableSize() {
  int w = 0, h = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
  SDL_GetWindowSize(sdl_->window, &ww, &wh);
#ifdef __EMSCRIPTEN__
  web::FitCanvas(w, h);  // the page draws no more pixels than its screen shows
#endif
  drawableWidth_ = std::max(1, w);
  drawableHeight_ = std::max(1, h);
  pointerScaleX_ = ww > 0 ? static_cast<float>(drawableWidth_) / ww : 1.0f;
  pointerScaleY_ = wh > 0 ? static_cast<float>(drawableHeight_) / wh : 1.0f;
  Input::SetScreenSize(drawableWidth_, drawableHeight_);
}

void WindowBackend::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  Debug::Log(paused ? "window: focus lost, paused" : "window: focus back, resumed");
  if (auto* audio = engine_.scene.FindSystem<AudioSystem>()) paused ? audio->PauseAll() : audio->ResumeAll();
}

void WindowBackend::PollEvents() {
  SDL_Event e;
  // SDL's y runs down from the top; ours runs up from the bottom, in drawable pixels.
  auto mousePixels = [this](int x, int y) {
    return Vector2(x * pointerScaleX_, drawableHeight_ - y * pointerScaleY_);
  };
  auto fingerPixels = [this](float x, float y) {
    return Vector2(x * drawableWidth_, (1.0f - y) * drawableHeight_);
  };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetPaused(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetPaused(false);
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateDrawableSize();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        const bool down = e.type == SDL_KEYDOWN;
        if (down && e.key.keysym.sym == SDLK_F11) {
          const bool full = SDL_GetWindowFlags(sdl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
          SDL_SetWindowFullscreen(sdl_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        const char* name = SDL_GetKeyName(e.key.keysym.sym);
        if (name && *name) Input::QueueKey(name, down);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
        pointerDown_ = e.type == SDL_MOUSEBUTTONDOWN;
        Input::QueuePointer({pointerDown_ ? PointerEvent::Down : PointerEvent::Up, mousePixels(e.button.x, e.button.y)});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::QueuePointer({PointerEvent::Move, mousePixels(e.motion.x, e.motion.y)});
        break;
      case SDL_FINGERDOWN:
        // The first finger down is the pointer until it lifts; others are ignored.
        if (sdl_->hasFinger) break;
        sdl_->hasFinger = true;
        sdl_->primaryFinger = e.tfinger.fingerId;
        Input::QueuePointer({PointerEvent::Down, fingerPixels(e.tfinger.x, e.tfinger.y)});
        break;
      case SDL_FINGERMOTION:
        if (sdl_->hasFinger && e.tfinger.fingerId == sdl_->primaryFinger)
          Input::QueuePointer({PointerEvent::Move, fingerPixels(e.tfinger.x, e.tfinger.y)});
        break;
      case SDL_FINGERUP:
        if (!sdl_->hasFinger || e.tfinger.fingerId != sdl_->primaryFinger) break;
        sdl_->hasFinger = false;
        Input::QueuePointer({PointerEvent::Up, fingerPixels(e.tfinger.x, e.tfinger.y)});
        break;
      case SDL_CONTROLLERDEVICEADDED:
        if (!sdl_->vibrator.pad) {
          sdl_->vibrator.pad = SDL_GameControllerOpen(e.cdevice.which);
          if (sdl_->vibrator.pad) Debug::Log(std::string("window: gamepad ") + SDL_GameControllerName(sdl_->vibrator.pad));
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (sdl_->vibrator.pad &&
            SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(sdl_->vibrator.pad)) == e.cdevice.which) {
          SDL_GameControllerClose(sdl_->vibrator.pad);
          sdl_->vibrator.pad = nullptr;
        }
        break;
      default:
        break;
    }
  }
}

bool WindowBackend::SaveScreenshot(const std::string& path) {
  if (!renderer_) return false;
  return WritePng(path, drawableWidth_, drawableHeight_, renderer_->ReadPixels(drawableWidth_, drawableHeight_));
}

void WindowBackend::Pace() {
#ifdef __EMSCRIPTEN__
  return;  // the browser paces: a frame waits for the next requestAnimationFrame
#endif
  if (!options_.pace || Application::targetFrameRate <= 0) return;
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const uint64_t period = freq / static_cast<uint64_t>(Application::targetFrameRate);
  const uint64_t due = sdl_->frameStart + period;
  // Sleep most of the wait, then spin the last millisecond for an even beat.
  for (uint64_t now = SDL_GetPerformanceCounter(); now < due; now = SDL_GetPerformanceCounter()) {
    const uint64_t left = (due - now) * 1000 / freq;
    if (left > 1) SDL_Delay(static_cast<uint32_t>(left - 1));
  }
  const uint64_t now = SDL_GetPerformanceCounter();
  // A frame that ran long starts the next beat from now rather than racing to catch up.
  sdl_->frameStart = now - due > period ? now : due;
}

bool WindowBackend::Step() {
  PollEvents();
  if (Application::quitRequested) return false;
  const uint64_t now = SDL_GetPerformanceCounter();
  // The first frame is one beat long: the start-up before it is not play.
  const float beat = Application::targetFrameRate > 0 ? 1.0f / static_cast<float>(Application::targetFrameRate) : 1.0f / 60.0f;
  const float realDelta = sdl_->clock.Tick(now, SDL_GetPerformanceFrequency(), beat);
  if (!options_.pace) sdl_->frameStart = now;
  // Paused, the game's clock holds: the frame runs with no time passing (on the
  // fixed step it does not run, so the frame count stays the recorded one).
  if (options_.fixedStep > 0) {
    if (!paused_) engine_.Frame(options_.fixedStep);
  } else {
    engine_.Frame(paused_ ? 0.0f : realDelta);
  }
  const long frame = engine_.frame();
  for (const auto& [at, path] : options_.screenshots)
    if (at == frame && !SaveScreenshot(path)) screenshotFailed_ = true;
  if (frame >= options_.fastForwardUntil && renderer_) {
    SDL_GL_SwapWindow(sdl_->window);
    Pace();
  }
#ifdef __EMSCRIPTEN__
  if (frame % 60 == 0) web::PollReachability();
#endif
  if (options_.frames >= 0 && frame >= options_.frames) return false;
  return !Application::quitRequested;
}

void WindowBackend::StepEmpty() {
  PollEvents();
  if (!renderer_ && !OpenGl()) return;
  renderer_->RenderEmpty(drawableWidth_, drawableHeight_);
  SDL_GL_SwapWindow(sdl_->window);
}

int WindowBackend::Run() {
#ifdef __EMSCRIPTEN__
  web::RunFrames([this] { return Step(); });
#endif
  while (Step()) {
  }
  for (const auto& [at, path] : options_.screenshots)
    if (at > engine_.frame()) {
      Debug::LogError("screenshot: frame " + std::to_string(at) + " was never reached for " + path);
      screenshotFailed_ = true;
    }
  return screenshotFailed_ ? 1 : 0;
}

}  // namespace fl
