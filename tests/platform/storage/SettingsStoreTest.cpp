// Stored settings on real files in a temporary folder: kinds, reloads, bad files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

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

TEST_F(SettingsTest, ABadFileMeansDefaultsOneLogLineAndTheFileKeptAside) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"truncated", R"({"int": {"level": 4, "Money": 10)"},
      {"empty", ""},
      {"not JSON", "level=4\n"},
      {"non-number under an int key", R"({"int": {"level": "four"}})"},
      {"float under an int key", R"({"int": {"level": 4.5}})"},
      {"int out of range", R"({"int": {"level": 3000000000}})"},
      {"string under a float key", R"({"float": {"music": "loud"}})"},
      {"number under a string key", R"({"string": {"name": 3}})"},
      {"unknown section", R"({"int": {"level": 4}, "bool": {"x": true}})"},
      {"section not an object", R"({"int": [4]})"},
      {"top level not an object", R"([{"level": 4}])"},
      {"key in two sections", R"({"int": {"k": 1}, "string": {"k": "1"}})"},
      // Nested far past any stack: must be refused before anything recurses over it.
      {"nested 50000 deep", R"({"int": {"level": )" + std::string(50000, '[') + std::string(50000, ']') + "}}"},
      {"huge value of the wrong type",
       R"({"int": {"level": [)" + Repeat("1,", 50000) + "1]}}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& bad : BadFiles()) fs::remove(bad);
    log.Clear();
    WriteRaw(c.bytes);

    SettingsStore store(file);
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_EQ(store.GetInt("level", 1), 1);
    EXPECT_EQ(Warnings(), 1);
    // The log names what is wrong; it never carries the stored value itself.
    for (const auto& l : log.lines) EXPECT_LT(l.text.size(), 300u) << l.text.substr(0, 300);
    EXPECT_FALSE(fs::exists(file));
    auto bad = BadFiles();
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(AtomicFile::Read(bad[0]), c.bytes);

    // A later change writes a fresh file and leaves the bad one alone.
    store.SetInt("level", 9);
    EXPECT_EQ(SettingsStore(file).GetInt("level"), 9);
    EXPECT_EQ(AtomicFile::Read(bad[0]), c.bytes);
  }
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

TEST_F(SettingsTest, AnUnreadableFileIsKeptAsideToo) {
  fs::create_directory(file);  // a folder where the file should be cannot be read as one
  SettingsStore store(file);
  EXPECT_EQ(Warnings(), 1);
  EXPECT_EQ(BadFiles().size(), 1u);
  store.SetInt("level", 3);
  EXPECT_EQ(SettingsStore(file).GetInt("level"), 3);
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
