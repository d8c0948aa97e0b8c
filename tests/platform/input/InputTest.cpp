// The pointer's per-frame state and input scripts.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

using namespace fl;
namespace fs = std::filesystem;

TEST(Pointer, DownHeldUpAcrossFrames) {
  // Input is static state shared by the tests, so whatever an earlier one left is cleared first.
  Input::Reset();
  Input::QueuePointer({PointerEvent::Down, {5, 6}});
  Input::Advance();
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_TRUE(Input::GetMouseButton());
  EXPECT_EQ(Input::mousePosition(), Vector2(5, 6));
  // A frame with nothing queued ends the down edge but keeps the button held. Held lasts until an
  // Up event arrives.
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
  // Both events are consumed by one Advance. The edges are recorded separately from the held
  // state, which ends as released.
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
  // A tap is released two frames after its press, so frame 11 sees the button held with neither
  // edge.
  EXPECT_EQ(up.frame, 12);
  EXPECT_EQ(up.kind, InputScript::Event::Up);
  EXPECT_FALSE(InputScript::ParseTap("10:360", down, up));
  EXPECT_FALSE(InputScript::ParseTap("-1:3,4", down, up));

  Input::Reset();
  // The window is 0.75 of the 720 by 1280 canvas on both axes, so canvas (360, 640) becomes (270,
  // 480).
  Input::SetScreenSize(540, 960);
  InputScript s;
  s.Add(down);
  s.Add(up);
  s.Feed(10);
  Input::Advance();
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_EQ(Input::mousePosition(), Vector2(270, 480));  // canvas centre is the window centre
  // No event is due at frame 11; feeding it must leave the press as it is.
  s.Feed(11);
  Input::Advance();
  EXPECT_TRUE(Input::GetMouseButton());
  s.Feed(12);
  Input::Advance();
  EXPECT_TRUE(Input::GetMouseButtonUp());
  // The screen size is static too, so it is set back to the canvas size for the tests that follow.
  Input::SetScreenSize(720, 1280);
}

TEST(InputScripts, AnUnsortedScriptKeepsTheOrderWithinAFrameAndMergesAfter) {
  // The x coordinate tags each pointer event so that the order can be read back. Key events carry
  // 0. Sorting by frame must be stable: 5 stays before 6, and 1 before 2.
  InputScript s = InputScript::Parse("9 down 1 1\n2 down 5 5\n9 up 2 2\n2 up 6 6\n0 key A\n");
  InputScript more = InputScript::Parse("2 move 7 7\n1 key B\n");
  // The merged move at frame 2 comes after this script's own events of that frame.
  s.Merge(more);
  std::vector<std::pair<long, float>> order;
  for (const auto& e : s.events()) order.push_back({e.frame, e.canvas.x});
  EXPECT_EQ(order, (std::vector<std::pair<long, float>>{{0, 0}, {1, 0}, {2, 5}, {2, 6}, {2, 7}, {9, 1}, {9, 2}}));
}

TEST(InputScripts, HostileLinesAreSkippedWithAShortBoundedLog) {
  MemorySink sink;
  ScopedSink scoped(sink);
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "1 down " + std::string(10000, 'x') + "\n";
  text += "9223372036854775807 down 1 2\n";  // a frame no run reaches, where frame + 2 would overflow
  // 1e40 is a valid number but lies beyond the range of a float, so it is refused like nan.
  text += "3 down nan 4\n3 down 1e40 4\n";
  text += "4 up 1 2\n";
  InputScript s = InputScript::Parse(text, "huge.txt");
  ASSERT_EQ(s.events().size(), 1u);
  // 1000 long lines, one huge frame and two bad coordinates. With 983 counted in the closing line,
  // the first 20 are named.
  EXPECT_EQ(s.skipped, 1003);
  // The first few are named, clipped; then one line counts the rest.
  ASSERT_EQ(sink.lines.size(), size_t(InputScript::maxReportedLines) + 1);
  for (const auto& l : sink.lines) EXPECT_LT(l.text.size(), 200u);
  EXPECT_NE(sink.lines.back().text.find("983 more"), std::string::npos) << sink.lines.back().text;

  InputScript::Event down, up;
  EXPECT_FALSE(InputScript::ParseTap("9223372036854775807:1,2", down, up));
  EXPECT_FALSE(InputScript::ParseTap(std::to_string(InputScript::maxFrame + 1) + ":1,2", down, up));
  // The limit applies to the press; its release may land two frames beyond it.
  ASSERT_TRUE(InputScript::ParseTap(std::to_string(InputScript::maxFrame) + ":1,2", down, up));
  EXPECT_EQ(up.frame, InputScript::maxFrame + 2);
}

TEST(InputScripts, OnlyARegularFileOfBoundedSizeIsLoaded) {
  TempDataFolder folder;
  MemorySink sink;
  ScopedSink scoped(sink);
  const auto dir = folder.path();
  AtomicFile::Write(dir / "good.txt", "3 down 1 2\n");
  // One byte over the limit. The text would parse as a single comment, so size is the only ground
  // for refusing it.
  AtomicFile::Write(dir / "big.txt", std::string(InputScript::maxFileBytes + 1, '#'));
  // Opening a FIFO for reading normally blocks until a writer appears, so a loader that just
  // opened the path would hang here.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  auto good = InputScript::Load(dir / "good.txt");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->events().size(), 1u);
  // /dev/zero never ends, so reading until end of file would not return. The folder and the
  // missing path cover the plain failures.
  for (const fs::path& bad : {dir / "big.txt", dir / "fifo", fs::path("/dev/zero"), dir, dir / "missing"}) {
    SCOPED_TRACE(bad.string());
    // Cleared for each path, so the count below is of this load alone: one line per refusal.
    sink.Clear();
    EXPECT_FALSE(InputScript::Load(bad));
    EXPECT_EQ(sink.lines.size(), 1u);
  }
}
