// Recorded runs: the file reads back exactly what was written and refuses anything
// else, and a recorded run (autoplayed, tapped, a boss level, in the window) played
// back in the simulator reaches the same state file byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <nlohmann/json.hpp>

#include "app/replay/Replay.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

namespace fl {
namespace {

namespace fs = std::filesystem;

Replay Sample() {
  Replay r;
  r.program = "fistline-sim";
  r.seed = 77;
  r.level = 12;
  r.date = {2026, 12, 24};
  r.reachable = false;
  r.frames = 1234;
  r.files["settings.json"] = "{\"int\": {\"level\": 12}}";
  r.files["DataHand.fun"] = std::string("\x00\x01\xff\x7f binary", 11);
  InputScript::Event e;
  e.frame = 3;
  e.kind = InputScript::Event::Down;
  e.canvas = {403.919525f, 1.0f / 3.0f};  // floats that need all their digits
  r.input.Add(e);
  e.kind = InputScript::Event::Up;
  e.frame = 5;
  r.input.Add(e);
  InputScript::Event key;
  key.frame = 9;
  key.kind = InputScript::Event::Key;
  key.key = "I";
  r.input.Add(key);
  return r;
}

TEST(Replay, ReadsBackExactlyWhatWasWritten) {
  const Replay a = Sample();
  std::string problem;
  std::optional<Replay> b = Replay::Parse(a.Write(), &problem);
  ASSERT_TRUE(b) << problem;
  EXPECT_EQ(b->program, a.program);
  EXPECT_EQ(b->seed, a.seed);
  EXPECT_EQ(b->level, a.level);
  EXPECT_EQ(b->date, a.date);
  EXPECT_EQ(b->reachable, a.reachable);
  EXPECT_EQ(b->frames, a.frames);
  EXPECT_EQ(b->files, a.files);
  ASSERT_EQ(b->input.events().size(), a.input.events().size());
  for (size_t i = 0; i < a.input.events().size(); ++i) {
    const auto &x = a.input.events()[i], &y = b->input.events()[i];
    EXPECT_EQ(x.frame, y.frame);
    EXPECT_EQ(x.kind, y.kind);
    EXPECT_EQ(x.canvas.x, y.canvas.x);  // to the last bit
    EXPECT_EQ(x.canvas.y, y.canvas.y);
    EXPECT_EQ(x.key, y.key);
  }
}

struct BadReplay {
  const char* name;
  std::string text;
};

std::string WithHeader(const std::string& header, const std::string& events = "") {
  return std::string(Replay::firstLine) + "\n# " + header + "\n" + events;
}
const std::string goodHeader = R"({"program":"fistline-sim","seed":1,"date":[2026,1,2],"reachable":true,"frames":10,"files":{}})";

// The good header with one field changed (or added: a key the reader does not know).
std::string HeaderWith(const std::string& key, const std::string& value) {
  nlohmann::json h = nlohmann::json::parse(goodHeader);
  h[key] = nlohmann::json::parse(value);
  return WithHeader(h.dump());
}
std::string Repeated(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

const BadReplay badReplays[] = {
    {"Empty", ""},
    {"AnInputScript", "3 down 100 200\n"},
    {"NoHeader", std::string(Replay::firstLine) + "\n3 down 1 2\n"},
    {"HeaderNotJson", WithHeader("{not json")},
    {"HeaderMissingFields", WithHeader(R"({"program":"fistline-sim"})")},
    {"AFileThatIsNotTheGames", WithHeader(R"({"program":"x","seed":1,"date":[2026,1,2],"reachable":true,"frames":10,"files":{"../../etc/passwd":"00"}})")},
    {"DamagedFileBytes", WithHeader(R"({"program":"x","seed":1,"date":[2026,1,2],"reachable":true,"frames":10,"files":{"settings.json":"zz"}})")},
    {"NegativeFrames", WithHeader(R"({"program":"x","seed":1,"date":[2026,1,2],"reachable":true,"frames":-5,"files":{}})")},
    {"NoSuchMonth", WithHeader(R"({"program":"x","seed":1,"date":[2026,13,2],"reachable":true,"frames":5,"files":{}})")},
    {"ABadEventLine", WithHeader(goodHeader, "3 down 1 2\n4 jump 1 2\n")},
    // Another seed would play another run: the generator takes 0 to 2^32 - 1.
    {"SeedPastTheGenerator", HeaderWith("seed", "1099511627776")},
    {"NegativeSeed", HeaderWith("seed", "-1")},
    {"FractionalSeed", HeaderWith("seed", "1.5")},
    // Longer than the command line lets a run be.
    {"FramesOfAnEightHourRun", HeaderWith("frames", "1000000000")},
    // Floats no integer holds are bad values, never converted.
    {"FramesAsAHugeFloat", HeaderWith("frames", "1e300")},
    {"LevelAsAHugeFloat", HeaderWith("level", "1e300")},
    {"LevelZero", HeaderWith("level", "0")},
    {"YearAsAHugeFloat", HeaderWith("date", "[1e300,1,1]")},
    {"DayAsAFraction", HeaderWith("date", "[2026,1,1.5]")},
    // Bounded before anything is built: deep nesting and a crowd of values under a
    // key of its own, which a reader that ignores unknown keys would otherwise take.
    {"NestedDeepUnderAKeyOfItsOwn", HeaderWith("x", Repeated("[", 10) + Repeated("]", 10))},
    {"ACrowdOfValuesUnderAKeyOfItsOwn", HeaderWith("x", "[" + Repeated("[],", 100) + "[]]")},
};

class ReplayRefuses : public ::testing::TestWithParam<BadReplay> {};

TEST_P(ReplayRefuses, AnythingThatIsNotARecordedRunWithAReason) {
  Log::SetStderr(false);
  std::string problem;
  EXPECT_FALSE(Replay::Parse(GetParam().text, &problem));
  EXPECT_FALSE(problem.empty());
  Log::SetStderr(true);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplayRefuses, ::testing::ValuesIn(badReplays),
                         [](const ::testing::TestParamInfo<BadReplay>& testCase) { return std::string(testCase.param.name); });

TEST(Replay, GoodHeaderIsRead) {
  EXPECT_TRUE(Replay::Parse(WithHeader(goodHeader, "3 down 1 2\n"), nullptr));
  // The ends of each range.
  std::string problem;
  std::optional<Replay> r = Replay::Parse(
      WithHeader(R"({"program":"x","seed":4294967295,"date":[9999,12,31],"reachable":true,"frames":100000000,)"
                 R"("level":1000000,"files":{}})"),
      &problem);
  ASSERT_TRUE(r) << problem;
  EXPECT_EQ(r->seed, 4294967295u);
  EXPECT_EQ(r->frames, 100000000);
  EXPECT_EQ(r->level, 1000000);
}

long PeakMemoryKB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A 16 MiB header of "[" once built 1.2 GB of arrays before it was refused.
TEST(Replay, AHostileHeaderIsRefusedWithoutBuildingIt) {
  const std::string text = WithHeader(std::string(16u << 20, '['));
  const long before = PeakMemoryKB();
  std::string problem;
  EXPECT_FALSE(Replay::Parse(text, &problem));
  EXPECT_NE(problem.find("nested deeper"), std::string::npos) << problem;
  EXPECT_LT(PeakMemoryKB() - before, 64 * 1024);
}

// What a replay would replace in a data folder: every file there that is not the
// recorded one byte for byte.
TEST(Replay, ReplacesEveryDataFileThatIsNotTheRecordedOne) {
  TempDataFolder folder;
  const fs::path dir = folder.path();
  Replay r = Sample();  // settings.json and DataHand.fun, no ads.json
  EXPECT_TRUE(r.Replaces(dir).empty());  // an empty folder
  ASSERT_TRUE(AtomicFile::Write(dir / "settings.json", r.files["settings.json"]));
  EXPECT_TRUE(r.Replaces(dir).empty());  // the recorded bytes stay as they are
  ASSERT_TRUE(AtomicFile::Write(dir / "DataHand.fun", "the player's own hands"));
  ASSERT_TRUE(AtomicFile::Write(dir / "ads.json", "{}"));  // one the run did not have goes
  EXPECT_EQ(r.Replaces(dir), (std::vector<std::string>{"DataHand.fun", "ads.json"}));
  fs::remove(dir / "DataHand.fun");
  fs::remove(dir / "ads.json");
  fs::remove(dir / "settings.json");
  fs::create_directories(dir / "settings.json");  // not a file at all
  EXPECT_EQ(r.Replaces(dir), (std::vector<std::string>{"settings.json"}));
}

// The built programs: a run recorded, then played back, ends in the same state file.
struct RecordedRun {
  const char* name;
  std::string args;  // the recorded run's own flags
};

const RecordedRun recordedRuns[] = {
    {"AutoplayedLevel1", "--seed 4 --level 1 --play --autoplay --frames 2400"},
    {"AutoplayedLevel21", "--seed 9 --level 21 --play --autoplay --frames 2400"},
    {"AutoplayedBossLevel", "--seed 2 --level 5 --play --autoplay --frames 2400"},
    {"TappedByHand", "--seed 3 --level 2 --tap 1:360,433 --tap 90:400,780 --tap 140:300,760 --frames 600"},
    {"SeveralLevelsInARow", "--seed 6 --play --autoplay --levels 3 --frames 9000"},
};

int Shell(const std::string& cmd) {
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ReplayReaches : public ::testing::TestWithParam<RecordedRun> {};

TEST_P(ReplayReaches, TheRecordedStateByteForByte) {
  TempDataFolder folder;
  const fs::path dir = folder.path();
  const std::string sim = std::string(FISTLINE_BIN_DIR) + "/fistline-sim";
  const std::string quiet = " > /dev/null 2>&1";
  ASSERT_EQ(Shell(sim + " " + GetParam().args + " --record " + (dir / "run.replay").string() + " --state " +
                  (dir / "recorded.json").string() + quiet),
            0);
  ASSERT_EQ(Shell(sim + " --replay " + (dir / "run.replay").string() + " --state " + (dir / "replayed.json").string() + quiet),
            0);
  const auto recorded = AtomicFile::Read(dir / "recorded.json");
  const auto replayed = AtomicFile::Read(dir / "replayed.json");
  ASSERT_TRUE(recorded && replayed);
  EXPECT_GT(recorded->size(), 1000u);
  EXPECT_EQ(*recorded, *replayed);
}

INSTANTIATE_TEST_SUITE_P(Runs, ReplayReaches, ::testing::ValuesIn(recordedRuns),
                         [](const ::testing::TestParamInfo<RecordedRun>& testCase) { return std::string(testCase.param.name); });

// A run recorded in the window (on the fixed step, under Xvfb at the window's own
// 540 x 960) replays in the simulator to the same state.
TEST(ReplayReaches, AWindowRunReplaysInTheSimulator) {
  TempDataFolder folder;
  const fs::path dir = folder.path();
  const std::string bin = FISTLINE_BIN_DIR;
  const std::string quiet = " > /dev/null 2>&1";
  ASSERT_EQ(Shell("ASAN_OPTIONS=detect_leaks=0 ALSOFT_DRIVERS=null xvfb-run -a -s \"-screen 0 540x960x24\" " + bin +
                  "/fistline --mute --data-dir " + (dir / "data").string() +
                  " --seed 5 --level 3 --play --autoplay --frames 900 --record " + (dir / "w.replay").string() +
                  " --state " + (dir / "window.json").string() + quiet),
            0);
  ASSERT_EQ(Shell(bin + "/fistline-sim --replay " + (dir / "w.replay").string() + " --state " +
                  (dir / "sim.json").string() + quiet),
            0);
  const auto window = AtomicFile::Read(dir / "window.json");
  const auto sim = AtomicFile::Read(dir / "sim.json");
  ASSERT_TRUE(window && sim);
  EXPECT_EQ(*window, *sim);
}

// A long run keeps a replay of each death: the run from its start until 3 s after
// that death, which plays back to the same death.
TEST(ReplayReaches, ADeathReplayEndsThreeSecondsAfterItsDeath) {
  TempDataFolder folder;
  const fs::path dir = folder.path();
  const std::string sim = std::string(FISTLINE_BIN_DIR) + "/fistline-sim";
  fs::create_directories(dir / "deaths");
  // The random tapper dies on level 1 within 3000 frames.
  ASSERT_EQ(Shell(sim + " --seed 1 --play --autoplay --bot random --frames 3000 --death-replays " + (dir / "deaths").string() +
                  " --trace " + (dir / "run.jsonl").string() + " > /dev/null 2>&1"),
            0);
  std::vector<fs::path> kept;
  for (const auto& e : fs::directory_iterator(dir / "deaths"))
    if (e.path().filename().string().rfind("death-1-", 0) == 0) kept.push_back(e.path());  // the first death's
  ASSERT_FALSE(kept.empty());
  std::string problem;
  std::optional<Replay> death = Replay::Load(kept.front(), &problem);
  ASSERT_TRUE(death) << problem;
  ASSERT_EQ(Shell(sim + " --replay " + kept.front().string() + " --trace " + (dir / "replayed.jsonl").string() +
                  " > /dev/null 2>&1"),
            0);
  auto firstDeathFrame = [](const fs::path& trace) {
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line))
      if (line.find("\"kind\":\"death\"") != std::string::npos) {
        const size_t at = line.find("\"frame\":");
        return std::stol(line.substr(at + 8));
      }
    return -1L;
  };
  const long died = firstDeathFrame(dir / "run.jsonl");
  ASSERT_GT(died, 0);
  EXPECT_EQ(firstDeathFrame(dir / "replayed.jsonl"), died);
  // 3 s on (the trace stamps a record with the frame number it ends up in).
  EXPECT_GE(death->frames, died + 179);
  EXPECT_LE(death->frames, died + 180);
}

// Past the replays it keeps, a long run lets its recording go and plays on; the
// last replay kept is still whole (it plays back to its own death).
TEST(ReplayReaches, ALongRunKeepsTwentyDeathReplaysAndPlaysOn) {
  TempDataFolder folder;
  const fs::path dir = folder.path();
  const std::string sim = std::string(FISTLINE_BIN_DIR) + "/fistline-sim";
  fs::create_directories(dir / "deaths");
  // The random tapper dies about once every nine seconds: some 30 times in 16,000 frames.
  ASSERT_EQ(Shell(sim + " --seed 1 --play --autoplay --bot random --frames 16000 --death-replays " +
                  (dir / "deaths").string() + " > " + (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string()),
            0);
  const std::string out = AtomicFile::Read(dir / "out.txt").value_or("");
  const size_t at = out.find(" deaths=");
  ASSERT_NE(at, std::string::npos) << out;
  const int deaths = std::stoi(out.substr(at + 8));
  ASSERT_GT(deaths, 20) << out;
  EXPECT_NE(AtomicFile::Read(dir / "err.txt")
                .value_or("")
                .find(std::to_string(deaths - 20) + " more deaths had no replay kept"),
            std::string::npos);
  std::vector<fs::path> kept;
  fs::path last;
  for (const auto& e : fs::directory_iterator(dir / "deaths")) {
    kept.push_back(e.path());
    if (e.path().filename().string().rfind("death-20-", 0) == 0) last = e.path();
  }
  EXPECT_EQ(kept.size(), 20u);
  ASSERT_FALSE(last.empty());
  ASSERT_EQ(Shell(sim + " --replay " + last.string() + " > " + (dir / "replayed.txt").string() + " 2>/dev/null"), 0);
  EXPECT_NE(AtomicFile::Read(dir / "replayed.txt").value_or("").find(" deaths=20 "), std::string::npos);
}

// A replay into a named folder that holds progress is refused by both programs, with
// one line, before anything is written there; an empty folder takes it.
TEST(ReplayReaches, NoFolderWithProgressInIt) {
  TempDataFolder folder;
  const fs::path dir = folder.path();
  const std::string bin = FISTLINE_BIN_DIR;
  const std::string data = (dir / "data").string();
  ASSERT_EQ(Shell(bin + "/fistline-sim --data-dir " + data + " --seed 4 --level 1 --play --autoplay --frames 2400 --record " +
                  (dir / "run.replay").string() + " > /dev/null 2>&1"),
            0);
  const auto settings = AtomicFile::Read(dir / "data" / "settings.json");
  const auto hands = AtomicFile::Read(dir / "data" / "DataHand.fun");
  ASSERT_TRUE(settings && hands);  // the run's progress, which its replay would go back on
  for (const char* program : {"fistline", "fistline-sim"}) {
    SCOPED_TRACE(program);
    const fs::path err = dir / (std::string(program) + ".err");
    EXPECT_EQ(Shell(bin + "/" + program + " --replay " + (dir / "run.replay").string() + " --data-dir " + data +
                    " > /dev/null 2> " + err.string()),
              2);
    const std::string said = AtomicFile::Read(err).value_or("");
    EXPECT_EQ(said.rfind(std::string(program) + ": will not replay into " + data + ": it holds settings.json, DataHand.fun", 0),
              0u)
        << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(AtomicFile::Read(dir / "data" / "settings.json"), settings);
    EXPECT_EQ(AtomicFile::Read(dir / "data" / "DataHand.fun"), hands);
  }
  EXPECT_EQ(Shell(bin + "/fistline-sim --replay " + (dir / "run.replay").string() + " --data-dir " +
                  (dir / "empty").string() + " > /dev/null 2>&1"),
            0);
}

}  // namespace
}  // namespace fl
