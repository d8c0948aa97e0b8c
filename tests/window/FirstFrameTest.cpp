// The window's frame time: however long the program took to start, the first frame
// advances the game by one frame, and later frames by the real time between them.
// A real window back end on SDL's offscreen driver.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/app/Engine.h"
#include "platform/app/FrameClock.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/DataFolder.h"
#include "platform/window/WindowBackend.h"

namespace fl {
namespace {

TEST(FirstFrame, AStartUpIsNotPlayedAsGameTime) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  Log::SetStderr(false);
  TempDataFolder folder;
  Engine engine({1, false, true});
  WindowBackend backend(engine);
  WindowOptions options;
  options.pace = false;
  ASSERT_TRUE(backend.Open(options));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the game being built after the window opened
  const float before = Time::time;
  backend.Step();
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 1.0f / Application::targetFrameRate);
  EXPECT_NEAR(Time::time - before, 1.0f / Application::targetFrameRate, 1e-5f);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  backend.Step();
  EXPECT_GE(Time::unscaledDeltaTime, 0.05f) << "later frames run on the real clock";
  EXPECT_LT(Time::unscaledDeltaTime, Time::maxDeltaTime);
  Log::SetStderr(true);
}

// The clock itself, on a counter of a thousand ticks a second.
TEST(FirstFrame, TheClockGivesOneFrameFirstThenTheTimeBetweenFrames) {
  FrameClock clock;
  EXPECT_FLOAT_EQ(clock.Tick(5000, 1000, 1.0f / 60), 1.0f / 60) << "five seconds of start-up";
  EXPECT_FLOAT_EQ(clock.Tick(5020, 1000, 1.0f / 60), 0.02f);
  EXPECT_FLOAT_EQ(clock.Tick(5010, 1000, 1.0f / 60), 0) << "a counter that ran back";
  EXPECT_FLOAT_EQ(clock.Tick(5110, 1000, 1.0f / 60), 0.1f);
}

}  // namespace
}  // namespace fl
