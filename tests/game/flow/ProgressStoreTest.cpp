// The progress store: the save file written and read back, the reference file from
// .NET, a shorter file, damaged and oversized files kept aside, the first start and
// the daily reset of the shop's advertisements.
#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "game/flow/GameManager.h"
#include "game/flow/PathSave.h"
#include "game/flow/SaveHand.h"
#include "game/flow/SaveSystem.h"
#include "game/player/Hand.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/Device.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

// Tests saved progress by restarting the manager inside one engine and comparing hands, settings
// and log records before and after. A test puts a file or setting into a temporary data folder,
// sets the date if it matters, then calls Start, which destroys the last manager and builds a new
// one that loads from that folder. Start gives the hands known values, so a check can tell a
// loaded value from an untouched one. The date and the stderr switch are static state, so TearDown
// puts them back for the next test.
std::string FromHex(const std::string& hex) {
  std::string out;
  // Takes two digits at a time, so "0b3f" gives the bytes 0x0b and 0x3f. An odd last digit is
  // dropped, and std::stoi throws on a pair that does not start with a hex digit.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// unlock = {true, false, true}, progress = {0.5, 1.0000001, 0}, written by .NET.
const std::string referenceFile = FromHex(
    "0001000000ffffffff01000000000000000c020000003f5361766548616e642c2056657273696f6e3d302e302e302e302c2043756c"
    "747572653d6e65757472616c2c205075626c69634b6579546f6b656e3d6e756c6c0501000000085361766548616e64020000000675"
    "6e6c6f636b0870726f67726573730707010b02000000090300000009040000000f0300000003000000010100010f04000000030000"
    "000b0000003f0100803f000000000b");

class ProgressStore : public ::testing::Test {
 protected:
  int LinesWith(const std::string& part) const {
    int n = 0;
    // The comparison adds 0 or 1, so a line counts once even if it holds the text twice.
    for (const auto& e : sink.lines) n += e.text.find(part) != std::string::npos;
    return n;
  }
  void SetUp() override {
    Log::SetStderr(false);
    // The folder member already exists when SetUp runs. Settings are read again here so that a day
    // or count from an earlier test cannot hide the "newday" of a first start.
    PlayerPrefs::Reload();
    Device::SetDateOverride(LocalDate{2026, 12, 24});
    engine = std::make_unique<Engine>();
  }
  void TearDown() override {
    // The engine goes first, while the folder, the sink and the fixed date it may still use are in
    // place.
    engine.reset();
    Device::SetDateOverride(std::nullopt);
    Log::SetStderr(true);
  }

  // A hand table of `count` hands (hand 0 owned, the rest locked, progress 0.1 a
  // hand) and a fresh progress store over it, as a new start of the game.
  GameManager* Start(int count = 5) {
    // The old manager must be gone before the new one is built, because a second live one removes
    // itself. The frame after Destroy lets the removal take effect.
    if (manager) engine->scene.Destroy(manager->gameObject);
    engine->RunFrames(1);
    hands.clear();
    BuildScope build(engine->scene);
    GameObject* o = engine->scene.CreateGameObject("GameManager");
    auto* gm = o->AddComponent<GameManager>();
    for (int i = 0; i < count; ++i) {
      auto* h = engine->scene.CreateGameObject("hand")->AddComponent<Hand>();
      h->id = i;
      // With the default five hands, ids 0 to 2 are Money and 3 and 4 are Progress, which gives
      // the list sizes 3 and 2 that the first-start test expects.
      h->th = i < 3 ? TypeHand::Money : TypeHand::Progress;
      hands.push_back(h);
      gm->listHand.push_back(h);
      gm->listDataHand.push_back(DataHand{i == 0, 0.1f * static_cast<float>(i)});
    }
    gm->AddList();
    manager = gm;
    return gm;
  }

  // Members are destroyed in reverse order, so the folder outlives the others, and the sink
  // outlives the ScopedSink that refers to it.
  TempDataFolder folder;
  MemorySink sink;
  ScopedSink scope{sink};
  std::unique_ptr<Engine> engine;
  GameManager* manager = nullptr;
  std::vector<Hand*> hands;
};

TEST_F(ProgressStore, FirstStartKeepsTheAuthoredHandsAndGivesFiveAdvertisements) {
  // What a first save killed before its rename left: swept though no save is there.
  fs::path leftover = PathSave::DataHand();
  leftover += ".tmp-" + std::to_string(::getpid()) + "-7";
  std::ofstream(leftover) << "half a first save";
  GameManager* gm = Start();
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_EQ(GameManager::ins, gm);
  EXPECT_TRUE(hands[0]->unlock);
  EXPECT_FALSE(hands[1]->unlock);
  EXPECT_FLOAT_EQ(hands[4]->progress, 0.4f);
  EXPECT_EQ(gm->countWatchAds, 5);
  EXPECT_EQ(PlayerPrefs::GetInt("day", 0), 24);
  EXPECT_EQ(PlayerPrefs::GetInt("countads", 0), 5);
  EXPECT_TRUE(sink.Contains("newday"));
  EXPECT_TRUE(sink.Contains("LoadH"));
  EXPECT_FALSE(sink.Contains("Save file not found in"));  // the load looks before it reads
  EXPECT_EQ(gm->LoadIdHandSelected(), 0);
  EXPECT_EQ(gm->listHandNormal.size(), 3u);
  EXPECT_EQ(gm->listHandProgress.size(), 2u);
  // Asked directly, the save system names the missing file.
  EXPECT_FALSE(SaveSystem::LoadData<SaveHand>(PathSave::DataHand()));
  EXPECT_TRUE(sink.Contains("Save file not found in" + PathSave::DataHand().string()));
}

TEST_F(ProgressStore, SavedHandsComeBackAfterARestart) {
  Start();
  // Both values differ from what Start authors (locked, and 0.3), so after the restart they can
  // only have come from the file.
  hands[2]->unlock = true;
  hands[3]->progress = 0.7f;
  manager->SaveH();
  ASSERT_TRUE(fs::exists(PathSave::DataHand()));
  EXPECT_EQ(PathSave::DataHand().filename(), "DataHand.fun");
  // The file is our library's record, the shape a .NET reader expects.
  EXPECT_EQ(*AtomicFile::Read(PathSave::DataHand()), nrbf::Write(SaveHand(*manager).ToMessage()));
  EXPECT_EQ(sink.RecordsOf("save").size(), 1u);
  // What a save killed half-way in an earlier run of this process id left behind.
  fs::path leftover = PathSave::DataHand();
  // The name carries the id of this very process, so the clean-up at the next start cannot keep a
  // file just because its process id is still alive.
  leftover += ".tmp-" + std::to_string(::getpid()) + "-99";
  std::ofstream(leftover) << "half a save";

  Start();
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_TRUE(hands[0]->unlock);
  EXPECT_FALSE(hands[1]->unlock);
  EXPECT_TRUE(hands[2]->unlock);
  EXPECT_FLOAT_EQ(hands[3]->progress, 0.7f);
  EXPECT_FLOAT_EQ(hands[4]->progress, 0.4f);
  ASSERT_FALSE(sink.RecordsOf("load").empty());
  EXPECT_EQ(sink.RecordsOf("load").back().fields["outcome"], "read");
}

TEST_F(ProgressStore, TheReferenceFileFromAPhoneLoadsAndShorterFilesLeaveNewHandsAuthored) {
  ASSERT_TRUE(AtomicFile::Write(PathSave::DataHand(), referenceFile));
  Start(5);
  EXPECT_TRUE(hands[0]->unlock);
  EXPECT_FALSE(hands[1]->unlock);
  EXPECT_TRUE(hands[2]->unlock);
  EXPECT_EQ(hands[0]->progress, 0.5f);
  // The float next above 1. EXPECT_FLOAT_EQ allows four steps of rounding and would also accept a
  // plain 1, so only exact equality shows that the bits survived.
  EXPECT_EQ(hands[1]->progress, 1.0000001f);
  EXPECT_EQ(hands[2]->progress, 0.0f);
  // Hands 3 and 4 came after the file was written.
  EXPECT_FALSE(hands[3]->unlock);
  // The file lists three hands, so index 3 keeps its authored 0.1 * 3 and index 4 its 0.4.
  EXPECT_FLOAT_EQ(hands[3]->progress, 0.3f);
  EXPECT_FLOAT_EQ(hands[4]->progress, 0.4f);
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The bytes are a std::string because one case contains zero bytes.
struct BadFile {
  const char* name;
  std::string bytes;
};

class ProgressStoreBadFile : public ProgressStore, public ::testing::WithParamInterface<BadFile> {};

TEST_P(ProgressStoreBadFile, IsKeptAsideAndTheHandsStayAuthored) {
  ASSERT_TRUE(AtomicFile::Write(PathSave::DataHand(), GetParam().bytes));
  Start();
  EXPECT_TRUE(hands[0]->unlock);
  // The two cases with a bad float still hold a readable unlock list that owns hand 2. It stays
  // locked, so one bad number rejects the whole file and nothing is half applied.
  EXPECT_FALSE(hands[2]->unlock);
  EXPECT_FLOAT_EQ(hands[1]->progress, 0.1f);
  EXPECT_EQ(LinesWith("is not a save record"), 1);
  EXPECT_EQ(sink.RecordsOf("load").back().fields["outcome"], "damaged");
  // The damaged file is kept under another name; a save makes a fresh one beside it.
  EXPECT_FALSE(fs::exists(PathSave::DataHand()));
  // Counts names that begin with the prefix; rfind from position 0 can match only at the start.
  // Exactly one is expected, so the bad file is neither deleted nor copied twice.
  int aside = 0;
  for (const auto& e : fs::directory_iterator(DataFolder::Current()))
    aside += e.path().filename().string().rfind("DataHand.fun.bad-", 0) == 0;
  EXPECT_EQ(aside, 1);
  manager->SaveH();
  Start();
  // Still 1 after the second start: the file set aside is not read or reported again.
  EXPECT_EQ(LinesWith("is not a save record"), 1);
  EXPECT_EQ(sink.RecordsOf("load").back().fields["outcome"], "read");
}

// Returns the reference file with the four bytes of its first progress value, at offset 161,
// replaced in little-endian order. 0x7fc00000 is stored as 00 00 c0 7f. The offset holds only for
// this exact file, so a new reference file needs a new offset.
std::string WithProgressBits(uint32_t bits) {
  std::string bytes = referenceFile;
  for (int b = 0; b < 4; ++b) bytes[161 + b] = static_cast<char>((bits >> (8 * b)) & 0xff);
  return bytes;
}

// The cut at 150 bytes falls before the progress values at 161. The oversized case is a whole
// valid record followed by 1,048,576 zero bytes, so its length puts it over the limit although its
// start is readable.
INSTANTIATE_TEST_SUITE_P(
    Files, ProgressStoreBadFile,
    ::testing::Values(BadFile{"Empty", ""}, BadFile{"Text", "{\"unlock\": [true]}"},
                      BadFile{"Truncated", referenceFile.substr(0, 150)},
                      BadFile{"NotANumber", WithProgressBits(0x7fc00000)},
                      BadFile{"Infinite", WithProgressBits(0x7f800000)},
                      BadFile{"OverOneMebibyte", referenceFile + std::string(1 << 20, '\0')}),
    [](const ::testing::TestParamInfo<BadFile>& testCase) { return std::string(testCase.param.name); });

// File access checked as the user "nobody" for the life of this object when the
// tests run as root, who may read any file whatever its mode; an ordinary user
// already is one.
class AsOrdinaryUser {
 public:
  AsOrdinaryUser() {
    if (::geteuid() != 0) return;
    ::setfsuid(65534);
    switched_ = true;
  }
  ~AsOrdinaryUser() {
    if (switched_) ::setfsuid(0);
  }
  bool Works() const { return !switched_ || ::setfsuid(static_cast<uid_t>(-1)) == 65534; }

 private:
  bool switched_ = false;
};

// What is there but gives no record cannot be read is never replaced by the next
// save: it is set aside as a damaged file is, or, when it cannot be moved, saving
// over it is refused with a log line.
TEST_F(ProgressStore, ASaveThatCannotBeReadIsKeptAsideOrNeverSavedOver) {
  enum Kind { Unreadable, Folder, UnreadableInAFixedFolder };
  struct Case {
    const char* what;
    Kind kind;
    const char* outcome;
    bool keptAside;
  } cases[] = {
      {"a file of mode 000", Unreadable, "unreadable", true},
      {"a folder", Folder, "damaged", true},
      {"a file of mode 000 in a folder that cannot be written", UnreadableInAFixedFolder, "unreadable", false},
  };
  const fs::path file = PathSave::DataHand();
  const fs::path dir = DataFolder::Current();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::permissions(dir, fs::perms::all);
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    if (c.kind == Folder) {
      fs::create_directory(file);
      std::ofstream(file / "inside") << "someone's";
    } else {
      ASSERT_TRUE(AtomicFile::Write(file, referenceFile));
      fs::permissions(file, fs::perms::none);
    }
    if (c.kind == UnreadableInAFixedFolder)
      fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    sink.Clear();
    {
      AsOrdinaryUser user;
      ASSERT_TRUE(user.Works());
      Start();
      EXPECT_FALSE(hands[2]->unlock);  // the authored state
      ASSERT_FALSE(sink.RecordsOf("load").empty());
      EXPECT_EQ(sink.RecordsOf("load").back().fields["outcome"], c.outcome);
      manager->SaveH();
    }
    fs::path aside;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind("DataHand.fun.bad-", 0) == 0) aside = e.path();
    // Readable again, to compare (an ordinary user may not read a mode-000 file of their own).
    std::error_code ec;
    for (const fs::path& p : {aside, file}) fs::permissions(p, fs::perms::owner_read, fs::perm_options::add, ec);
    if (c.keptAside) {
      ASSERT_FALSE(aside.empty());
      EXPECT_EQ(sink.RecordsOf("load").back().fields["keptAs"], aside.filename().string());
      if (c.kind == Folder) EXPECT_EQ(AtomicFile::Read(aside / "inside"), "someone's");
      else EXPECT_EQ(AtomicFile::Read(aside), referenceFile);
      EXPECT_EQ(sink.RecordsOf("save").back().fields["ok"], true);  // a fresh file beside it
    } else {
      EXPECT_TRUE(aside.empty());
      EXPECT_EQ(AtomicFile::Read(file), referenceFile);  // untouched
      EXPECT_EQ(sink.RecordsOf("save").back().fields["ok"], false);
      EXPECT_EQ(LinesWith("not saving over " + file.string()), 1);
    }
  }
  fs::permissions(dir, fs::perms::owner_all);
}

struct DayCase {
  const char* name;
  LocalDate lastStart;
  LocalDate thisStart;
  int countAds;  // after this start, with 2 left at the last one
};

class DailyReset : public ProgressStore, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DailyReset, GivesFiveAgainOnlyOnAnotherDayOfTheMonth) {
  Device::SetDateOverride(GetParam().lastStart);
  Start();
  // The count is lowered both in the running manager and in the settings, so a 5 seen later must
  // come from the second start.
  manager->countWatchAds = 2;
  PlayerPrefs::SetInt("countads", 2);
  // The first start logs its own "newday", which would otherwise satisfy the check below.
  sink.Clear();
  Device::SetDateOverride(GetParam().thisStart);
  GameManager* gm = Start();
  EXPECT_EQ(gm->countWatchAds, GetParam().countAds);
  EXPECT_EQ(PlayerPrefs::GetInt("countads", 0), GetParam().countAds);
  // An expected count of 5 doubles as the sign that a reset was due; this works because the
  // unreset cases expect 2.
  EXPECT_EQ(sink.Contains("newday"), GetParam().countAds == 5);
  EXPECT_EQ(PlayerPrefs::GetInt("day", 0), GetParam().thisStart.day);
}

// Only the day of the month counts: 31 to 1 resets, while 24 November to 24 December leaves the 2.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyReset,
    ::testing::Values(DayCase{"SameDay", {2026, 12, 24}, {2026, 12, 24}, 2},
                      DayCase{"NextDay", {2026, 12, 24}, {2026, 12, 25}, 5},
                      DayCase{"FirstOfTheMonth", {2026, 12, 31}, {2027, 1, 1}, 5},
                      DayCase{"AMonthLaterOnTheSameDay", {2026, 11, 24}, {2026, 12, 24}, 2}),
    [](const ::testing::TestParamInfo<DayCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(ProgressStore, ASecondStoreRemovesItselfAndTheFirstStays) {
  GameManager* first = Start();
  auto* second = engine->scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
  // The second manager may be destroyed in this frame, so its pointer is not used afterwards.
  engine->RunFrames(1);
  EXPECT_EQ(GameManager::ins, first);
  (void)second;
}

}  // namespace
}  // namespace fl
