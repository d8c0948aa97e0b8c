// The start and end of a run, the same for both programs: the command line, the
// replay it may play, the data folder, the level stored, the recording, the ad
// viewer, the scripted input and the presses of frame 1; at the end the recording
// and the state file. Each program keeps what is its own around these steps: the
// window and its pacing, or the trace, the run's loop and the summary line.
//
// Steps, in the order a program calls them (a step that returns a status wants the
// program to exit with it; its line is on stderr):
//   Parse -> Begin -> (the program's Engine) -> ConfigureAds -> LoadInput and the
//   game's objects (the window loads the input before it opens, the simulator after
//   the objects, the order its traces have always had) -> AddPlayers
//   -> (the frames) -> SaveRecording -> State, WriteState
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/options/ProgramOptions.h"
#include "app/replay/Replay.h"

namespace fl {

class Autoplay;
class Engine;
class TempDataFolder;
struct GameSetup;

class ProgramStart {
 public:
  explicit ProgramStart(Program program);
  ~ProgramStart();
  ProgramStart(const ProgramStart&) = delete;
  ProgramStart& operator=(const ProgramStart&) = delete;

  // The command line, and the replay it names (status 2 when it is not one).
  std::optional<int> Parse(int argc, const char* const* argv);
  // The data folder: --data-dir, else a fresh temporary one for the simulator and
  // for a replay, else the window's default. A replay's files go into it (status 2
  // when it holds other files they would replace); --level is stored; a recording
  // starts from the files as they are now.
  std::optional<int> Begin();
  // The simulated ad viewer (the simulator's watches every ad, the window's only
  // under the bot; a replay gets the one its run had), then --ads or the replay's.
  std::optional<int> ConfigureAds(Engine& engine);
  // Every press of the replay, or --input's script and the --tap presses.
  std::optional<int> LoadInput(Engine& engine);
  // --play and --shop press their buttons on frame 1, --press the named ones at their
  // frames (--press list prints them); --autoplay adds the bot (the returned one, or null).
  Autoplay* AddPlayers(Engine& engine, const GameSetup& game);

  // The recording ends at the engine's frame and is written to --record; false when
  // it cannot be.
  bool SaveRecording(const Engine& engine);
  // The game's state at the end (GameStateJson with the frames and the seed).
  nlohmann::json State(const Engine& engine) const;
  // The state into --state, when given; false, with a line on stderr, when it
  // cannot be written.
  bool WriteState(const nlohmann::json& state) const;

  ProgramOptions options;
  std::optional<Replay> replay;  // --replay's run
  std::optional<Replay> record;  // the run being recorded (--record, --death-replays)
  uint32_t seed = 1;             // the replay's or --seed
  long frames = 0;               // frames to run: --frames, or the replay's (capped by --frames); -1 until closed

 private:
  Program program_;
  std::unique_ptr<TempDataFolder> temp_;
};

}  // namespace fl
