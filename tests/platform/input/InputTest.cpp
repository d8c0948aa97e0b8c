// The pointer's per-frame state and input scripts.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

using namespace fl;

TEST(Pointer, DownHeldUpAcrossFrames) {
  Input::Reset();
  Input::QueuePointer({PointerEvent::Down, {5, 6}});
  Input::Advance();
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_TRUE(Input::GetMouseButton());
  EXPECT_EQ(Input::mousePosition(), Vector2(5, 6));
  Input::Advance();
  EXPECT_FALSE(Input::GetMouseButtonDown());
  EXPECT_TRUE(Input::GetMouseButton());
  Input::QueuePointer({PointerEvent::Up, {7, 8}});
  Input::Advance();
  EXPECT_TRUE(Input::GetMouseButtonUp());
  EXPECT_FALSE(Input::GetMouseButton());
  // A press and release within one frame still show both edges.
  Input::QueuePointer({PointerEvent::Down, {1, 1}});
  Input::QueuePointer({PointerEvent::Up, {1, 1}});
  Input::Advance();
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_TRUE(Input::GetMouseButtonUp());
  EXPECT_FALSE(Input::GetMouseButton());
}

TEST(InputScripts, ParsesEventsAndSkipsBadLinesWithALogLine) {
  MemorySink sink;
  ScopedSink scoped(sink);
  InputScript s = InputScript::Parse(
      "# a comment\n"
      "3 down 360 640\n"
      "1 key I   # trailing comment\n"
      "5 up 360 640\n"
      "x down 1 2\n"
      "4 jump 1 2\n"
      "6 down 1\n"
      "7 move 1 2 3\n",
      "taps.txt");
  ASSERT_EQ(s.events().size(), 3u);
  EXPECT_EQ(s.events()[0].frame, 1);  // sorted by frame
  EXPECT_EQ(s.events()[0].key, "I");
  EXPECT_EQ(s.events()[1].kind, InputScript::Event::Down);
  EXPECT_EQ(s.skipped, 4);
  EXPECT_EQ(sink.lines.size(), 4u);
  EXPECT_NE(sink.lines[0].text.find("taps.txt:5"), std::string::npos);
}

TEST(InputScripts, TapsAndCanvasToScreen) {
  InputScript::Event down, up;
  ASSERT_TRUE(InputScript::ParseTap("10:360,640", down, up));
  EXPECT_EQ(down.frame, 10);
  EXPECT_EQ(up.frame, 12);
  EXPECT_EQ(up.kind, InputScript::Event::Up);
  EXPECT_FALSE(InputScript::ParseTap("10:360", down, up));
  EXPECT_FALSE(InputScript::ParseTap("-1:3,4", down, up));

  Input::Reset();
  Input::SetScreenSize(540, 960);
  InputScript s;
  s.Add(down);
  s.Add(up);
  s.Feed(10);
  Input::Advance();
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_EQ(Input::mousePosition(), Vector2(270, 480));  // canvas centre is the window centre
  s.Feed(11);
  Input::Advance();
  EXPECT_TRUE(Input::GetMouseButton());
  s.Feed(12);
  Input::Advance();
  EXPECT_TRUE(Input::GetMouseButtonUp());
  Input::SetScreenSize(720, 1280);
}
