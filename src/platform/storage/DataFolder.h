// The persistent data folder: $XDG_DATA_HOME/fistline (default ~/.local/share/fistline)
// or the folder a program was given (--data-dir). Programs set the current folder
// once at start; everything stored (settings, save file, analytics) lives below it.
#pragma once

#include <filesystem>
#include <string>

namespace fl {

class DataFolder {
 public:
  // $XDG_DATA_HOME/fistline, else $HOME/.local/share/fistline, else ./fistline-data.
  static std::filesystem::path Default();
  // The folder in use: the one last set, or Default() when none was.
  static const std::filesystem::path& Current();
  // Sets the folder in use (not created until something is written there).
  static void SetCurrent(const std::filesystem::path& folder);
  // Current() / name, the folder made on demand; `name` may hold subfolders.
  static std::filesystem::path PathOf(const std::string& name);
  // Creates `folder` and its parents; false (and a log line) when it cannot.
  static bool Ensure(const std::filesystem::path& folder);
  // Counts SetCurrent calls, so stores bound to the old folder know to reopen.
  static long generation();
};

// RAII: a fresh empty folder under the system's temporary folder, made the current
// data folder for its lifetime and removed with everything in it afterwards (tests,
// and the simulator's default).
class TempDataFolder {
 public:
  TempDataFolder();
  ~TempDataFolder();
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace fl
