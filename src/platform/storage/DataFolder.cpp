// The data folder in use, and temporary ones for tests and the simulator.
#include "platform/storage/DataFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace fl {

namespace fs = std::filesystem;

namespace {
struct FolderState {
  std::optional<fs::path> current;
  fs::path fallback;  // Default(), computed once it is needed
  long generation = 0;
};
FolderState& State() {
  static FolderState state;
  return state;
}
}  // namespace

fs::path DataFolder::Default() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An empty or relative XDG_DATA_HOME is invalid and must be ignored.
  if (xdg && xdg[0] == '/') return fs::path(xdg) / "fistline";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return fs::path(home) / ".local" / "share" / "fistline";
  return fs::path("fistline-data");
}

const fs::path& DataFolder::Current() {
  auto& st = State();
  if (st.current) return *st.current;
  if (st.fallback.empty()) st.fallback = Default();
  return st.fallback;
}

void DataFolder::SetCurrent(const fs::path& folder) {
  auto& st = State();
  st.current = folder;
  ++st.generation;
}

fs::path DataFolder::PathOf(const std::string& name) {
  fs::path p = Current() / name;
  Ensure(p.parent_path());
  return p;
}

bool DataFolder::Ensure(const fs::path& folder) { return AtomicFile::CreateFolders(folder); }

long DataFolder::generation() { return State().generation; }

TempDataFolder::TempDataFolder() : previous_(DataFolder::Current()) {
  std::string pattern = (fs::temp_directory_path() / "fistline-XXXXXX").string();
  if (char* made = ::mkdtemp(pattern.data())) {
    path_ = made;
  } else {
    Debug::LogError("data folder: cannot make a temporary folder from " + pattern);
    path_ = fs::temp_directory_path() / ("fistline-" + std::to_string(::getpid()));
    DataFolder::Ensure(path_);
  }
  DataFolder::SetCurrent(path_);
  AtomicFile::SetScratchFolder(path_);  // removed with this object: no need to flush writes to disk
}

TempDataFolder::~TempDataFolder() {
  AtomicFile::SetScratchFolder({});
  DataFolder::SetCurrent(previous_);
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace fl
