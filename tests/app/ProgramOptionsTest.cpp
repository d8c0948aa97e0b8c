// Both programs read their command line through one parser: shared flags mean the
// same, and a bad argument ends either one with a line on stderr and status 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/options/ProgramOptions.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

namespace fl {
namespace {

// Each test builds an argument list, runs it through Parse and checks the status, the options and
// the two captured streams that come back. An empty status means the program may go on, 0 means it
// printed help or its version, and badArgumentStatus means the input was refused. Two tables drive
// the parameterised tests, one of arguments to refuse and one of numbers to accept, and several of
// their rows sit on either side of the same limit. LoadScriptedInput is tested as the step after
// parsing, which turns the input file and the taps into one list of events. The last test runs the
// built programs through the shell, to check that the status reaches the process exit code.
struct Parsed {
  std::optional<int> status;
  ProgramOptions options;
  std::string out, err;
};

// Takes its arguments by value because it puts the program's name in front, as a real argv has it:
// {"--level", "010"} becomes three entries and argc is 3.
Parsed Parse(Program program, std::vector<std::string> args) {
  args.insert(args.begin(), ProgramName(program));
  // The pointers refer to the strings inside args, so they are gathered after the insert, which
  // can move those strings, and args must not change again before the parser returns.
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  Parsed p;
  std::ostringstream out, err;
  p.status = ParseProgramOptions(program, static_cast<int>(argv.size()), argv.data(), p.options, out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

// One refused command line. The name becomes the end of the test's name, so it must be unique in
// the table and hold just letters, digits and underscores.
struct BadArgument {
  const char* name;
  Program program;
  std::vector<std::string> args;
};

// Some rows give a flag to the program that lacks it, such as --trace to the window. Others break
// a flag's form or its need for a partner: --bot idle names a bot that would do, but fails without
// --autoplay. The limits are tried one step outside: 1000001 for a level, 100000001 for frames and
// 4294967296, which is 2 to the 32nd, for the seed. When a limit moves, its row here and the
// matching one in decimalNumbers move together.
const BadArgument badArguments[] = {
    {"WindowUnknownFlag", Program::Window, {"--fly"}},
    {"SimulatorUnknownFlag", Program::Simulator, {"--fly"}},
    {"WindowMissingInput", Program::Window, {"--input", "/nonexistent/script.txt"}},
    {"SimulatorMissingInput", Program::Simulator, {"--input", "/nonexistent/script.txt"}},
    {"WindowInputIsAFolder", Program::Window, {"--input", "/"}},
    {"WindowBadTap", Program::Window, {"--tap", "5:10"}},
    {"SimulatorBadTap", Program::Simulator, {"--tap", "five:10,20"}},
    {"SimulatorNegativeFrames", Program::Simulator, {"--frames", "-3"}},
    {"WindowFramesNotANumber", Program::Window, {"--frames", "many"}},
    {"SimulatorSeedNotANumber", Program::Simulator, {"--seed", "x"}},
    {"WindowLevelNotANumber", Program::Window, {"--level", "two"}},
    {"WindowScreenshotWithoutPath", Program::Window, {"--screenshot", "30:"}},
    {"WindowScreenshotAtFrameZero", Program::Window, {"--screenshot", "0:shot.png"}},
    {"WindowBenchOfNoFrames", Program::Window, {"--bench", "0"}},
    {"SimulatorTakesNoScreenshot", Program::Simulator, {"--screenshot", "30:shot.png"}},
    {"WindowWritesNoTrace", Program::Window, {"--trace", "trace.jsonl"}},
    {"SimulatorMissingValue", Program::Simulator, {"--frames"}},
    {"WindowIconTooSmall", Program::Window, {"--icon", "8", "icon.png"}},
    {"WindowIconSizeNotANumber", Program::Window, {"--icon", "big", "icon.png"}},
    {"WindowIconWithoutPath", Program::Window, {"--icon", "64"}},
    {"SimulatorDrawsNoIcon", Program::Simulator, {"--icon", "64", "icon.png"}},
    {"WindowMaskableWithoutIcon", Program::Window, {"--maskable"}},
    {"SimulatorUnknownBot", Program::Simulator, {"--autoplay", "--bot", "lazy"}},
    {"SimulatorBotWithoutAutoplay", Program::Simulator, {"--bot", "idle"}},
    {"WindowHasNoBotChoice", Program::Window, {"--autoplay", "--bot", "idle"}},
    {"WindowSizeWithoutHeight", Program::Window, {"--window", "450x"}},
    {"WindowSizeTooSmall", Program::Window, {"--window", "40x80"}},
    {"WindowSizeNotNumbers", Program::Window, {"--window", "wide"}},
    {"SimulatorHasNoWindow", Program::Simulator, {"--window", "450x1050"}},
    {"SimulatorLevelsOfNone", Program::Simulator, {"--levels", "0"}},
    {"WindowPressWithoutName", Program::Window, {"--press", "30:"}},
    {"SimulatorPressAtFrameZero", Program::Simulator, {"--press", "0:Play"}},
    {"SimulatorPressWithoutFrame", Program::Simulator, {"--press", "Play"}},
    {"WindowPressNameWithSpace", Program::Window, {"--press", "5:Pl ay"}},
    // Numbers are decimal and in range: CLI11 alone reads hex and octal, and takes
    // a number past its type's end as the largest one.
    {"WindowLevelInHex", Program::Window, {"--level", "0x10"}},
    {"SimulatorLevelInHex", Program::Simulator, {"--level", "0x10"}},
    {"WindowLevelZero", Program::Window, {"--level", "0"}},
    {"SimulatorNegativeLevel", Program::Simulator, {"--level", "-3"}},
    {"SimulatorLevelPastTheLast", Program::Simulator, {"--level", "1000001"}},
    {"SimulatorLevelWithAPlus", Program::Simulator, {"--level", "+5"}},
    {"SimulatorLevelWithASpace", Program::Simulator, {"--level", " 5"}},
    {"WindowFramesPastTheirType", Program::Window, {"--frames", "99999999999999999999"}},
    {"SimulatorFramesPastTheirType", Program::Simulator, {"--frames", "99999999999999999999"}},
    {"SimulatorFramesPastTheLongestRun", Program::Simulator, {"--frames", "100000001"}},
    {"SimulatorFramesInHex", Program::Simulator, {"--frames", "0x100"}},
    {"WindowEmptySeed", Program::Window, {"--seed", ""}},
    {"SimulatorEmptySeed", Program::Simulator, {"--seed", ""}},
    {"SimulatorSeedPastTheGenerator", Program::Simulator, {"--seed", "4294967296"}},
    {"SimulatorNegativeSeed", Program::Simulator, {"--seed", "-1"}},
    {"SimulatorFractionalSeed", Program::Simulator, {"--seed", "1.5"}},
    {"WindowBenchInHex", Program::Window, {"--bench", "0x10"}},
    {"SimulatorLevelsInHex", Program::Simulator, {"--levels", "0x10"}},
    {"SimulatorLevelsPastTheLast", Program::Simulator, {"--levels", "1000001"}},
    {"WindowIconSizeWithAPlus", Program::Window, {"--icon", "+64", "icon.png"}},
    {"WindowScreenshotFrameInHex", Program::Window, {"--screenshot", "0x10:shot.png"}},
    {"WindowSizeWithASign", Program::Window, {"--window", "+450x960"}},
    {"SimulatorPressFrameInHex", Program::Simulator, {"--press", "0x10:Play"}},
};

// Holds no state or set-up; TEST_P needs a fixture class that carries the row type.
class ProgramBadArgument : public ::testing::TestWithParam<BadArgument> {};

TEST_P(ProgramBadArgument, EndsWithStatusTwoAndOneNamedLine) {
  const BadArgument& c = GetParam();
  Parsed p = Parse(c.program, c.args);
  // Stops the case here when the parser accepted the arguments, since the next line reads the
  // optional's value.
  ASSERT_TRUE(p.status.has_value());
  EXPECT_EQ(*p.status, badArgumentStatus);
  // Searching backwards from position 0 can match only at the very start, so this is a "starts
  // with" test: a prefix found later in the text gives npos, not 0.
  EXPECT_EQ(p.err.rfind(std::string(ProgramName(c.program)) + ": ", 0), 0u) << p.err;
  // Exactly one line break: an empty message fails, and so does an error followed by a usage hint
  // on a second line.
  EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << p.err;
}

// The lambda names each case after its row, as in
// Cases/ProgramBadArgument.EndsWithStatusTwoAndOneNamedLine/WindowUnknownFlag; without it
// googletest would number them, and the numbers would shift as rows are added.
INSTANTIATE_TEST_SUITE_P(Cases, ProgramBadArgument, ::testing::ValuesIn(badArguments),
                         [](const ::testing::TestParamInfo<BadArgument>& testCase) { return std::string(testCase.param.name); });

// Numbers both programs read as decimal, whatever CLI11 would make of them.
struct DecimalNumber {
  const char* name;
  std::vector<std::string> args;
  // Wide enough for each field compared: 4294967295 does not fit a signed 32-bit int.
  long long expected;
  // Picks the option to compare, so one table can cover members of different types.
  long long (*field)(const ProgramOptions&);
};

// A level that was not given reads as -1, which lies outside 1 to 1000000 and so cannot pass for
// an expected value.
long long LevelOf(const ProgramOptions& o) { return o.level.value_or(-1); }
long long SeedOf(const ProgramOptions& o) { return o.seed; }
long long FramesOf(const ProgramOptions& o) { return o.frames; }

// The accepted side of the limits: 1000000 passes where 1000001 is refused above. Leading zeros do
// not change the base, so "0017" must give 17, where octal would give 15. Zero frames is a valid
// count, and it differs from both programs' defaults, so that row fails if the flag is ignored.
const DecimalNumber decimalNumbers[] = {
    {"LevelWithALeadingZero", {"--level", "010"}, 10, LevelOf},  // not octal 8
    {"LevelAtTheLast", {"--level", "1000000"}, 1000000, LevelOf},
    {"SeedZero", {"--seed", "0"}, 0, SeedOf},
    {"SeedAtTheGeneratorsEnd", {"--seed", "4294967295"}, 4294967295LL, SeedOf},
    {"SeedWithLeadingZeros", {"--seed", "0017"}, 17, SeedOf},
    {"FramesAtTheLongestRun", {"--frames", "100000000"}, 100000000, FramesOf},
    {"FramesZero", {"--frames", "0"}, 0, FramesOf},
};

class ProgramDecimalNumber : public ::testing::TestWithParam<DecimalNumber> {};

TEST_P(ProgramDecimalNumber, ReadsTheSameInBothPrograms) {
  const DecimalNumber& c = GetParam();
  for (Program program : {Program::Window, Program::Simulator}) {
    // Both passes of the loop fail on the same source line, so the trace adds which program was
    // being parsed.
    SCOPED_TRACE(ProgramName(program));
    Parsed p = Parse(program, c.args);
    // A refusal ends the whole test, not just this pass, and prints the parser's own message.
    ASSERT_FALSE(p.status.has_value()) << p.err;
    EXPECT_EQ(c.field(p.options), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramDecimalNumber, ::testing::ValuesIn(decimalNumbers),
                         [](const ::testing::TestParamInfo<DecimalNumber>& testCase) { return std::string(testCase.param.name); });

// The table test checks just the shape of an error; this one pins its wording, with the flag, the
// allowed range and the text as typed.
TEST(ProgramOptions, ABadNumberIsNamedWithItsFlagAndRange) {
  Parsed p = Parse(Program::Simulator, {"--level", "0x10"});
  EXPECT_NE(p.err.find("--level"), std::string::npos) << p.err;
  EXPECT_NE(p.err.find("want a decimal number from 1 to 1000000, not \"0x10\""), std::string::npos) << p.err;
}

TEST(ProgramOptions, SharedFlagsMeanTheSameInBothPrograms) {
  TempDataFolder folder;
  const auto script = folder.path() / "script.txt";
  // The script must be on disk before Parse runs, because a missing --input file is already
  // refused during parsing.
  ASSERT_TRUE(AtomicFile::Write(script, "3 down 100 200\n"));
  for (Program program : {Program::Window, Program::Simulator}) {
    SCOPED_TRACE(ProgramName(program));
    // The two taps are given out of frame order on purpose, and "list" is the one --press value
    // here without a frame.
    Parsed p = Parse(program, {"--data-dir", "/tmp/d", "--seed", "7", "--level", "3", "--frames", "90", "--play",
                               "--autoplay", "--input", script.string(), "--tap", "5:10,20", "--tap", "1:30,40",
                               "--press", "4:Settings", "--press", "list", "--press", "60:Rate"});
    ASSERT_FALSE(p.status.has_value()) << p.err;
    const ProgramOptions& o = p.options;
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.seed, 7u);
    // Tells a seed that was typed from a default, which the number alone could not show.
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.frames, 90);
    EXPECT_TRUE(o.play && o.autoplay);
    // "list" adds no entry here; it sets pressList instead, and the named presses around it keep
    // their order.
    EXPECT_EQ(o.presses, (std::vector<std::pair<long, std::string>>{{4, "Settings"}, {60, "Rate"}}));
    EXPECT_TRUE(o.pressList);

    InputScript loaded;
    std::ostringstream err;
    // Merges the script file with the taps held in the options; it reports failure through its
    // result and err, so the test must stop before reading the events.
    ASSERT_TRUE(LoadScriptedInput(program, o, loaded, err));
    // The script's press and each tap's press and release, by frame.
    std::vector<std::pair<long, InputScript::Event::Kind>> events;
    for (const InputScript::Event& e : loaded.events()) events.push_back({e.frame, e.kind});
    using K = InputScript::Event::Kind;
    // A tap releases two frames after it presses: 1:30,40 gives Down at 1 and Up at 3, and 5:10,20
    // gives Down at 5 and Up at 7. The script's own Down lands on frame 3, ahead of the tap's Up
    // on that frame. The result is in frame order although the tap at 5 was given first.
    EXPECT_EQ(events, (std::vector<std::pair<long, K>>{{1, K::Down}, {3, K::Down}, {3, K::Up}, {5, K::Down}, {7, K::Up}}));
  }
}

TEST(ProgramOptions, DefaultsDifferOnlyWhereTheProgramsDo) {
  Parsed window = Parse(Program::Window, {});
  Parsed sim = Parse(Program::Simulator, {});
  // Tests whether either optional holds a value, not what it is, so a status of 0 would fail here
  // too.
  ASSERT_FALSE(window.status || sim.status);
  EXPECT_EQ(window.options.frames, -1);   // until the window closes
  EXPECT_EQ(sim.options.frames, 600);
  EXPECT_EQ(sim.options.seed, 1u);        // a run is reproducible without --seed
  EXPECT_FALSE(window.options.seedGiven);  // the window draws its seed from the clock
  EXPECT_FALSE(window.options.level || sim.options.level);
}

TEST(ProgramOptions, WindowFlagsAreRead) {
  Parsed p = Parse(Program::Window, {"--screenshot", "30:a.png", "--screenshot", "60:./b.png", "--mute", "--demo",
                                     "--bench", "120"});
  ASSERT_FALSE(p.status.has_value()) << p.err;
  // A repeated flag collects its values in the order given, and the path after the colon is kept
  // as typed, with its "./".
  EXPECT_EQ(p.options.screenshots, (std::vector<std::pair<long, std::string>>{{30, "a.png"}, {60, "./b.png"}}));
  EXPECT_TRUE(p.options.mute && p.options.demo);
  EXPECT_EQ(p.options.bench, 120);
  Parsed shaped = Parse(Program::Window, {"--window", "450x1050"});
  ASSERT_FALSE(shaped.status.has_value()) << shaped.err;
  EXPECT_EQ(shaped.options.windowWidth, 450);
  EXPECT_EQ(shaped.options.windowHeight, 1050);
}

TEST(ProgramOptions, SimulatorLevelsAndWhetherFramesWereGiven) {
  Parsed p = Parse(Program::Simulator, {"--levels", "50"});
  ASSERT_FALSE(p.status.has_value()) << p.err;
  EXPECT_EQ(p.options.levels, 50);
  EXPECT_FALSE(p.options.framesGiven);  // three minutes a level cap the run then
  Parsed capped = Parse(Program::Simulator, {"--levels", "5", "--frames", "100"});
  // Without --frames the simulator's count is 600, so the count alone cannot show whether the user
  // set a limit; this flag can.
  EXPECT_TRUE(capped.options.framesGiven);
  EXPECT_EQ(capped.options.frames, 100);
}

TEST(ProgramOptions, SimulatorReadsTheBotAndWhereARunStops) {
  // Both parses pass --autoplay, since the simulator refuses --bot without it.
  Parsed plain = Parse(Program::Simulator, {"--autoplay"});
  ASSERT_FALSE(plain.status.has_value()) << plain.err;
  EXPECT_EQ(plain.options.bot, "good");
  EXPECT_FALSE(plain.options.stopAtOutcome);
  Parsed p = Parse(Program::Simulator, {"--autoplay", "--bot", "random", "--stop-at-outcome"});
  ASSERT_FALSE(p.status.has_value()) << p.err;
  EXPECT_EQ(p.options.bot, "random");
  EXPECT_TRUE(p.options.stopAtOutcome);
}

TEST(ProgramOptions, HelpListsTheFlagsAndExitsCleanly) {
  Parsed p = Parse(Program::Simulator, {"--help"});
  ASSERT_TRUE(p.status.has_value());
  // Help still sets a status, so the caller stops, but it is a success and its text goes to out
  // rather than err.
  EXPECT_EQ(*p.status, 0);
  EXPECT_NE(p.out.find("--input"), std::string::npos);
  EXPECT_NE(p.out.find("--trace"), std::string::npos);
  // Each flag with a default shows it.
  EXPECT_NE(p.out.find("=600"), std::string::npos) << p.out;
  // Ties the test to CLI11's help layout of flag, type name and default, so a changed type name or
  // default fails it.
  EXPECT_NE(p.out.find("--seed UINT=1"), std::string::npos) << p.out;
}

TEST(ProgramOptions, VersionNamesTheProgramAndExitsCleanly) {
  for (Program program : {Program::Window, Program::Simulator}) {
    Parsed p = Parse(program, {"--version"});
    ASSERT_TRUE(p.status.has_value());
    EXPECT_EQ(*p.status, 0);
    // Compares the whole output, so an extra line or a missing line break fails.
    EXPECT_EQ(p.out, std::string(ProgramName(program)) + " " + ProgramVersion() + "\n");
  }
}

TEST(ProgramOptions, IconTakesASizeAndAPath) {
  // One flag takes two values, the size and then the path; the table above checks that either one
  // alone or a size of 8 is refused.
  Parsed p = Parse(Program::Window, {"--icon", "128", "icon.png"});
  ASSERT_FALSE(p.status.has_value()) << p.err;
  EXPECT_EQ(p.options.iconSize, 128);
  EXPECT_EQ(p.options.iconPath, "icon.png");
  EXPECT_FALSE(p.options.iconMaskable);
  Parsed maskable = Parse(Program::Window, {"--icon", "512", "icon.png", "--maskable"});
  ASSERT_FALSE(maskable.status.has_value()) << maskable.err;
  EXPECT_TRUE(maskable.options.iconMaskable);
}

TEST(ProgramOptions, AnInputScriptThatCannotBeReadIsABadArgument) {
  ProgramOptions o;
  // Set by hand because Parse would refuse this path before LoadScriptedInput could see it.
  o.inputFile = "/nonexistent/script.txt";  // gone between parsing and loading
  InputScript script;
  std::ostringstream err;
  EXPECT_FALSE(LoadScriptedInput(Program::Simulator, o, script, err));
  EXPECT_NE(err.str().find("fistline-sim: cannot read the input file /nonexistent/script.txt"), std::string::npos);
}

// The built programs: the same bad argument ends both the same way, before any
// window opens.
TEST(ProgramOptions, BothProgramsExitWithStatusTwoOnABadArgument) {
  for (const char* program : {"fistline", "fistline-sim"}) {
    // The text goes through a shell, so '' arrives as an empty argument. A typed --frames -1 is
    // refused even though -1 is the window's own default for no limit.
    for (const char* args : {"--input /nonexistent/script.txt", "--tap 5:10", "--frames -1", "--level 0x10",
                             "--frames 99999999999999999999", "--seed ''"}) {
      const std::string cmd = std::string(FISTLINE_BIN_DIR) + "/" + program + " " + args + " > /dev/null 2>&1";
      const int status = std::system(cmd.c_str());
      // The exit code means something only after a normal exit, so this is checked first. A
      // program that cannot be found makes the shell exit with 127, which fails the comparison
      // below.
      ASSERT_TRUE(WIFEXITED(status)) << cmd;
      EXPECT_EQ(WEXITSTATUS(status), badArgumentStatus) << cmd;
    }
  }
}

}  // namespace
}  // namespace fl
