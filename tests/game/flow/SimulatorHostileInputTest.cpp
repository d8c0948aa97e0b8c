// fistline-sim given hostile input: bytes that are not UTF-8, output paths that are
// not regular files; each run ends cleanly and leaves no temporary folder behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

// Runs the simulator as a separate process and judges it by its exit status, its printed text and
// what it leaves on disk. Run points TMPDIR at a folder of the test's own, so an empty folder
// afterwards shows that the simulator removed its temporary data. The captured output lies outside
// that folder and is overwritten by each run, so Output describes the latest one. The signal test
// starts the program itself, because it needs the process id.
struct HostileSim : ::testing::Test {
  TempDataFolder folder;
  fs::path tmp = folder.path() / "tmp";  // the simulator's TMPDIR: its own data folder goes here
  fs::path out = folder.path() / "out.txt";

  void SetUp() override { fs::create_directory(tmp); }
  int Run(const std::string& args) {
    const std::string cmd = "TMPDIR=" + tmp.string() + " " + std::string(FISTLINE_BIN_DIR) + "/fistline-sim " + args +
                            " > " + out.string() + " 2>&1";
    int status = std::system(cmd.c_str());
    // A death by signal maps to 128 plus its number, for example 139 for signal 11, so a crash
    // cannot pass for the 0 or 2 that the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  std::string Output() const { return AtomicFile::Read(out).value_or(""); }
  bool TmpIsEmpty() const { return fs::is_empty(tmp); }
};

TEST_F(HostileSim, AScriptLineThatIsNotUtf8IsTracedReplacedAndTheRunEnds) {
  const fs::path script = folder.path() / "script.txt";
  const fs::path trace = folder.path() / "trace.jsonl";
  // The bytes ff and fe cannot occur in UTF-8. They are on the second line, hence the
  // "script.txt:2" searched for below.
  AtomicFile::Write(script, "5 down 100 200\n7 down \xff\xfe 3\n9 up 100 200\n");
  ASSERT_EQ(Run("--frames 20 --input " + script.string() + " --trace " + trace.string()), 0) << Output();

  std::ifstream lines(trace);
  bool reported = false;
  int records = 0;
  for (std::string line; std::getline(lines, line); ++records) {
    // The false turns exceptions off, so a bad line comes back as discarded and can be printed.
    // The parser rejects invalid UTF-8, so raw script bytes copied into the trace would fail here.
    nlohmann::json r = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(r.is_discarded()) << line;
    if (r["kind"] == "log" && r["text"].get<std::string>().find("script.txt:2") != std::string::npos) reported = true;
  }
  // An empty trace would pass the loop without checking anything.
  EXPECT_GT(records, 0);
  EXPECT_TRUE(reported);
  EXPECT_TRUE(TmpIsEmpty());
}

TEST_F(HostileSim, OutputsAreRefusedWhereTheyWouldReplaceSomethingElse) {
  const fs::path fifo = folder.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  struct Case {
    const char* what;
    std::string args;
  } cases[] = {
      {"state to a FIFO", "--state " + fifo.string()},
      {"trace to a FIFO", "--trace " + fifo.string()},
      {"state in a missing folder", "--state " + (folder.path() / "none" / "state.json").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Opening a FIFO for writing normally waits for a reader, and there is none here, so the
    // refusal has to come before the open.
    EXPECT_EQ(Run("--frames 2 " + c.args), 2);  // a bad argument
    EXPECT_NE(Output().find("will not write"), std::string::npos) << Output();
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_FALSE(fs::exists(folder.path() / "none"));
    EXPECT_TRUE(TmpIsEmpty());
  }
}

TEST_F(HostileSim, AnInputThatIsNotARegularFileIsRefused) {
  // /dev/zero never reaches an end, so reading it whole would not finish.
  EXPECT_EQ(Run("--frames 2 --input /dev/zero"), 2);
  EXPECT_NE(Output().find("not a regular file"), std::string::npos) << Output();
  EXPECT_TRUE(TmpIsEmpty());
}

TEST_F(HostileSim, AStopSignalEndsTheRunAndRemovesItsDataFolder) {
  const std::string sim = std::string(FISTLINE_BIN_DIR) + "/fistline-sim";
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child becomes the simulator. If that fails, _exit leaves at once without running the
  // test's destructors, which would delete the parent's folder.
  if (child == 0) {
    ::setenv("TMPDIR", tmp.c_str(), 1);
    ::freopen("/dev/null", "w", stderr);
    ::execl(sim.c_str(), sim.c_str(), "--frames", "100000000", "--autoplay", "--play", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Once its data folder exists the run is under way (or about to be); then stop it.
  for (int i = 0; i < 3000 && TmpIsEmpty(); ++i) ::usleep(10000);
  // The wait above lasts at most 3000 * 10 ms, about 30 seconds. A failure here does not return,
  // so the child is still stopped and collected.
  EXPECT_FALSE(TmpIsEmpty()) << "the simulator never made its data folder";
  ::kill(child, SIGTERM);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A process killed by SIGTERM's default action would not count as exited, so this shows that the
  // simulator caught the signal and ended by itself, with 128 + 15 = 143.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  EXPECT_TRUE(TmpIsEmpty());
}

}  // namespace
}  // namespace fl
