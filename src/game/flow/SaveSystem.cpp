// The save file on disk: atomic writes, guarded reads, damaged files kept aside.
#include "game/flow/SaveSystem.h"

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace fl {

namespace fs = std::filesystem;

bool SaveSystem::WriteMessage(const nrbf::ClassMessage& message, const fs::path& path) {
  const std::string bytes = nrbf::Write(message);
  const bool ok = AtomicFile::Write(path, bytes);
  Log::Trace("save", {{"file", path.filename().string()}, {"bytes", bytes.size()}, {"ok", ok}});
  return ok;
}

std::optional<nrbf::ClassMessage> SaveSystem::ReadMessage(const fs::path& path, const nrbf::ClassShape& shape) {
  // A save killed half-way leaves its temporary file; it is never read, only swept.
  AtomicFile::SweepTemporaries(path);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    Debug::LogError("Save file not found in" + path.string());
    Log::Trace("load", {{"file", path.filename().string()}, {"outcome", "missing"}});
    return std::nullopt;
  }
  // Checked before reading, so a huge file costs no memory.
  const auto size = fs::file_size(path, ec);
  if (ec || size > nrbf::maxMessageBytes) {
    Reject(path, ec ? "its size cannot be read" : "it is larger than 1 MiB");
    return std::nullopt;
  }
  std::optional<std::string> bytes = AtomicFile::Read(path, nrbf::maxMessageBytes);  // bounded even if it grew since
  if (!bytes) {
    Debug::LogError("SaveSystem: cannot read " + path.string());
    Log::Trace("load", {{"file", path.filename().string()}, {"outcome", "unreadable"}});
    return std::nullopt;
  }
  std::string why;
  std::optional<nrbf::ClassMessage> message = nrbf::Read(*bytes, shape, &why);
  if (!message) {
    Reject(path, why);
    return std::nullopt;
  }
  return message;
}

void SaveSystem::Accept(const fs::path& path) {
  Log::Trace("load", {{"file", path.filename().string()}, {"outcome", "read"}});
}

void SaveSystem::Reject(const fs::path& path, const std::string& why) {
  std::optional<fs::path> aside = AtomicFile::MoveAside(path);
  Debug::LogError("SaveSystem: " + path.string() + " is not a save record (" + why + "); " +
                  (aside ? "kept as " + aside->filename().string() : std::string("left in place")));
  Log::Trace("load", {{"file", path.filename().string()},
                      {"outcome", "damaged"},
                      {"keptAs", aside ? aside->filename().string() : std::string()}});
}

}  // namespace fl
