// The command line of both programs, read by one parser: the flags they share mean
// the same and are checked the same way, and a bad argument ends either program
// with one line on stderr and exit status 2 (--help prints the flags and exits 0).
// A new flag goes here: a field below, and one line in ProgramOptions.cpp.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/level/CreateaMaps.h"
#include "platform/input/Input.h"

namespace fl {

enum class Program { Window, Simulator };

// The longest run either program plays, as --frames or as a replay's length: 10^8
// frames, about 19 days of play, twice a 10,000-level soak; the simulator plays it
// in about four hours.
constexpr long maxRunFrames = 100000000;
// The highest level --level stores, and the most levels --levels asks for: the game's
// own highest level, which a stored level is read within.
constexpr int maxLevel = CreateaMaps::maxLevel;

const char* ProgramName(Program program);
// The version both programs print for --version (from the build).
const char* ProgramVersion();

struct ProgramOptions {
  // Both programs.
  std::string dataDir;                    // empty: the window's default folder, the simulator's temporary one
  uint32_t seed = 1;                      // the window draws one from the clock unless --seed is given
  bool seedGiven = false;
  std::optional<int> level;               // stored under "level" before the game starts
  long frames = -1;                       // frames to run; -1 until the window closes (simulator: 600)
  bool framesGiven = false;               // --frames was on the command line
  bool play = false;                      // press Play on the home screen on frame 1
  bool shop = false;                      // press the home screen's Hands button on frame 1
  bool autoplay = false;                  // the bot plays through the pointer
  std::string inputFile;                  // scripted input, read by LoadScriptedInput
  std::vector<InputScript::Event> taps;   // --tap FRAME:X,Y, a press and its release
  std::vector<std::pair<long, std::string>> presses;  // --press FRAME:NAME, a press on the button of that name
  bool pressList = false;                 // --press list: print the buttons on screen at frame 1, then quit
  std::string recordFile;                 // --record: write the run's start and input here at the end
  std::string replayFile;                 // --replay: play a recorded run back (excludes the run's own flags)
  std::string ads;                        // the local ad network's settings, applied by Engine::ConfigureAds
  // The window only.
  std::vector<std::pair<long, std::string>> screenshots;  // (frame, PNG path)
  int windowWidth = 540;                  // --window WxH: the window's size, to see other phone shapes
  int windowHeight = 960;
  bool mute = false;
  bool demo = false;
  bool testScene = false;
  int bench = 0;                          // frames of each measurement; 0: no measurement
  int iconSize = 0;                       // --icon SIZE PATH: draw the icon, save it, quit; 0: not asked
  std::string iconPath;
  bool iconMaskable = false;              // --maskable: the icon framed for a launcher that masks it to its shape
  // The simulator only.
  std::string traceFile;
  std::string stateFile;
  std::string deathReplayDir;             // --death-replays: a replay of each death (the run until 3 s after it)
  std::optional<int> levels;              // stop after this many won levels
  std::string bot = "good";               // --bot: how --autoplay plays, "good", "idle" or "random"
  bool stopAtOutcome = false;             // end the run at its first win or death
};

// Reads argv into `options`. Returns the exit status when the program should stop
// now (2 after a bad argument, with its line on `err`; 0 after --help, on `out`),
// nothing when it should run.
std::optional<int> ParseProgramOptions(Program program, int argc, const char* const* argv, ProgramOptions& options,
                                       std::ostream& out, std::ostream& err);

// Adds --input's script and the --tap presses to `script`. False, with one line on
// `err`, when the script cannot be read (the program then exits with status 2).
// Bad lines inside a script are skipped with a log line, so call this once the
// program's log sinks are in place.
bool LoadScriptedInput(Program program, const ProgramOptions& options, InputScript& script, std::ostream& err);

// The status a program exits with after a bad argument.
constexpr int badArgumentStatus = 2;

}  // namespace fl
