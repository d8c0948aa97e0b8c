// Vibration on the desktop: with a gamepad connected it rumbles the pad; without
// one it stays the log line. The pad is SDL's virtual gamepad, whose rumble call
// this test receives, in a real window back end on the offscreen video driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/Device.h"
#include "platform/storage/DataFolder.h"
#include "platform/window/WindowBackend.h"

// Under the sanitizers: Mesa's GL drivers leak at exit from libraries already
// unloaded, which no suppression can name; the game's own code is leak-checked by
// the headless tests.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace fl {
namespace {

int rumbles = 0;
Uint16 lastLow = 0, lastHigh = 0;

int SDLCALL OnRumble(void*, Uint16 low, Uint16 high) {
  ++rumbles;
  lastLow = low;
  lastHigh = high;
  return 0;
}

TEST(GamepadRumble, VibrationRumblesAConnectedPadAndLogsWithoutOne) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  Log::SetStderr(false);
  TempDataFolder folder;
  MemorySink sink;
  ScopedSink scoped(sink);
  Engine engine({1, false, true});
  WindowBackend backend(engine);
  WindowOptions options;
  options.pace = false;
  ASSERT_TRUE(backend.Open(options));

  // No pad yet: the log line.
  Device::Vibrate();
  EXPECT_EQ(sink.Count("vibrate"), 1);
  EXPECT_EQ(rumbles, 0);

  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test Pad";
  desc.Rumble = OnRumble;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  for (int i = 0; i < 5; ++i) backend.Step();  // the window sees the pad arrive and opens it
  bool opened = false;
  for (const auto& line : sink.lines) opened = opened || line.text.rfind("window: gamepad", 0) == 0;
  EXPECT_TRUE(opened);

  Device::Vibrate();
  EXPECT_EQ(rumbles, 1);
  EXPECT_GT(lastLow, 0);
  EXPECT_GT(lastHigh, 0);
  EXPECT_EQ(sink.Count("vibrate"), 1) << "a rumble replaces the log line";

  // Unplugged: back to the log line.
  SDL_JoystickDetachVirtual(index);
  for (int i = 0; i < 5; ++i) backend.Step();
  Device::Vibrate();
  EXPECT_EQ(rumbles, 1);
  EXPECT_EQ(sink.Count("vibrate"), 2);
  Log::SetStderr(true);
}

}  // namespace
}  // namespace fl
