// Settings under SIGKILL: a child process changes a setting in a loop and is killed
// at a random moment, again and again. After each kill the file loads cleanly and
// holds the last write the child reported finished, or the one it was making; the
// next start leaves no temporary file behind. FISTLINE_KILLS=500 runs more by hand.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"

using namespace fl;
namespace fs = std::filesystem;

namespace {

// Runs in the child: counts "Money" up from what is stored, reporting each finished
// write on `report`, until it is killed.
[[noreturn]] void ChangeSettingsForever(const fs::path& file, int report) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that died
  Log::SetStderr(false);
  SettingsStore store(file);
  int32_t money = store.GetInt("Money");
  for (int i = 0; i < 1000000; ++i) {
    store.SetInt("Money", ++money);
    if (::write(report, &money, sizeof money) != sizeof money) break;
  }
  ::_exit(0);
}

int KillCount() {
  const char* env = std::getenv("FISTLINE_KILLS");
  int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 50;
}

}  // namespace

TEST(SettingsUnderKill, EachKillLeavesTheLastFinishedWriteOrTheOneInFlight) {
  TempDataFolder folder;
  MemorySink log;
  ScopedSink scoped(log);
  const fs::path file = folder.path() / "settings.json";
  std::random_device device;
  const unsigned seed = device();
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> delayMicros(0, 20000);
  SCOPED_TRACE("seed " + std::to_string(seed));

  int32_t stored = 0;  // what the file held after the previous kill
  int landedMidWrite = 0;
  const int kills = KillCount();
  for (int k = 0; k < kills; ++k) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      ChangeSettingsForever(file, fds[1]);
    }
    ::close(fds[1]);
    ::usleep(static_cast<useconds_t>(delayMicros(gen)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    int32_t finished = stored, value;
    while (::read(fds[0], &value, sizeof value) == sizeof value) finished = value;
    ::close(fds[0]);

    SettingsStore next(file);  // the next start
    const int32_t now = next.GetInt("Money");
    ASSERT_TRUE(now == finished || now == finished + 1)
        << "kill " << k << ": the file holds " << now << ", the last finished write was " << finished;
    landedMidWrite += now == finished + 1;
    for (const auto& e : fs::directory_iterator(folder.path()))
      ASSERT_EQ(e.path(), file) << "kill " << k << " left " << e.path();
    stored = now;
  }
  // A damaged file would have been set aside with a warning.
  for (const auto& l : log.lines) EXPECT_EQ(l.level, LogLevel::Info) << l.text;
  EXPECT_GT(stored, 0) << "the child never finished a write: the kills tested nothing";
  int swept = 0;
  for (const auto& l : log.lines) swept += l.text.find("left by an interrupted write") != std::string::npos;
  std::printf("%d kills: the file at %d; %d temporary files swept; %d kills between a rename and its report\n", kills,
              stored, swept, landedMidWrite);
}
