// A recorded run: what the game started from (seed, level, date, network, the data
// folder's files) and every input event it received, frame by frame. Played back
// on the fixed 1/60 s step from the same start it reaches the same state: the bot,
// the mouse and scripts all reach the game through the pointer, and the pointer is
// what is recorded.
//
// The file is text: "# fistline replay 1", "# " and a JSON header, then the input
// events in the input-script format, so `--input` reads a replay too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/sdk/Device.h"

namespace fl {

struct Replay {
  static constexpr const char* firstLine = "# fistline replay 1";
  // The data folder's files a run starts from; others are made by the game.
  static constexpr const char* dataFiles[] = {"settings.json", "DataHand.fun", "ads.json"};
  static constexpr uintmax_t maxDataFileBytes = 1u << 20;  // as the readers themselves allow

  std::string program;      // "fistline" or "fistline-sim": who recorded it
  uint32_t seed = 1;
  std::optional<int> level; // --level as given (already in settings.json)
  LocalDate date;           // the day it was recorded: the daily reset sees the same day
  bool reachable = true;    // whether the network was up (the ads see the same)
  std::string ads;          // the --ads settings as given, or empty
  bool autoWatch = false;   // the simulated viewer the autoplay bot brings watched every ad
  long frames = 0;          // frames the run lasted
  std::map<std::string, std::string> files;  // name -> bytes, of dataFiles that existed
  InputScript input;

  // The start of a run: the files of `dataFolder` as they are now.
  static Replay Begin(const std::string& program, uint32_t seed, std::optional<int> level, const std::string& ads,
                      const std::filesystem::path& dataFolder);
  std::string Write() const;
  bool Save(const std::filesystem::path& path) const;  // atomically; false with a log line
  // Reads a replay (bounded like an input script); nothing, with the reason, when
  // the file is not one.
  static std::optional<Replay> Load(const std::filesystem::path& path, std::string* problem);
  static std::optional<Replay> Parse(const std::string& text, std::string* problem);
  // The data files in `dataFolder` that Restore would replace or remove: each one
  // there that is not byte for byte the recorded one. A program refuses to replay
  // into a folder that holds any, so no progress is lost to a replay.
  std::vector<std::string> Replaces(const std::filesystem::path& dataFolder) const;
  // Puts the recorded files into `dataFolder` (removing ones the run did not have)
  // and pins the date and network as they were.
  bool Restore(const std::filesystem::path& dataFolder) const;
};

}  // namespace fl
