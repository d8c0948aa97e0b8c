// Whole-file reads and writes that never leave a half-written file behind: a write
// goes to a temporary file in the same folder, is flushed to disk, then renamed over
// the old one, so a crash leaves either the old file or the new one. Reads are
// bounded, bad files are kept aside (a few of them), and temporary files a crash
// left behind are swept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fl {

class AtomicFile {
 public:
  static constexpr uintmax_t defaultMaxRead = 64u * 1024u * 1024u;  // bytes; no file of ours comes near
  static constexpr int maxKeptAside = 5;  // bad copies (a folder is one) kept per file; older ones are removed

  // Whether something is at `path`. Unknown (with the reason in `problem`) when the
  // path cannot be checked: a folder on the way that cannot be searched, a link loop.
  enum class Presence { Missing, Present, Unknown };
  static Presence Check(const std::filesystem::path& path, std::string* problem = nullptr);

  // A folder that is thrown away when the program ends (a simulator run's own data
  // folder): files under it are still replaced atomically, but are not flushed to
  // the disk, which costs milliseconds a write and buys nothing there. Empty: none.
  static void SetScratchFolder(const std::filesystem::path& folder);

  // Writes `bytes` as the whole content of `path`, creating its folder when needed.
  // False (and a log line) when any step fails; the old file is then untouched.
  static bool Write(const std::filesystem::path& path, std::string_view bytes);
  // Appends `bytes` and flushes them to disk. A failed append (a full disk) is cut
  // back off, so the file never holds a torn piece in the middle.
  static bool Append(const std::filesystem::path& path, std::string_view bytes);
  // The whole content of a regular file of at most `maxBytes`, or nothing (with the
  // reason in `problem`) when it is missing, not a regular file, larger, or unreadable.
  static std::optional<std::string> Read(const std::filesystem::path& path, uintmax_t maxBytes = defaultMaxRead,
                                         std::string* problem = nullptr);

  // Renames a bad file to "<name>.bad-<YYYYMMDD-HHMMSS>" (with "-N" added when that
  // name is taken) so it is kept for inspection; the new path, or nothing on failure.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);
  // Keeps `bytes` (the bad file's content as read) under such a name, for a file that
  // is then rewritten with what could be saved from it.
  static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path, std::string_view bytes);

  // Removes the temporary files of `path` that a killed writer left: those of a
  // process that no longer runs, of this process (a name reused after a restart
  // in a container), or older than ten minutes.
  static void SweepTemporaries(const std::filesystem::path& path);

  // Creates `folder` and its missing parents, flushing each new entry to disk;
  // false (and a log line) when it cannot.
  static bool CreateFolders(const std::filesystem::path& folder);

  // For a program's own outputs (a state dump, a trace): why `path` must not be
  // written, or nothing. Only a writable regular file or a new name in an existing
  // folder is written; a read-only file, a device, a FIFO, a link or a folder is
  // left as it is.
  static std::optional<std::string> OutputPathProblem(const std::filesystem::path& path);

  // Called with the path after every write, append or move aside that succeeded
  // (the browser copies its data folder to lasting storage then); empty clears it.
  using ChangedHook = std::function<void(const std::filesystem::path&)>;
  static void SetChangedHook(ChangedHook hook);

  // For tests of what a kill at each step leaves: asked before each write renames
  // its temporary file and before each append. False stops that one as a kill
  // would (the temporary file stays, the old file is untouched) and the write
  // reports failure. Empty clears it.
  using WriteGate = std::function<bool(const std::filesystem::path&)>;
  static void SetWriteGate(WriteGate gate);
};

}  // namespace fl
