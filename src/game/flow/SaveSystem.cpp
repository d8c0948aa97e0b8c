// The save file on disk: atomic writes, guarded reads, damaged files kept aside.
#include "game/flow/SaveSystem.h"

#include <set>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace fl {

namespace fs = std::filesystem;

namespace {

// Files that are there but could be neither read nor moved aside: a save would
// replace what may be the only copy of the player's hands, so none is made.
std::set<fs::path>& Held() {
  static std::set<fs::path> held;
  return held;
}

void TraceLoad(const fs::path& path, const char* outcome, const std::string& keptAs = "") {
  nlohmann::json fields = {{"file", path.filename().string()}, {"outcome", outcome}};
  if (std::string(outcome) == "damaged" || std::string(outcome) == "unreadable") fields["keptAs"] = keptAs;
  Log::Trace("load", fields);
}

}  // namespace

bool SaveSystem::WriteMessage(const nrbf::ClassMessage& message, const fs::path& path) {
  const std::string bytes = nrbf::Write(message);
  const bool held = Held().count(path) > 0;
  if (held)
    Debug::LogError("SaveSystem: not saving over " + path.string() +
                    ": it could be neither read nor kept aside, and may hold the player's progress");
  const bool ok = !held && AtomicFile::Write(path, bytes);
  Log::Trace("save", {{"file", path.filename().string()}, {"bytes", bytes.size()}, {"ok", ok}});
  return ok;
}

std::optional<nrbf::ClassMessage> SaveSystem::ReadMessage(const fs::path& path, const nrbf::ClassShape& shape) {
  std::string problem;
  switch (AtomicFile::Check(path, &problem)) {
    case AtomicFile::Presence::Missing:
      Held().erase(path);
      Debug::LogError("Save file not found in" + path.string());
      TraceLoad(path, "missing");
      return std::nullopt;
    case AtomicFile::Presence::Unknown:
      // A folder on the way that cannot be searched: the file may well be there.
      Held().insert(path);
      Debug::LogError("SaveSystem: " + path.string() + " cannot be checked (" + problem + "); not saving over it");
      TraceLoad(path, "unreadable");
      return std::nullopt;
    case AtomicFile::Presence::Present: break;
  }
  // Something is there. Whatever it is, it is never replaced unseen: a folder, a
  // FIFO, a link to nothing and a file too large are set aside as damaged.
  std::error_code ec;
  if (!fs::is_regular_file(fs::status(path, ec))) {
    Reject(path, "is not a save record (it is not a regular file)", "damaged");
    return std::nullopt;
  }
  // Checked before reading, so a huge file costs no memory.
  const auto size = fs::file_size(path, ec);
  if (ec || size > nrbf::maxMessageBytes) {
    Reject(path, ec ? "is not a save record (its size cannot be read)" : "is not a save record (it is larger than 1 MiB)",
           "damaged");
    return std::nullopt;
  }
  std::optional<std::string> bytes = AtomicFile::Read(path, nrbf::maxMessageBytes, &problem);  // bounded even if it grew since
  if (!bytes) {
    // No permission to read it, a disk error: it is kept as a damaged one is.
    Reject(path, problem, "unreadable");
    return std::nullopt;
  }
  std::string why;
  std::optional<nrbf::ClassMessage> message = nrbf::Read(*bytes, shape, &why);
  if (!message) {
    Reject(path, "is not a save record (" + why + ")", "damaged");
    return std::nullopt;
  }
  return message;
}

void SaveSystem::Accept(const fs::path& path) {
  Held().erase(path);
  TraceLoad(path, "read");
}

void SaveSystem::Reject(const fs::path& path, const std::string& what, const char* outcome) {
  std::optional<fs::path> aside = AtomicFile::MoveAside(path);
  if (aside)
    Held().erase(path);
  else
    Held().insert(path);
  Debug::LogError("SaveSystem: " + path.string() + " " + what + "; " +
                  (aside ? "kept as " + aside->filename().string()
                         : std::string("left in place, and the hands are not saved over it")));
  TraceLoad(path, outcome, aside ? aside->filename().string() : std::string());
}

}  // namespace fl
