// Stored settings on real files in a temporary folder: kinds, reloads, bad files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"

using namespace fl;
namespace fs = std::filesystem;

namespace {

struct SettingsTest : ::testing::Test {
  TempDataFolder folder;
  MemorySink log;
  ScopedSink scoped{log};
  fs::path file = folder.path() / "settings.json";

  void WriteRaw(const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
  std::vector<fs::path> BadFiles() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder.path()))
      if (e.path().filename().string().rfind("settings.json.bad-", 0) == 0) out.push_back(e.path());
    return out;
  }
  bool Mentions(const std::string& part) const {
    for (const auto& l : log.lines)
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  }
  int Warnings() const {
    int n = 0;
    for (const auto& l : log.lines) n += l.level != LogLevel::Info;
    return n;
  }
};

std::string Repeat(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// `count` keys of the wrong type, each a line of its own in the file.
std::string BadKeys(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += ",\n\"k" + std::to_string(i) + "\": \"x\"";
  return out;
}

}  // namespace

TEST_F(SettingsTest, ValuesAndKindsSurviveAReload) {
  {
    SettingsStore store(file);
    store.SetInt("level", 12);
    store.SetFloat("music", 0.25f);
    store.SetString("name", "fist \"one\"");
    store.SetInt("gone", 1);
    store.DeleteKey("gone");
    store.SetInt("Money", -7);
  }
  SettingsStore again(file);
  EXPECT_EQ(again.GetInt("level"), 12);
  EXPECT_EQ(again.GetFloat("music"), 0.25f);
  EXPECT_EQ(again.GetString("name"), "fist \"one\"");
  EXPECT_EQ(again.GetInt("Money", 50), -7);
  EXPECT_FALSE(again.HasKey("gone"));
  EXPECT_EQ(again.Entries().size(), 4u);
  EXPECT_EQ(Warnings(), 0);
  // No temporary files are left next to the settings.
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 1);

  again.DeleteAll();
  EXPECT_TRUE(SettingsStore(file).Entries().empty());
}

TEST_F(SettingsTest, AValueOfAnotherKindReadsAsTheDefault) {
  SettingsStore store(file);
  store.SetInt("i", 3);
  store.SetFloat("f", 1.5f);
  store.SetString("s", "7");
  struct Case {
    const char* key;
    int32_t asInt;
    float asFloat;
    std::string asString;
  } cases[] = {
      {"i", 3, -1.0f, "def"},
      {"f", -1, 1.5f, "def"},
      {"s", -1, -1.0f, "7"},
      {"missing", -1, -1.0f, "def"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(store.GetFloat(c.key, -1.0f), c.asFloat);
    EXPECT_EQ(store.GetString(c.key, "def"), c.asString);
  }
  // Setting another kind replaces the old one, in memory and on disk.
  store.SetString("i", "three");
  SettingsStore again(file);
  EXPECT_EQ(again.GetInt("i", -1), -1);
  EXPECT_EQ(again.GetString("i"), "three");
}

TEST_F(SettingsTest, AMissingFileIsDefaultsSilentlyAndNotCreatedUntilAChange) {
  SettingsStore store(file);
  EXPECT_EQ(store.GetInt("level", 1), 1);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(log.lines.empty());
  store.SetInt("level", 2);
  EXPECT_TRUE(fs::exists(file));
}

// Every kind of damage a settings file can come to, in one table. A file nothing can
// be read from gives defaults, one warning and the file renamed aside. A file with some
// bad keys keeps the good ones, warns once a bad key and once for the copy kept aside,
// and is rewritten. Nothing is ever lost: the original bytes are kept.
TEST_F(SettingsTest, DamagedFilesKeepWhatReadsRightAndTheOriginalAside) {
  enum Kind { Bytes, Folder, Fifo };
  using Values = std::map<std::string, SettingValue>;
  std::string random(4096, '\0');
  std::mt19937 gen(17);
  for (char& c : random) c = char(gen());
  struct Case {
    const char* what;
    Kind kind;
    std::string bytes;
    Values kept;   // what the store holds afterwards
    int warnings;  // lines at warning level
    bool rewritten;  // settings.json is written back with the kept values
  } cases[] = {
      {"truncated", Bytes, R"({"int": {"level": 4, "Money": 10)", {}, 1, false},
      {"empty", Bytes, "", {}, 1, false},
      {"zero-filled", Bytes, std::string(4096, '\0'), {}, 1, false},
      {"random bytes", Bytes, random, {}, 1, false},
      {"not JSON", Bytes, "level=4\n", {}, 1, false},
      {"top level not an object", Bytes, R"([{"level": 4}])", {}, 1, false},
      {"over a MiB", Bytes, R"({"int": {"level": 4}})" + std::string(1100000, ' '), {}, 1, false},
      // Nested far past any stack: refused before anything recurses over it.
      {"nested 50000 deep", Bytes, R"({"int": {"level": )" + std::string(50000, '[') + std::string(50000, ']') + "}}",
       {}, 1, false},
      {"a folder in its place", Folder, "", {}, 1, false},
      {"a FIFO in its place", Fifo, "", {}, 1, false},
      {"text under an int key", Bytes, R"({"int": {"level": "four", "Money": 120}})", {{"Money", 120}}, 2, true},
      {"fraction under an int key", Bytes, R"({"int": {"level": 4.5, "Money": 120}})", {{"Money", 120}}, 2, true},
      {"int out of range", Bytes, R"({"int": {"level": 3000000000, "Money": 120}})", {{"Money", 120}}, 2, true},
      {"text under a float key", Bytes, R"({"float": {"music": "loud", "sound": 0.5}, "int": {"level": 6}})",
       {{"sound", 0.5f}, {"level", 6}}, 2, true},
      {"number under a string key", Bytes, R"({"string": {"name": 3}, "int": {"level": 6}})", {{"level", 6}}, 2, true},
      {"section not an object", Bytes, R"({"int": [4], "string": {"name": "a"}})", {{"name", std::string("a")}}, 2,
       true},
      {"key in two sections", Bytes, R"({"int": {"k": 1}, "string": {"k": "1"}})", {{"k", 1}}, 2, true},
      {"huge value of the wrong type", Bytes, R"({"int": {"level": [)" + Repeat("1,", 50000) + "1], \"Money\": 9}}",
       {{"Money", 9}}, 2, true},
      {"every key bad", Bytes, R"({"int": {"level": null, "Money": {}}})", {}, 3, true},
      // Past a double's range the parser refuses a literal; it costs only its own key.
      {"a float past a double's range", Bytes, R"({"float": {"Money": 1e999, "music": 0.5}, "int": {"level": 6}})",
       {{"music", 0.5f}, {"level", 6}}, 2, true},
      {"ints past a double's range", Bytes,
       R"({"int": {"level": -1e999, "key": 1)" + std::string(400, '0') + R"(, "Money": 120}})", {{"Money", 120}}, 3,
       true},
      {"a float past the float range", Bytes, R"({"float": {"Money": 3.5e38, "music": 0.5}})", {{"music", 0.5f}}, 2,
       true},
      // Twenty named, one line for the rest, one for the copy kept aside.
      {"thousands of bad keys", Bytes, R"({"int": {"level": 2)" + BadKeys(5000) + "}}", {{"level", 2}}, 22, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& bad : BadFiles()) fs::remove_all(bad);
    fs::remove_all(file);
    log.Clear();
    if (c.kind == Folder) fs::create_directory(file);
    else if (c.kind == Fifo) ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    else WriteRaw(c.bytes);

    SettingsStore store(file);
    EXPECT_EQ(store.Entries(), c.kept);
    EXPECT_EQ(Warnings(), c.warnings);
    // The log names what is wrong; it never carries the stored value itself.
    for (const auto& l : log.lines) EXPECT_LT(l.text.size(), 300u) << l.text.substr(0, 300);
    auto bad = BadFiles();
    ASSERT_EQ(bad.size(), 1u);
    if (c.kind == Bytes) { EXPECT_EQ(AtomicFile::Read(bad[0]), c.bytes); }
    if (c.kind == Folder) { EXPECT_TRUE(fs::is_directory(bad[0])); }
    if (c.kind == Fifo) { EXPECT_TRUE(fs::is_fifo(bad[0])); }
    EXPECT_EQ(fs::exists(file), c.rewritten);
    // What was kept is on disk: the next start reads it cleanly.
    log.Clear();
    EXPECT_EQ(SettingsStore(file).Entries(), c.kept);
    EXPECT_EQ(Warnings(), 0);

    // A later change writes a fresh file and leaves the bad one alone.
    store.SetInt("level", 9);
    EXPECT_EQ(SettingsStore(file).GetInt("level"), 9);
    if (c.kind == Bytes) { EXPECT_EQ(AtomicFile::Read(bad[0]), c.bytes); }
  }
}

TEST_F(SettingsTest, ASectionThatIsNotOursIsKeptAndWrittenBack) {
  WriteRaw(R"({"int": {"level": 4}, "bool": {"sound": true}})");
  SettingsStore store(file);
  EXPECT_EQ(store.GetInt("level"), 4);
  EXPECT_EQ(Warnings(), 0);
  EXPECT_TRUE(BadFiles().empty());
  store.SetInt("level", 5);
  nlohmann::json stored = nlohmann::json::parse(*AtomicFile::Read(file));
  EXPECT_EQ(stored, nlohmann::json::parse(R"({"int": {"level": 5}, "bool": {"sound": true}})"));
}

// A small file whose section is deep grows, pretty-printed, past what the reader
// takes: 10,001 numbers 60 deep are 20 KB read and 1.2 MB written. Such a section
// is dropped, kept in the original's copy; the player's keys and a small section stay.
TEST_F(SettingsTest, NothingIsWrittenThatTheNextStartWouldRefuse) {
  const std::string deep = Repeat("[", 60) + Repeat("1,", 10000) + "1" + Repeat("]", 60);
  const std::string own = R"("int": {"level": 6}, "float": {"Money": 282})";
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> sectionsKept;
  } cases[] = {
      {"a deep section", "{" + own + R"(, "deep": )" + deep + "}", {}},
      {"a deep section and a small one", "{" + own + R"(, "deep": )" + deep + R"(, "small": {"a": [1]}})", {"small"}},
      {"two deep sections, of which one fits", "{" + own + R"(, "deep": )" + deep + R"(, "shallow": )" +
           Repeat("[", 5) + Repeat("1,", 10000) + "1" + Repeat("]", 5) + "}", {"shallow"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& bad : BadFiles()) fs::remove_all(bad);
    log.Clear();
    ASSERT_LT(c.text.size(), 200000u);
    WriteRaw(c.text);
    {
      SettingsStore store(file);
      store.SetInt("level", 7);  // a change: the whole file is written again
    }
    const std::string written = *AtomicFile::Read(file, 1u << 30);
    EXPECT_LE(written.size(), SettingsStore::maxFileBytes);
    log.Clear();
    SettingsStore next(file);  // the next start
    EXPECT_EQ(Warnings(), 0);
    EXPECT_EQ(next.GetInt("level"), 7);
    EXPECT_EQ(next.GetFloat("Money"), 282.0f);
    std::vector<std::string> sections;
    const nlohmann::json doc = nlohmann::json::parse(written);
    for (const auto& [name, unused] : doc.items())
      if (name != "int" && name != "float") sections.push_back(name);
    EXPECT_EQ(sections, c.sectionsKept);
    auto bad = BadFiles();
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(AtomicFile::Read(bad[0]), c.text);
  }
}

// A folder in the settings' place is set aside too, and counts as one copy.
TEST_F(SettingsTest, OnlyTheNewestFewBadFilesAreKept) {
  for (int i = 0; i < AtomicFile::maxKeptAside + 3; ++i) {
    if (i % 2) {
      WriteRaw("{" + std::to_string(i));
    } else {
      fs::create_directory(file);
      std::ofstream(file / "inside") << "{" + std::to_string(i);
    }
    SettingsStore store(file);
  }
  auto bad = BadFiles();
  ASSERT_EQ(bad.size(), size_t(AtomicFile::maxKeptAside));
  std::set<std::string> contents;
  for (const auto& b : bad) contents.insert(*AtomicFile::Read(fs::is_directory(b) ? b / "inside" : b));
  std::set<std::string> newest;
  for (int i = 3; i < AtomicFile::maxKeptAside + 3; ++i) newest.insert("{" + std::to_string(i));
  EXPECT_EQ(contents, newest);
}

TEST_F(SettingsTest, AFileThatCannotBeCheckedIsReportedAndNeverWrittenOver) {
  // A link loop on the way: the file cannot even be looked at (as any user, root too).
  fs::create_directory_symlink("loop", folder.path() / "loop");
  SettingsStore store(folder.path() / "loop" / "settings.json");
  EXPECT_EQ(Warnings(), 1);
  EXPECT_TRUE(Mentions("cannot be checked"));
  store.SetInt("level", 3);
  EXPECT_EQ(store.GetInt("level"), 3);
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(Mentions("changes are not saved"));
}

TEST_F(SettingsTest, BadFilesAreNeverOverwrittenByLaterBadFiles) {
  WriteRaw("{");
  SettingsStore first(file);
  WriteRaw("[");
  SettingsStore second(file);
  auto bad = BadFiles();
  ASSERT_EQ(bad.size(), 2u);
  std::set<std::string> contents{*AtomicFile::Read(bad[0]), *AtomicFile::Read(bad[1])};
  EXPECT_EQ(contents, (std::set<std::string>{"{", "["}));
}

TEST_F(SettingsTest, ANonFiniteFloatIsRefusedSoTheFileStaysReadable) {
  SettingsStore store(file);
  store.SetFloat("music", 0.5f);
  store.SetFloat("music", std::nanf(""));
  store.SetFloat("sound", INFINITY);
  EXPECT_EQ(Warnings(), 2);
  SettingsStore again(file);
  EXPECT_EQ(again.GetFloat("music"), 0.5f);
  EXPECT_FALSE(again.HasKey("sound"));
  EXPECT_EQ(Warnings(), 2);
}

TEST_F(SettingsTest, AFailedWriteKeepsValuesInMemoryAndTheOldFile) {
  fs::path blocked = folder.path() / "plain" / "settings.json";
  std::ofstream(folder.path() / "plain") << "a file, not a folder";
  SettingsStore store(blocked);
  store.SetInt("level", 5);
  EXPECT_EQ(store.GetInt("level"), 5);
  EXPECT_FALSE(store.Save());
  EXPECT_GE(Warnings(), 1);
}

TEST_F(SettingsTest, BytesThatAreNotUtf8AreStoredReplacedNotThrown) {
  SettingsStore store(file);
  store.SetInt("level", 4);
  store.SetString("folder", "saves-\xff\xfe");
  SettingsStore again(file);
  EXPECT_EQ(again.GetInt("level"), 4);
  EXPECT_EQ(again.GetString("folder"), "saves-\xef\xbf\xbd\xef\xbf\xbd");  // two U+FFFD
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(SettingsTest, PlayerPrefsFollowsTheCurrentDataFolder) {
  PlayerPrefs::SetInt("level", 8);
  PlayerPrefs::SetString("who", "a");
  EXPECT_EQ(SettingsStore(file).GetInt("level"), 8);
  {
    TempDataFolder other;
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    PlayerPrefs::SetInt("level", 2);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 8);
  // Another program's change is seen after a reload.
  SettingsStore(file).SetInt("level", 9);
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 8);
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 9);
  EXPECT_EQ(PlayerPrefs::Store().ToJson(), nlohmann::json::parse(R"({"int":{"level":9},"string":{"who":"a"}})"));
}
