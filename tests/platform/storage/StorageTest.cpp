// Atomic files, the data folder and text resources.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TextResources.h"

using namespace fl;
namespace fs = std::filesystem;

// The second content is shorter than the first, so a write in place that did not truncate would
// leave the old tail after "short" and fail the read. The folders a/b do not exist beforehand, so
// the first Write has to make them.
TEST(AtomicFile, WriteReplacesWholeAndCreatesFolders) {
  TempDataFolder folder;
  fs::path p = folder.path() / "a" / "b" / "f.txt";
  ASSERT_TRUE(AtomicFile::Write(p, "a long first content\n"));
  ASSERT_TRUE(AtomicFile::Write(p, "short"));
  EXPECT_EQ(AtomicFile::Read(p), "short");
  ASSERT_TRUE(AtomicFile::Append(p, "+more"));
  EXPECT_EQ(AtomicFile::Read(p), "short+more");
  EXPECT_EQ(AtomicFile::Read(folder.path() / "none"), std::nullopt);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(p.parent_path())) ++entries;
  EXPECT_EQ(entries, 1);  // no temporary file left
}

TEST(AtomicFile, AFailedWriteLeavesNothingAndLogs) {
  TempDataFolder folder;
  MemorySink log;
  ScopedSink scoped(log);
  fs::path target = folder.path() / "f.txt";
  ASSERT_TRUE(AtomicFile::Write(target, "old"));
  fs::create_directory(folder.path() / "dir");
  // Renaming a file over a non-empty folder fails after the temporary file was written.
  std::ofstream(folder.path() / "dir" / "x") << "x";
  EXPECT_FALSE(AtomicFile::Write(folder.path() / "dir", "new"));
  // One line for the one failed Write; the successful write of "old" before it logged nothing.
  EXPECT_EQ(log.lines.size(), 1u);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.path())) ++entries;
  // The two entries are f.txt and dir. A temporary file left behind by the failed rename would be
  // a third.
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(AtomicFile::Read(target), "old");
}

// The browser copies its data folder to lasting storage on this hook: every change
// that reached the folder calls it, with the changed file; a failed one does not.
TEST(AtomicFile, ChangedHookSeesEachSuccessfulChangeOnly) {
  TempDataFolder folder;
  MemorySink log;
  ScopedSink scoped(log);
  std::vector<fs::path> changed;
  AtomicFile::SetChangedHook([&](const fs::path& p) { changed.push_back(p); });
  const fs::path f = folder.path() / "settings.json";
  ASSERT_TRUE(AtomicFile::Write(f, "{}"));
  ASSERT_TRUE(AtomicFile::Append(f, "\n"));
  fs::create_directory(folder.path() / "dir");
  std::ofstream(folder.path() / "dir" / "x") << "x";
  EXPECT_FALSE(AtomicFile::Write(folder.path() / "dir", "new"));  // cannot rename over a folder
  const std::optional<fs::path> aside = AtomicFile::MoveAside(f);
  ASSERT_TRUE(aside.has_value());
  // Setting an empty function turns the hook off, which the next write shows. It also keeps later
  // writes in this process from calling into the local vector once the test has returned.
  AtomicFile::SetChangedHook({});
  ASSERT_TRUE(AtomicFile::Write(f, "after"));  // cleared: no call
  // The three entries come from Write, Append and MoveAside, in that order. MoveAside reports the
  // original path, not the new name it returns.
  EXPECT_EQ(changed, (std::vector<fs::path>{f, f, f}));
}

TEST(DataFolder, DefaultFollowsXdgDataHome) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  // The text is copied because the setenv calls below may invalidate the pointer from getenv.
  // After that savedXdg is only tested for null, to tell an unset variable from an empty one when
  // restoring.
  std::string keep = savedXdg ? savedXdg : "";
  struct Case {
    const char* xdg;  // null: unset
    // Only an absolute path is taken, with "fistline" added to it. Unset, empty and relative
    // values all fall back to the folder under HOME.
    fs::path expected;
  } cases[] = {
      {"/data/x", "/data/x/fistline"},
      {nullptr, fs::path(std::getenv("HOME")) / ".local/share/fistline"},
      {"", fs::path(std::getenv("HOME")) / ".local/share/fistline"},
      {"relative/path", fs::path(std::getenv("HOME")) / ".local/share/fistline"},
  };
  for (const auto& c : cases) {
    if (c.xdg) ::setenv("XDG_DATA_HOME", c.xdg, 1);
    else ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::Default(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  if (savedXdg) ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
}

TEST(DataFolder, TempFolderIsCurrentForItsLifeAndRemovedAfter) {
  fs::path before = DataFolder::Current();
  fs::path made;
  {
    TempDataFolder folder;
    made = folder.path();
    EXPECT_EQ(DataFolder::Current(), made);
    fs::path p = DataFolder::PathOf("analytics/events.jsonl");
    EXPECT_EQ(p, made / "analytics" / "events.jsonl");
    // Nothing has been written yet, so PathOf itself made the parent folder.
    EXPECT_TRUE(fs::is_directory(made / "analytics"));
  }
  EXPECT_FALSE(fs::exists(made));
  EXPECT_EQ(DataFolder::Current(), before);
}

TEST(TextResources, FindsWhatWasAddedAndLogsWhatWasNot) {
  MemorySink log;
  ScopedSink scoped(log);
  TextResources::Add("AudioName", "home,Music1\nlevel,Music2\n");
  EXPECT_EQ(TextResources::Find("AudioName"), "home,Music1\nlevel,Music2\n");
  // Adding under a name already present replaces the text: the Find below sees Music3 alone.
  TextResources::Add("AudioName", "home,Music3\n");
  EXPECT_EQ(TextResources::Find("AudioName"), "home,Music3\n");
  EXPECT_TRUE(log.lines.empty());
  TextResources::Remove("AudioName");
  EXPECT_EQ(TextResources::Find("AudioName"), std::nullopt);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(AtomicFile, ALeftoverTemporaryOfTheSameNameNeverFailsAWrite) {
  TempDataFolder folder;
  // The leftovers use this process's own id and the numbers 0 to 199, so the test need not know
  // which number the write would pick first, as long as it is below 200.
  fs::path target = folder.path() / "f.txt";
  // What a killed earlier process with this process id left (ids repeat in containers).
  for (int n = 0; n < 200; ++n)
    std::ofstream(folder.path() / ("f.txt.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n))) << "old";
  EXPECT_TRUE(AtomicFile::Write(target, "new"));
  EXPECT_EQ(AtomicFile::Read(target), "new");
}

TEST(AtomicFile, SweepRemovesWhatInterruptedWritersLeftAndNothingElse) {
  TempDataFolder folder;
  MemorySink log;
  ScopedSink scoped(log);
  // A child that exits at once and is then waited for gives an id with no process behind it.
  // Without the wait it would stay a zombie, and its id would still count as existing.
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  auto temp = [&](long pid, const char* n) {
    fs::path p = folder.path() / ("f.txt.tmp-" + std::to_string(pid) + "-" + n);
    std::ofstream(p) << "partial";
    return p;
  };
  // The file under this process's own id is brand new and is still swept, so neither its age nor a
  // running owner protects it. A sweep therefore belongs before this process starts writing the
  // target, not during a write.
  fs::path ofGone = temp(gone, "0"), ofMine = temp(::getpid(), "3");
  // Here the target's name is followed by a "bad-" part before ".tmp-", so matching names that
  // start with "f.txt.tmp-" would miss it.
  fs::path asideOfGone = folder.path() / ("f.txt.bad-20260101-000000.tmp-" + std::to_string(gone) + "-4");
  std::ofstream(asideOfGone) << "a bad copy, half kept";
  // The parent process stands for another writer that is still running. For such an owner age
  // decides: the file made just now stays, the one set back an hour goes.
  fs::path ofLiveFresh = temp(::getppid(), "1"), ofLiveOld = temp(::getppid(), "2");
  fs::last_write_time(ofLiveOld, fs::file_time_type::clock::now() - std::chrono::hours(1));
  // This call writes ofGone's file a second time; only its folder is used. The g.txt name has the
  // form of a temporary but belongs to another target, so sweeping f.txt must pass it by.
  fs::path otherFile = temp(gone, "0").parent_path() / "g.txt.tmp-1-1";
  std::ofstream(otherFile) << "not ours";
  AtomicFile::Write(folder.path() / "f.txt", "kept");

  AtomicFile::SweepTemporaries(folder.path() / "f.txt");
  EXPECT_FALSE(fs::exists(ofGone));
  EXPECT_FALSE(fs::exists(ofMine));
  EXPECT_FALSE(fs::exists(ofLiveOld));
  EXPECT_FALSE(fs::exists(asideOfGone));
  EXPECT_TRUE(fs::exists(ofLiveFresh)) << "a running writer's file is left to it";
  EXPECT_TRUE(fs::exists(otherFile));
  EXPECT_EQ(AtomicFile::Read(folder.path() / "f.txt"), "kept");
}

TEST(AtomicFile, OutputsGoOnlyToRegularFilesOrNewNames) {
  TempDataFolder folder;
  const fs::path dir = folder.path();
  AtomicFile::Write(dir / "old.json", "{}");
  // Opening a FIFO for writing normally blocks until a reader appears, and there is none here, so
  // the check has to refuse it without waiting.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  // The link leads to old.json, which is writable by itself, so the refusal below is due to the
  // link and not to its target.
  fs::create_symlink(dir / "old.json", dir / "link");
  AtomicFile::Write(dir / "read-only.json", "{}");
  fs::permissions(dir / "read-only.json", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  struct Case {
    fs::path path;
    // A path in a missing folder counts as not writable here, although Write would create the
    // folder.
    bool writable;
  } cases[] = {
      {dir / "old.json", true}, {dir / "new.json", true}, {dir / "fifo", false},       {"/dev/null", false},
      {dir, false},             {dir / "link", false},    {dir / "no" / "x.json", false}, {dir / "read-only.json", false},
  };
  for (const auto& c : cases) {
    auto problem = AtomicFile::OutputPathProblem(c.path);
    // An empty result means the path can be used; otherwise it holds the reason, printed if the
    // case fails.
    EXPECT_EQ(!problem, c.writable) << c.path << ": " << problem.value_or("");
  }
}
