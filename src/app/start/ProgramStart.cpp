// The start and end of a run shared by both programs (see ProgramStart.h).
#include "app/start/ProgramStart.h"

#include <algorithm>
#include <iostream>

#include "content/ButtonPresses.h"
#include "content/Game.h"
#include "content/GameState.h"
#include "content/autoplay/Autoplay.h"
#include "platform/app/Engine.h"
#include "platform/core/JsonText.h"
#include "platform/input/Input.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SettingsStore.h"

namespace fl {

ProgramStart::ProgramStart(Program program) : program_(program) {}

// The recording's events are the last thing let go: the input goes on feeding it
// until here otherwise.
ProgramStart::~ProgramStart() {
  if (record) Input::Record(nullptr);
}

std::optional<int> ProgramStart::Parse(int argc, const char* const* argv) {
  if (auto status = ParseProgramOptions(program_, argc, argv, options, std::cout, std::cerr)) return status;
  seed = options.seed;
  frames = options.frames;
  if (options.replayFile.empty()) return std::nullopt;
  std::string problem;
  replay = Replay::Load(options.replayFile, &problem);
  if (!replay) {
    std::cerr << ProgramName(program_) << ": cannot replay " << options.replayFile << ": it " << problem << "\n";
    return badArgumentStatus;
  }
  seed = replay->seed;
  frames = options.framesGiven ? std::min(options.frames, replay->frames) : replay->frames;
  return std::nullopt;
}

std::optional<int> ProgramStart::Begin() {
  // A replay never touches the player's own saves: it runs in a folder of its own
  // unless --data-dir names one.
  if (!options.dataDir.empty())
    DataFolder::SetCurrent(options.dataDir);
  else if (replay || program_ == Program::Simulator)
    temp_ = std::make_unique<TempDataFolder>();
  if (replay) {
    // A replay starts from the files, the day and the network it was recorded with.
    // Files of a named folder that it would replace are the player's progress.
    std::vector<std::string> replaced = replay->Replaces(DataFolder::Current());
    if (!replaced.empty()) {
      std::string names;
      for (const std::string& name : replaced) names += (names.empty() ? "" : ", ") + name;
      std::cerr << ProgramName(program_) << ": will not replay into " << options.dataDir << ": it holds " << names
                << ", which the replay would replace (name an empty folder, or none for a temporary one)\n";
      return badArgumentStatus;
    }
    if (!replay->Restore(DataFolder::Current())) return 1;
  }
  // The settings are read here, once, before the program's log sinks are in place:
  // what their reading logs belongs to the start, not to the run's trace.
  PlayerPrefs::Store();
  if (options.level) PlayerPrefs::SetInt("level", *options.level);
  // A recording starts from the files as they are now, --level stored.
  if (!options.recordFile.empty() || !options.deathReplayDir.empty()) {
    record = Replay::Begin(ProgramName(program_), seed, options.level, "", DataFolder::Current());
    Input::Record(&record->input);
  }
  return std::nullopt;
}

std::optional<int> ProgramStart::ConfigureAds(Engine& engine) {
  // A headless engine's viewer watches every ad to its end unless ads.json says how;
  // the window's is the person at it, or the bot's, which watches in full.
  const bool engineWatches = engine.options().headless;
  const bool autoWatch = replay ? replay->autoWatch
                                : engineWatches || (options.autoplay && !engine.ads->settings().watchSet);
  if (autoWatch != engineWatches) engine.ConfigureAds(autoWatch ? "watch=full" : "watch=none");
  const std::string& ads = replay ? replay->ads : options.ads;
  if (!ads.empty() && !engine.ConfigureAds(ads)) {
    std::cerr << ProgramName(program_) << ": bad --ads " << ads << " (its log lines name each bad item)\n";
    return badArgumentStatus;
  }
  if (record) {
    record->ads = ads;
    record->autoWatch = autoWatch;
  }
  return std::nullopt;
}

std::optional<int> ProgramStart::LoadInput(Engine& engine) {
  if (replay) {
    engine.script = replay->input;  // every press the run had, the bot's included
    return std::nullopt;
  }
  if (!LoadScriptedInput(program_, options, engine.script, std::cerr)) return badArgumentStatus;
  return std::nullopt;
}

Autoplay* ProgramStart::AddPlayers(Engine& engine, const GameSetup& game) {
  if (options.play) AddPlayPress(engine.script, game, 1);
  if (options.shop) AddShopPress(engine.script, game, 1);
  AddButtonPresses(engine, options.presses, options.pressList ? &std::cout : nullptr);
  return options.autoplay ? AddAutoplay(engine.scene, seed, *ParseAutoplayStyle(options.bot)) : nullptr;
}

bool ProgramStart::SaveRecording(const Engine& engine) {
  if (!record) return true;
  Input::Record(nullptr);
  record->frames = engine.frame();
  const bool saved = options.recordFile.empty() || record->Save(options.recordFile);
  record.reset();
  return saved;
}

nlohmann::json ProgramStart::State(const Engine& engine) const {
  nlohmann::json state = GameStateJson();
  state["frames"] = engine.frame();
  state["seed"] = seed;
  return state;
}

bool ProgramStart::WriteState(const nlohmann::json& state) const {
  if (options.stateFile.empty()) return true;
  // Checked again: the path may have changed during the run.
  if (auto problem = AtomicFile::OutputPathProblem(options.stateFile)) {
    std::cerr << ProgramName(program_) << ": will not write the state file " << options.stateFile << ": " << *problem
              << "\n";
  } else if (AtomicFile::Write(options.stateFile, JsonText(state, 2) + "\n")) {
    return true;
  }
  std::cerr << ProgramName(program_) << ": cannot write the state file " << options.stateFile << "\n";
  return false;
}

}  // namespace fl
