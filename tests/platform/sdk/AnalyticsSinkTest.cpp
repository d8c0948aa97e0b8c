// The JSON-lines analytics sink on real files: kinds, when it appends, its bound,
// what it refuses, and what it does with a broken file.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsSink.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

using namespace fl;
namespace fs = std::filesystem;

namespace {

// Drives the analytics sink on real files and reads the result back as JSON lines, with the logged
// warnings counted beside them. An event goes from ReportEvent into a buffer and reaches the file
// by count, by elapsed ticks, through SendEventsBuffer, at Shutdown or in the destructor. Event
// times come from the fixture's `now`, while the append timer is moved by the seconds given to
// Tick, so no test has to wait. Sinks from MakeSink refer back to the fixture and must not outlive
// it.
struct SinkTest : ::testing::Test {
  TempDataFolder folder;
  MemorySink log;
  ScopedSink scoped{log};
  fs::path file = folder.path() / "analytics" / "events.jsonl";
  double now = 1000.0;

  std::unique_ptr<AnalyticsSink> MakeSink() {
    // The lambda reads `now` when it is called, so a test may set the time after making the sink.
    return std::make_unique<AnalyticsSink>(folder.path(), "s1", [this] { return now; });
  }
  // Parsing is strict: a torn or empty line throws and fails the test. A missing file gives an
  // empty list, because the stream does not open and the loop never runs.
  std::vector<nlohmann::json> Lines(const fs::path& p) const {
    std::vector<nlohmann::json> out;
    std::ifstream in(p);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  std::vector<nlohmann::json> Lines() const { return Lines(file); }
  int Warnings() const {
    int n = 0;
    for (const auto& l : log.lines) n += l.level != LogLevel::Info;
    return n;
  }
};

// Lowers this process's file size limit for a scope: writes past it fail as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(uintmax_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // Comes before the limit is lowered, so that no write can meet the new limit while the signal
    // still has its old action.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
    rlimit lower = saved_;
    // Only the soft limit is lowered. The hard one stays, which lets the destructor raise the soft
    // limit again without privileges.
    lower.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    // Last, once the limit is back, for the same reason as the order in the constructor.
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

AnalyticsParams Numbered(int i) { return AnalyticsParams{{"i", int32_t(i)}}; }

}  // namespace

TEST_F(SinkTest, ALineKeepsTimeSessionNameAndEachParameterKindInOrder) {
  auto sink = MakeSink();
  now = 1234.5;
  // Zero, 0.0 and false are there because a test for truth would drop them. The fractions used are
  // exact in binary, so they print without rounding digits.
  sink->ReportEvent("level_finish", {{"level_number", int32_t(7)},
                                     {"time", 12.5f},
                                     {"result", "win"},
                                     {"connection", true},
                                     {"zero", int32_t(0)},
                                     {"half", 0.0f},
                                     {"no", false}});
  EXPECT_FALSE(fs::exists(file));  // buffered, not yet written
  sink->SendEventsBuffer();

  std::string text = *AtomicFile::Read(file);
  // Compared as text, since nlohmann::json sorts object keys when parsing and would hide the order
  // of the parameters.
  EXPECT_EQ(text,
            R"({"t":1234.5,"session":"s1","name":"level_finish","params":{"level_number":{"int":7},)"
            R"("time":{"float":12.5},"result":{"string":"win"},"connection":{"bool":true},)"
            R"("zero":{"int":0},"half":{"float":0.0},"no":{"bool":false}}})"
            "\n");
  auto traced = log.RecordsOf("event");
  ASSERT_EQ(traced.size(), 1u);
  EXPECT_EQ(traced[0].fields["name"], "level_finish");
  EXPECT_EQ(traced[0].fields["params"]["time"], nlohmann::json({{"float", 12.5}}));
  EXPECT_EQ(traced[0].fields["params"]["result"], nlohmann::json({{"string", "win"}}));
}

TEST_F(SinkTest, AppendsAtThirtyEventsEverySixtySecondsAndAtShutdown) {
  struct Case {
    const char* what;
    int events;
    std::vector<double> ticks;
    bool shutdown;
    size_t expectedLines;
  } cases[] = {
      {"29 events stay buffered", 29, {}, false, 0},
      {"the 30th event appends all", 30, {}, false, 30},
      {"31 events: the 31st waits", 31, {}, false, 30},
      {"59.9 s is not yet due", 3, {30, 29.9}, false, 0},
      {"60 s of ticks appends", 3, {30, 29.9, 0.1}, false, 3},
      {"one long tick appends once", 3, {150}, false, 3},
      {"shutdown appends the rest", 31, {}, true, 31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one path, so the lines of the previous case must go first.
    fs::remove(file);
    auto sink = MakeSink();
    // The 30th event empties the buffer into the file, so with 31 the last one starts a new buffer
    // and 30 lines are on disk.
    for (int i = 0; i < c.events; ++i) sink->ReportEvent("e", Numbered(i));
    for (double t : c.ticks) sink->Tick(t);
    if (c.shutdown) sink->Shutdown();
    auto lines = Lines();
    ASSERT_EQ(lines.size(), c.expectedLines);
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]["params"]["i"]["int"], int(i));
    sink.reset();  // the destructor appends whatever is left
    // Nothing is lost or written twice: 30 lines from the count and 1 from the destructor make 31.
    EXPECT_EQ(Lines().size(), size_t(c.events));
  }
}

TEST_F(SinkTest, TheTimerKeepsItsRemainderAcrossAppends) {
  auto sink = MakeSink();
  sink->ReportEvent("a", {});
  sink->Tick(70);  // due: appends, 10 s carried over
  sink->ReportEvent("b", {});
  // 10 + 49 = 59, one second short. A timer set back to zero by the append would stand at 50 after
  // the next tick, and "b" would stay buffered.
  sink->Tick(49);
  EXPECT_EQ(Lines().size(), 1u);
  sink->Tick(1);
  EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(SinkTest, OverTheBoundTheOldestLinesGoFirst) {
  // Fill the file with valid numbered lines to just under 5 MB.
  std::string old;
  int count = 0;
  while (true) {
    std::string line = R"({"t":1,"session":"old","name":"filler","params":{"n":{"int":)" + std::to_string(count) +
                       R"(},"pad":{"string":")" + std::string(200, 'x') + "\"}}}\n";
    // Stops with room for less than one more line plus 100 bytes, so five fresh events of over 300
    // bytes each are sure to cross the bound.
    if (old.size() + line.size() > AnalyticsSink::maxFileBytes - 100) break;
    old += line;
    ++count;
  }
  ASSERT_TRUE(AtomicFile::Write(file, old));

  auto sink = MakeSink();
  for (int i = 0; i < 5; ++i) sink->ReportEvent("fresh", {{"pad", std::string(300, 'y')}, {"i", int32_t(i)}});
  sink->SendEventsBuffer();

  EXPECT_LE(fs::file_size(file), AnalyticsSink::maxFileBytes);
  auto lines = Lines();
  // The subtraction and the read of the first old line below need at least one old line to be
  // left.
  ASSERT_GT(lines.size(), 5u);
  // What is left is the newest old lines, in order, then the five fresh ones.
  int firstKept = lines[0]["params"]["n"]["int"];
  EXPECT_GT(firstKept, 0);
  size_t oldKept = lines.size() - 5;
  // Old lines are numbered 0 to count - 1, so dropping only from the front keeps this sum: with
  // 100 lines and 25 dropped, 25 + 75 = 100.
  EXPECT_EQ(firstKept + int(oldKept), count);
  for (size_t i = 0; i < oldKept; ++i) EXPECT_EQ(lines[i]["params"]["n"]["int"], firstKept + int(i));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[oldKept + i]["params"]["i"]["int"], i);
  // A quarter of the bound went at once, no more than that.
  uintmax_t oneLine = old.find('\n') + 1;
  uintmax_t lowWater = AnalyticsSink::maxFileBytes - AnalyticsSink::trimBytes;
  EXPECT_LE(fs::file_size(file), lowWater);
  // One more line would pass the mark, so the trim dropped no more lines than it needed.
  EXPECT_GT(fs::file_size(file) + oneLine, lowWater);
  EXPECT_EQ(Warnings(), 1);

  // So the appends that follow go on the end, with no rewrite of five megabytes each.
  for (int flush = 0; flush < 20; ++flush) {
    // Twenty rounds of five lines, each a little over 300 bytes, stay under 50 KB and fit in the
    // room the trim made.
    for (int i = 0; i < 5; ++i) sink->ReportEvent("more", {{"pad", std::string(300, 'z')}});
    sink->SendEventsBuffer();
  }
  EXPECT_EQ(Warnings(), 1);
  EXPECT_EQ(Lines().size(), lines.size() + 100);
}

TEST_F(SinkTest, OverLongNamesAndTooManyParametersAreRefusedNotTruncated) {
  auto params = [](int n) {
    AnalyticsParams p;
    // The names differ, so each Set adds a parameter and the size comes out as n.
    for (int i = 0; i < n; ++i) p.Set("p" + std::to_string(i), int32_t(i));
    return p;
  };
  // Cases sit on both sides of each limit: 40 characters pass and 41 do not, 25 parameters pass
  // and 26 do not.
  struct Case {
    std::string name;
    int parameters;
    bool accepted;
  } cases[] = {
      {std::string(40, 'n'), 25, true},
      {std::string(41, 'n'), 1, false},
      {"", 1, false},
      {"many", 26, false},
      {"video_ads_available", 4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " / " + std::to_string(c.parameters));
    fs::remove(file);
    log.Clear();
    auto sink = MakeSink();
    sink->ReportEvent(c.name, params(c.parameters));
    sink->SendEventsBuffer();
    auto lines = Lines();
    // A refused event leaves no line and no trace record, only a single warning.
    EXPECT_EQ(lines.size(), c.accepted ? 1u : 0u);
    EXPECT_EQ(Warnings(), c.accepted ? 0 : 1);
    EXPECT_EQ(log.RecordsOf("event").size(), c.accepted ? 1u : 0u);
    if (c.accepted) {
      EXPECT_EQ(lines[0]["name"], c.name);
      EXPECT_EQ(lines[0]["params"].size(), size_t(c.parameters));
    }
  }
}

TEST_F(SinkTest, AnExistingFileIsAppendedToATornLineCutAndABrokenOneKeptAside) {
  const std::string good = "{\"t\":1,\"name\":\"old\"}\n";
  std::string overBound;
  while (overBound.size() <= AnalyticsSink::maxFileBytes) overBound += good;
  struct Case {
    const char* what;
    std::string bytes;
    int oldKept;  // old lines the sink appends after, in place; -1: the file is kept aside
    int warnings;
    bool link = false;  // the file is a symbolic link to `bytes` outside the data folder
  } cases[] = {
      {"valid lines", good + good, 2, 0},
      {"valid lines, the last one without its newline", good + good.substr(0, good.size() - 1), 2, 0},
      // A crash (or a full disk) cut the last append: that line alone goes.
      {"a last line cut by a crash", good + good + "{\"t\":2,\"na", 2, 1},
      {"only a torn line", "{\"t\":2,\"na", 0, 1},
      {"text that is not JSON", "hello\n" + good, -1, 1},
      {"an empty line in the middle", good + "\n" + good, -1, 1},
      {"a bad line before a torn one", good + "hello\n" + "{\"t\"", -1, 1},
      {"larger than the bound", overBound, -1, 1},
      // As settings are: read through, then written as a file of the data folder's own.
      {"a link to a file outside", good + good, 2, 1, true},
  };
  const fs::path outside = folder.path() / "outside.jsonl";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(file.parent_path());
    log.Clear();
    if (c.link) {
      ASSERT_TRUE(AtomicFile::Write(outside, c.bytes));
      fs::create_directories(file.parent_path());
      fs::create_symlink(outside, file);
    } else {
      ASSERT_TRUE(AtomicFile::Write(file, c.bytes));
    }
    auto sink = MakeSink();
    sink->ReportEvent("new", {});
    sink->Shutdown();

    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(file.parent_path()))
      if (e.path() != file) aside.push_back(e.path());
    EXPECT_EQ(Warnings(), c.warnings);
    auto lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["name"], "new");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    if (c.link) {
      EXPECT_EQ(AtomicFile::Read(outside), c.bytes);  // never written through the link
    }
    if (c.oldKept >= 0) {
      EXPECT_TRUE(aside.empty());
      ASSERT_EQ(lines.size(), size_t(c.oldKept) + 1);
      for (int i = 0; i < c.oldKept; ++i) EXPECT_EQ(lines[i]["name"], "old");
    } else {
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(AtomicFile::Read(aside[0]), c.bytes);
      EXPECT_EQ(lines.size(), 1u);
    }
  }
}

TEST_F(SinkTest, AFailedAppendIsCutBackSoNoTornLineIsLeftInTheMiddle) {
  auto sink = MakeSink();
  sink->ReportEvent("first", {});
  sink->SendEventsBuffer();
  uintmax_t before = fs::file_size(file);
  {
    // A full disk, as far as this process can tell: writes past a few bytes more fail.
    FileSizeLimit limit(before + 10);
    // Far longer than the ten bytes still allowed, so the append cannot complete.
    sink->ReportEvent("lost", {{"pad", std::string(200, 'x')}});
    sink->SendEventsBuffer();
  }
  // Left in place, a partial line would be joined to the "after" line and neither would parse. The
  // scope has ended, so the next append runs under the old limit.
  EXPECT_EQ(fs::file_size(file), before);
  sink->ReportEvent("after", {});
  sink->SendEventsBuffer();
  auto lines = Lines();  // every line parses
  // "first" and "after" remain: the event whose append failed is dropped, not kept for the next
  // one.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["name"], "after");
}

TEST_F(SinkTest, BytesThatAreNotUtf8AreWrittenReplacedNotThrown) {
  auto sink = MakeSink();
  // The trace channel is listening (the test's sink), so both writers see the bytes.
  sink->ReportEvent("folder_\xff", {{"path", "/data/\xc3("}});
  sink->SendEventsBuffer();
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  // The byte ff can never occur in UTF-8 and becomes U+FFFD, which is ef bf bd. In the path, c3
  // opens a two-byte sequence that "(" does not continue, so c3 alone is replaced and "(" stays.
  EXPECT_EQ(lines[0]["name"], "folder_\xef\xbf\xbd");
  EXPECT_EQ(lines[0]["params"]["path"]["string"], "/data/\xef\xbf\xbd(");
  ASSERT_EQ(log.RecordsOf("event").size(), 1u);
}

TEST_F(SinkTest, EachSinkHasItsOwnSession) {
  // Both are made on the same folder with no session given, so a session derived from the path
  // alone would come out equal.
  AnalyticsSink a(folder.path()), b(folder.path());
  EXPECT_EQ(a.session().size(), 16u);
  EXPECT_NE(a.session(), b.session());
}
