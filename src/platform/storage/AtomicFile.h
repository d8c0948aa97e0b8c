// Whole-file reads and writes that never leave a half-written file behind: a write
// goes to a temporary file in the same folder, is flushed to disk, then renamed over
// the old one, so a crash leaves either the old file or the new one.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fl {

class AtomicFile {
 public:
  // Writes `bytes` as the whole content of `path`, creating its folder when needed.
  // False (and a log line) when any step fails; the old file is then untouched.
  static bool Write(const std::filesystem::path& path, std::string_view bytes);
  // Appends `bytes` and flushes them to disk (a crash may cut only this append).
  static bool Append(const std::filesystem::path& path, std::string_view bytes);
  // The whole content, or nothing when the file is missing or cannot be read.
  static std::optional<std::string> Read(const std::filesystem::path& path);
  // Renames a bad file to "<name>.bad-<YYYYMMDD-HHMMSS>" (with "-N" added when that
  // name is taken) so it is kept for inspection; the new path, or nothing on failure.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);

  // Called with the path after every write, append or move aside that succeeded
  // (the browser copies its data folder to lasting storage then); empty clears it.
  using ChangedHook = std::function<void(const std::filesystem::path&)>;
  static void SetChangedHook(ChangedHook hook);
};

}  // namespace fl
